#include "window/Commands.h"

namespace morvane {

const Command& CommandOf(CommandId id) {
    return kCommands[static_cast<std::size_t>(id)];
}

std::optional<bool> EnabledBy(const Command& command, const FileMenuStates& states) {
    if (!command.fileState) return std::nullopt;
    return states.*command.fileState;
}

std::optional<bool> EnabledBy(const Command& command, const TitleMenuStates& states) {
    if (!command.titleState) return std::nullopt;
    return states.*command.titleState;
}

std::string ShortcutText(Shortcut shortcut) {
    if (!shortcut.letter) return {};
    return std::string("Ctrl+") + (shortcut.shift ? "Shift+" : "") + shortcut.letter;
}

}  // namespace morvane
