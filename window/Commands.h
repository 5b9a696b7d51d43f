#pragma once
// Every command of the main window's menus, one row each: its name (each front-end's name for the
// menu item), caption, menu, the separator before it, its shortcut and what enables it. Both
// front-ends build their menus and their keys from this table, in its order.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "window/KeepColumn.h"
#include "window/MainWindowDesign.h"
#include "window/MenuStates.h"
#include "window/NumberTitlesDialog.h"

namespace morvane {

enum class CommandId {
    New,
    UndoLastRename,
    AddFiles,
    AddFolder,
    StayOnTop,
    Exit,
    Help,
    About,
    ClearLeftPanel,
    SortList,
    SortNaturally,
    SortByDate,
    CopySelected,
    RemoveSelected,
    ListFilesInside,
    SelectAllRows,
    CompanionsFollow,
    ClearRightPanel,
    Undo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    TidyTitles,
    KeepColumn,
    NumberTitles,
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
    bool checkedAtStart = false;
    // What enables the item: always, or until the first batch to undo, or one of its context
    // menu's states.
    bool enabledAtStart = true;
    bool FileMenuStates::*fileState = nullptr;
    bool TitleMenuStates::*titleState = nullptr;
};

inline constexpr auto kCommands = std::to_array<Command>({
    {.id = CommandId::New,
     .name = "Clear1",
     .caption = kClearItem,
     .menu = Menu::Project,
     .shortcut = {'N'}},
    // Until a batch has renamed a file.
    {.id = CommandId::UndoLastRename,
     .name = "UndoLastRename1",
     .caption = kUndoLastRenameItem,
     .menu = Menu::Project,
     .enabledAtStart = false},
    {.id = CommandId::AddFiles,
     .name = "AddFiles1",
     .caption = kAddFilesItem,
     .menu = Menu::Project,
     .separatorBefore = "",
     .shortcut = {'O'}},
    {.id = CommandId::AddFolder,
     .name = "AddFolder1",
     .caption = kAddFolderItem,
     .menu = Menu::Project},
    {.id = CommandId::StayOnTop,
     .name = "Stayontop1",
     .caption = kStayOnTopItem,
     .menu = Menu::Project,
     .separatorBefore = "",
     .shortcut = {'T'},
     .checkable = true},
    {.id = CommandId::Exit,
     .name = "Exit1",
     .caption = kExitItem,
     .menu = Menu::Project,
     .separatorBefore = ""},
    {.id = CommandId::Help, .name = "Help2", .caption = kHelpItem, .menu = Menu::Help},
    {.id = CommandId::About,
     .name = "About1",
     .caption = kAboutItem,
     .menu = Menu::Help,
     .separatorBefore = ""},
    {.id = CommandId::ClearLeftPanel,
     .name = "ClearLeftPanel1",
     .caption = kClearLeftPanelItem,
     .menu = Menu::FileList},
    {.id = CommandId::SortList,
     .name = "SortList1",
     .caption = kSortListItem,
     .menu = Menu::FileList,
     .separatorBefore = "",
     .fileState = &FileMenuStates::sortList},
    {.id = CommandId::SortNaturally,
     .name = "SortNaturally1",
     .caption = kSortNaturallyItem,
     .menu = Menu::FileList,
     .fileState = &FileMenuStates::sortNaturally},
    {.id = CommandId::SortByDate,
     .name = "SortByDate1",
     .caption = kSortByDateItem,
     .menu = Menu::FileList,
     .fileState = &FileMenuStates::sortNaturally},
    {.id = CommandId::CopySelected,
     .name = "CopySelected1",
     .caption = kCopySelectedItem,
     .menu = Menu::FileList,
     .separatorBefore = "",
     .fileState = &FileMenuStates::copy},
    {.id = CommandId::RemoveSelected,
     .name = "RemoveSelected1",
     .caption = kRemoveSelectedItem,
     .menu = Menu::FileList,
     .fileState = &FileMenuStates::remove},
    // Acts on the folders among the selected rows.
    {.id = CommandId::ListFilesInside,
     .name = "ListFilesInside1",
     .caption = kListFilesInsideItem,
     .menu = Menu::FileList,
     .fileState = &FileMenuStates::remove},
    {.id = CommandId::SelectAllRows,
     .name = "SelectAll2",
     .caption = kSelectAllRowsItem,
     .menu = Menu::FileList,
     .separatorBefore = "",
     .fileState = &FileMenuStates::selectAll},
    {.id = CommandId::CompanionsFollow,
     .name = "CompanionsFollow1",
     .caption = kCompanionsFollowItem,
     .menu = Menu::FileList,
     .separatorBefore = "",
     .checkable = true,
     .checkedAtStart = true},
    {.id = CommandId::ClearRightPanel,
     .name = "ClearRightPanel1",
     .caption = kClearRightPanelItem,
     .menu = Menu::Titles},
    {.id = CommandId::Undo,
     .name = "Undo1",
     .caption = kUndoItem,
     .menu = Menu::Titles,
     .separatorBefore = "",
     .titleState = &TitleMenuStates::undo},
    {.id = CommandId::Cut,
     .name = "Cut1",
     .caption = kCutItem,
     .menu = Menu::Titles,
     .separatorBefore = "",
     .titleState = &TitleMenuStates::cut},
    {.id = CommandId::Copy,
     .name = "Copy1",
     .caption = kCopyItem,
     .menu = Menu::Titles,
     .titleState = &TitleMenuStates::copy},
    {.id = CommandId::Paste, .name = "Paste1", .caption = kPasteItem, .menu = Menu::Titles},
    {.id = CommandId::SelectAll,
     .name = "SelectAll1",
     .caption = kSelectAllItem,
     .menu = Menu::Titles,
     .separatorBefore = "Delete1",
     .titleState = &TitleMenuStates::selectAll},
    {.id = CommandId::TidyTitles,
     .name = "TidyTitles1",
     .caption = kTidyTitlesItem,
     .menu = Menu::Titles,
     .separatorBefore = "",
     .shortcut = {'T', true},
     .inEditorOnly = true},
    {.id = CommandId::KeepColumn,
     .name = "KeepColumn1",
     .caption = kKeepColumnItem,
     .menu = Menu::Titles,
     .shortcut = {'K', true},
     .inEditorOnly = true},
    {.id = CommandId::NumberTitles,
     .name = "NumberTitles1",
     .caption = kNumberTitlesItem,
     .menu = Menu::Titles,
     .shortcut = {'N', true},
     .inEditorOnly = true},
});

// The command's row of the table.
const Command& CommandOf(CommandId id);

// Whether the states enable the command; a command of another menu is left as it is, which
// nullopt tells.
std::optional<bool> EnabledBy(const Command& command, const FileMenuStates& states);
std::optional<bool> EnabledBy(const Command& command, const TitleMenuStates& states);

// The caption of a menu of the menu bar, or of an item of one, with its access key marked as both
// toolkits mark it: '&' before the letter, any '&' of its own doubled. The menus take their keys
// among themselves, and the items of a menu among themselves, each in order the first letter or
// digit no one before it took, a word's first before any other: no row names its own, so a row
// added anywhere gets one. A context menu's items take none.
std::string AccessKeyCaption(const MenuRow& menu);
std::string AccessKeyCaption(const Command& command);

// The shortcut as a menu item shows it, "Ctrl+Shift+T"; "" for none.
std::string ShortcutText(Shortcut shortcut);

}  // namespace morvane
