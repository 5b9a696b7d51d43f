/*
 * Puts the program's own rename errors in a std::error_category, so that they travel as
 * std::error_code beside the system's.
 */
#include "core/RenameError.h"

#include <string>

namespace morvane {
namespace {

class RenameErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "morvane-rename"; }
    std::string message(int value) const override {
        switch (static_cast<RenameError>(value)) {
            case RenameError::FileReplaced:
                return "Another file has taken its place since.";
            case RenameError::SwapUndone:
                return "It kept its name, as another file of its swap could not be renamed.";
        }
        return "Unknown error.";
    }
};

}  // namespace

std::error_code MakeError(RenameError error) {
    // Must outlive every code made from it: an error_code keeps a pointer to its category, and
    // categories compare by address.
    static const RenameErrorCategory category;
    return {static_cast<int>(error), category};
}

}  // namespace morvane
