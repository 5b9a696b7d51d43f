/*
 * Looks up commands, tells whether they are enabled and writes their captions and shortcuts.
 * Access keys are not stored: a caption's key is found by replaying the choice over the rows
 * before it, so adding or moving a row can change the keys of later ones.
 */
#include "window/Commands.h"

#include <string_view>
#include <vector>

namespace morvane {

// Relies on kCommands keeping its rows in the order of CommandId's values; the index is not
// checked.
const Command& CommandOf(CommandId id) {
    return kCommands[static_cast<std::size_t>(id)];
}

// A null fileState gives nullopt, not false: these states do not decide about the command.
std::optional<bool> EnabledBy(const Command& command, const FileMenuStates& states) {
    if (!command.fileState) return std::nullopt;
    return states.*command.fileState;
}

std::optional<bool> EnabledBy(const Command& command, const TitleMenuStates& states) {
    if (!command.titleState) return std::nullopt;
    return states.*command.titleState;
}

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Where in caption the access key is, among the keys taken; npos where every one is taken.
std::size_t AccessKeyAt(std::string_view caption, const std::string& taken) {
    // Word starts go first: once "Copy" has taken C, "Clear" has no free start, and the second
    // pass gives it L.
    for (const bool wordStartsOnly : {true, false}) {
        for (std::size_t i = 0; i < caption.size(); ++i) {
            if (!IsKeyCharacter(caption[i]) || taken.find(Upper(caption[i])) != std::string::npos)
                continue;
            if (!wordStartsOnly || i == 0 || caption[i - 1] == ' ' || caption[i - 1] == '(')
                return i;
        }
    }
    return std::string_view::npos;
}

// The caption of the last of captions, marked after those before it took theirs.
std::string MarkedLast(const std::vector<std::string_view>& captions) {
    std::string taken;
    std::size_t at = std::string_view::npos;
    for (const std::string_view caption : captions) {
        at = AccessKeyAt(caption, taken);
        if (at != std::string_view::npos) taken += Upper(caption[at]);
    }
    // captions must not be empty. By now at belongs to the last one; npos matches no index and
    // leaves it unmarked.
    const std::string_view caption = captions.back();
    std::string marked;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A literal ampersand is doubled so that the menu shows one: "Cut & Paste" becomes "&Cut
        // && Paste" while C is free.
        if (i == at || caption[i] == '&') marked += '&';
        marked += caption[i];
    }
    return marked;
}

bool InMenuBar(Menu menu) {
    return menu == Menu::Project || menu == Menu::Help;
}

}  // namespace

std::string AccessKeyCaption(const MenuRow& menu) {
    std::vector<std::string_view> captions;
    for (const MenuRow& row : kMenus) {
        if (!InMenuBar(row.menu)) continue;
        captions.push_back(row.caption);
        if (row.menu == menu.menu) break;
    }
    return MarkedLast(captions);
}

std::string AccessKeyCaption(const Command& command) {
    if (!InMenuBar(command.menu)) return command.caption;
    std::vector<std::string_view> captions;
    for (const Command& row : kCommands) {
        // Keys need to differ only within one menu.
        if (row.menu != command.menu) continue;
        captions.push_back(row.caption);
        if (row.id == command.id) break;
    }
    return MarkedLast(captions);
}

std::string ShortcutText(Shortcut shortcut) {
    // A zero letter means no shortcut; S with shift gives "Ctrl+Shift+S".
    if (!shortcut.letter) return {};
    return std::string("Ctrl+") + (shortcut.shift ? "Shift+" : "") + shortcut.letter;
}

}  // namespace morvane
