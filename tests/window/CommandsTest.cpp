/*
 * Checks the table of commands that the menus are built from: its order, the captions and
 * shortcuts, the access keys, and the states that enable or check an item. Small helpers turn the
 * table into plain text or take a marked caption apart, so the expectations read as the menus do.
 * Several tests walk the whole table, so a new row is checked by them without being named, and it
 * must also be added to the list expected for its menu.
 */
#include "window/Commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace morvane {
namespace {

// An id doubles as the row's index, so a row put in or moved without the same change to the ids
// fails here. A repeated name shows up as an insert that returns false.
TEST(Commands, EachRowStandsAtItsOwnIdAndHasItsOwnName) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kCommands[i].id), i) << kCommands[i].name;
        EXPECT_TRUE(names.insert(kCommands[i].name).second) << kCommands[i].name;
    }
}

// The menus as the window shows them: "-" a separator, a shortcut after a tab.
std::vector<std::string> MenuItems(Menu menu) {
    std::vector<std::string> items;
    for (const Command& command : kCommands) {
        if (command.menu != menu) continue;
        // The separator belongs to the item below it, so it goes in first; "-", "About" comes from
        // one row.
        if (command.separatorBefore) items.push_back("-");
        const std::string keys = ShortcutText(command.shortcut);
        items.push_back(command.caption + (keys.empty() ? "" : "\t" + keys));
    }
    return items;
}

TEST(Commands, TheMenusListTheirItemsInOrderWithTheirSeparatorsAndShortcuts) {
    using Items = std::vector<std::string>;
    // Captions are compared character for character: "Add Files" ends in the single ellipsis
    // character, while "Number Titles..." ends in three full stops.
    EXPECT_EQ(MenuItems(Menu::Project), (Items{"New (Clear Panels)\tCtrl+N", "Undo Last Rename",
                                               "-", "Add Files\u2026\tCtrl+O", "Add Folder\u2026",
                                               "-", "Stay on top\tCtrl+T", "-", "Exit"}));
    EXPECT_EQ(MenuItems(Menu::Help), (Items{"Help", "-", "About"}));
    EXPECT_EQ(MenuItems(Menu::FileList),
              (Items{kClearLeftPanelItem, "-", kSortListItem, kSortNaturallyItem, "Sort by Date",
                     "-", kCopySelectedItem, kRemoveSelectedItem, "List Files Inside", "-",
                     kSelectAllRowsItem, "-", "Companions Follow Their Files"}));
    EXPECT_EQ(MenuItems(Menu::Titles),
              (Items{kClearRightPanelItem, "-", kUndoItem, "-", kCutItem, kCopyItem, kPasteItem,
                     "-", kSelectAllItem, "-", "Tidy Titles\tCtrl+Shift+T",
                     "Keep One Column...\tCtrl+Shift+K", "Number Titles...\tCtrl+Shift+N"}));
}

// The letter after the one '&' that marks it, upper case; 0 where none is marked.
char AccessKey(const std::string& marked) {
    // Stopping one short of the end keeps marked[i + 1] in range and passes over a trailing '&'. A
    // doubled '&&' stands for a plain '&' and is skipped as a pair: in "Cut && &Paste" the pair at
    // 4 and 5 is passed, and the '&' at 7 gives 'P'.
    for (std::size_t i = 0; i + 1 < marked.size(); ++i) {
        if (marked[i] != '&') continue;
        if (marked[i + 1] != '&') return static_cast<char>(std::toupper(marked[i + 1]));
        ++i;
    }
    return 0;
}

// Without its marks: the caption as it is shown, character for character.
std::string Unmarked(const std::string& marked) {
    std::string shown;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // Skips the mark and copies what follows it, so "&New" gives "New" and "A && B" gives "A &
        // B". A '&' at the very end has nothing to mark and is kept.
        if (marked[i] == '&' && i + 1 < marked.size()) ++i;
        shown += marked[i];
    }
    return shown;
}

TEST(Commands, EachMenuOfTheMenuBarAndEachOfItsItemsHasAnAccessKeyOfItsOwn) {
    std::set<char> menuKeys;
    for (const MenuRow& menu : kMenus) {
        if (menu.menu != Menu::Project && menu.menu != Menu::Help) continue;
        const std::string marked = AccessKeyCaption(menu);
        EXPECT_EQ(Unmarked(marked), menu.caption);
        EXPECT_TRUE(menuKeys.insert(AccessKey(marked)).second) << marked;
        // Made anew for each menu, since keys need to differ only among the items of one menu; the
        // same letter may serve in both.
        std::set<char> itemKeys;
        for (const Command& command : kCommands) {
            if (command.menu != menu.menu) continue;
            const std::string item = AccessKeyCaption(command);
            EXPECT_EQ(Unmarked(item), command.caption);
            EXPECT_NE(AccessKey(item), 0) << item;
            EXPECT_TRUE(itemKeys.insert(AccessKey(item)).second) << item;
        }
    }
    // The exact set also proves that both menus were met in kMenus, and that neither lacks a mark,
    // which would have put a 0 here.
    EXPECT_EQ(menuKeys, (std::set<char>{'P', 'H'}));
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::New)), "&New (Clear Panels)");
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::UndoLastRename)), "&Undo Last Rename");
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::StayOnTop)), "&Stay on top");
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::Exit)), "&Exit");
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::About)), "&About");
    // A context menu's items keep their captions.
    EXPECT_EQ(AccessKeyCaption(CommandOf(CommandId::Paste)), kPasteItem);
}

// The states mix true and false so that an item tied to the wrong one is likely to show. Sort by
// Date must come out false although sortList is true, so it cannot be following that one. An empty
// optional does not equal false, so std::nullopt, for an item with no state here, stays distinct
// from a disabled item.
TEST(Commands, EachContextMenuItemFollowsItsOwnState) {
    const FileMenuStates files{
        .sortList = true, .sortNaturally = false, .copy = true, .remove = false, .selectAll = true};
    const TitleMenuStates titles{.undo = true, .cut = false, .copy = true, .selectAll = false};
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::SortList), files), true);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::SortNaturally), files), false);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::SortByDate), files), false);  // as the other sorts
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::ListFilesInside), files), false);  // as Remove
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::CopySelected), files), true);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::RemoveSelected), files), false);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::SelectAllRows), files), true);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::ClearLeftPanel), files), std::nullopt);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::Undo), titles), true);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::Cut), titles), false);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::Copy), titles), true);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::SelectAll), titles), false);
    EXPECT_EQ(EnabledBy(CommandOf(CommandId::Paste), titles), std::nullopt);
    EXPECT_FALSE(CommandOf(CommandId::UndoLastRename).enabledAtStart);
}

TEST(Commands, CompanionsFollowTheirFilesUntilTheItemIsUnchecked) {
    const Command& follow = CommandOf(CommandId::CompanionsFollow);
    EXPECT_TRUE(follow.checkable);
    EXPECT_TRUE(follow.checkedAtStart);
    EXPECT_FALSE(CommandOf(CommandId::StayOnTop).checkedAtStart);
}

}  // namespace
}  // namespace morvane
