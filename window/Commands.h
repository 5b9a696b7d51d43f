#pragma once
// Every command of the main window's menus, one row each: its name (each front-end's name for the
// menu item), caption, menu, the separator before it, its shortcut and what enables it. Both
// front-ends build their menus and their keys from this table, in its order.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "window/MainWindowDesign.h"
#include "window/MenuStates.h"

namespace morvane {

enum class CommandId {
    New,
    UndoLastRename,
    StayOnTop,
    Exit,
    Help,
    About,
    ClearLeftPanel,
    SortList,
    SortNaturally,
    CopySelected,
    RemoveSelected,
    SelectAllRows,
    ClearRightPanel,
    Undo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    TidyTitles,
};

// The main menu's two menus, and the context menus of the file list and of the title editor.
enum class Menu { Project, Help, FileList, Titles };

// Each menu's name (each front-end's name for it) and caption; a context menu has none.
struct MenuRow {
    Menu menu;
    const char* name;
    const char* caption;
};
inline constexpr std::array<MenuRow, 4> kMenus = {{
    {Menu::Project, "Project1", kProjectMenu},
    {Menu::Help, "Help1", kHelpMenu},
    {Menu::FileList, "PopupMenu1", ""},
    {Menu::Titles, "PopupMenu2", ""},
}};

// Ctrl, perhaps with Shift, and a letter.
struct Shortcut {
    char letter = 0;  // 'A' to 'Z'; 0 for none
    bool shift = false;
    bool operator==(const Shortcut&) const = default;
};

struct Command {
    CommandId id;
    const char* name;
    const char* caption;
    Menu menu;
    // A separator before the item: nullptr for none, else the separator's own name, perhaps "".
    const char* separatorBefore = nullptr;
    Shortcut shortcut{};
    // The shortcut acts only in the title editor; the menu item still shows it.
    bool inEditorOnly = false;
    bool checkable = false;
    // What enables the item: always, or until the first batch to undo, or one of its context
    // menu's states.
    bool enabledAtStart = true;
    bool FileMenuStates::*fileState = nullptr;
    bool TitleMenuStates::*titleState = nullptr;
};

inline constexpr std::array<Command, 19> kCommands = {{
    {CommandId::New, "Clear1", kClearItem, Menu::Project, nullptr, {'N'}},
    // Until a batch has renamed a file.
    {CommandId::UndoLastRename,
     "UndoLastRename1",
     kUndoLastRenameItem,
     Menu::Project,
     nullptr,
     {},
     false,
     false,
     false},
    {CommandId::StayOnTop, "Stayontop1", kStayOnTopItem, Menu::Project, "", {'T'}, false, true},
    {CommandId::Exit, "Exit1", kExitItem, Menu::Project, ""},
    {CommandId::Help, "Help2", kHelpItem, Menu::Help},
    {CommandId::About, "About1", kAboutItem, Menu::Help, ""},
    {CommandId::ClearLeftPanel, "ClearLeftPanel1", kClearLeftPanelItem, Menu::FileList},
    {CommandId::SortList,
     "SortList1",
     kSortListItem,
     Menu::FileList,
     "",
     {},
     false,
     false,
     true,
     &FileMenuStates::sortList},
    {CommandId::SortNaturally,
     "SortNaturally1",
     kSortNaturallyItem,
     Menu::FileList,
     nullptr,
     {},
     false,
     false,
     true,
     &FileMenuStates::sortNaturally},
    {CommandId::CopySelected,
     "CopySelected1",
     kCopySelectedItem,
     Menu::FileList,
     "",
     {},
     false,
     false,
     true,
     &FileMenuStates::copy},
    {CommandId::RemoveSelected,
     "RemoveSelected1",
     kRemoveSelectedItem,
     Menu::FileList,
     nullptr,
     {},
     false,
     false,
     true,
     &FileMenuStates::remove},
    {CommandId::SelectAllRows,
     "SelectAll2",
     kSelectAllRowsItem,
     Menu::FileList,
     "",
     {},
     false,
     false,
     true,
     &FileMenuStates::selectAll},
    {CommandId::ClearRightPanel, "ClearRightPanel1", kClearRightPanelItem, Menu::Titles},
    {CommandId::Undo,
     "Undo1",
     kUndoItem,
     Menu::Titles,
     "",
     {},
     false,
     false,
     true,
     nullptr,
     &TitleMenuStates::undo},
    {CommandId::Cut,
     "Cut1",
     kCutItem,
     Menu::Titles,
     "",
     {},
     false,
     false,
     true,
     nullptr,
     &TitleMenuStates::cut},
    {CommandId::Copy,
     "Copy1",
     kCopyItem,
     Menu::Titles,
     nullptr,
     {},
     false,
     false,
     true,
     nullptr,
     &TitleMenuStates::copy},
    {CommandId::Paste, "Paste1", kPasteItem, Menu::Titles},
    {CommandId::SelectAll,
     "SelectAll1",
     kSelectAllItem,
     Menu::Titles,
     "Delete1",
     {},
     false,
     false,
     true,
     nullptr,
     &TitleMenuStates::selectAll},
    {CommandId::TidyTitles, "TidyTitles1", kTidyTitlesItem, Menu::Titles, "", {'T', true}, true},
}};

// The command's row of the table.
const Command& CommandOf(CommandId id);

// Whether the states enable the command; a command of another menu is left as it is, which
// nullopt tells.
std::optional<bool> EnabledBy(const Command& command, const FileMenuStates& states);
std::optional<bool> EnabledBy(const Command& command, const TitleMenuStates& states);

// The shortcut as a menu item shows it, "Ctrl+Shift+T"; "" for none.
std::string ShortcutText(Shortcut shortcut);

}  // namespace morvane
