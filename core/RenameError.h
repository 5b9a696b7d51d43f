#pragma once
// The reasons the program itself gives for a file that was not renamed, beside the system's own.

#include <system_error>

namespace morvane {

enum class RenameError {
    FileReplaced = 1,  // the file at the source path is not the one the batch was planned for
    SwapUndone,        // a file of a swap that could not be finished kept its name
};

std::error_code MakeError(RenameError error);

}  // namespace morvane
