/*
 * Puts a FileList through drops, removals, renames, sorts and moves and compares its entries with
 * the expected paths and names. Where a ListRows is attached, it stands in for the view: it holds
 * the row texts and the selection and counts the resets, so a test can see whether the list and
 * its display still agree. Which paths the list knows is asked through AddPaths, whose result
 * tells new paths from duplicates. The paths are plain text, and the tests create no files for
 * them.
 */
#include "core/FileList.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TextRoutines.h"
#include "tests/support/ListedFiles.h"
#ifndef _WIN32
#include "tests/support/CompiledLocale.h"
#endif

namespace morvane {
namespace {

using Paths = std::vector<std::string>;

Paths PathsOf(const FileList& list) {
    Paths paths;
    for (const FileEntry& entry : list.Entries()) paths.push_back(entry.path);
    return paths;
}

Paths NamesOf(const FileList& list) {
    Paths names;
    for (const FileEntry& entry : list.Entries()) names.push_back(entry.name);
    return names;
}

TEST(FileList, AddPathsAppendsNewPathsAndReportsDuplicates) {
    struct Drop {
        Paths paths;
        bool added;
        bool duplicateSeen;
    };
    // resets counts how often the attached rows were rebuilt, which happens once for each drop
    // that adds something, however many files it adds.
    struct Case {
        const char* name;
        std::vector<Drop> drops;
        Paths listed;
        Paths names;
        int resets;
    };
    // Paths are compared byte by byte: "X.txt" and "x.txt" are two files, and so are names that
    // are not valid UTF-8. One drop can be both added and duplicateSeen, as with "/a/2", "/a/1",
    // "/a/3" when "/a/1" is already listed. A drop of listed files alone is no reset, so two drops
    // can leave the count at 1.
    const Case cases[] = {
        {"the same file twice in one drop",
         {{{"/a/x.txt", "/a/x.txt"}, true, true}},
         {"/a/x.txt"},
         {"x.txt"},
         1},
        {"names differing in case only",
         {{{"/a/X.txt"}, true, false}, {{"/a/x.txt"}, true, false}},
         {"/a/X.txt", "/a/x.txt"},
         {"X.txt", "x.txt"},
         2},
        {"one name in two folders",
         {{{"/a/p.jpg", "/b/p.jpg"}, true, false}},
         {"/a/p.jpg", "/b/p.jpg"},
         {"p.jpg", "p.jpg"},
         1},
        {"a second drop of listed files only",
         {{{"/a/1", "/a/2"}, true, false}, {{"/a/2", "/a/1"}, false, true}},
         {"/a/1", "/a/2"},
         {"1", "2"},
         1},
        {"new and listed files in one drop",
         {{{"/a/1"}, true, false}, {{"/a/2", "/a/1", "/a/3"}, true, true}},
         {"/a/1", "/a/2", "/a/3"},
         {"1", "2", "3"},
         2},
        {"names that are not UTF-8",
         {{{"/a/\xff.jpg", "/a/\xfe.jpg", "/a/\xff.jpg"}, true, true}},
         {"/a/\xff.jpg", "/a/\xfe.jpg"},
         {"\xff.jpg", "\xfe.jpg"},
         1},
        {"a folder", {{{"/a/album.2019"}, true, false}}, {"/a/album.2019"}, {"album.2019"}, 1},
        {"an empty drop", {{{}, false, false}}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileList list;
        // Attached before the first drop, so that it receives every change from the empty list on.
        ListRows rows(list);
        for (const Drop& drop : c.drops) {
            const FileList::AddResult result = list.AddPaths(drop.paths);
            EXPECT_EQ(result.added, drop.added);
            EXPECT_EQ(result.duplicateSeen, drop.duplicateSeen);
        }
        EXPECT_EQ(PathsOf(list), c.listed);
        EXPECT_EQ(NamesOf(list), c.names);
        EXPECT_EQ(rows.resets, c.resets);
        EXPECT_EQ(rows.texts, c.names);
    }
}

TEST(FileList, AddPathsUnselectsEveryRowWhenItAddsAndKeepsTheRowsOtherwise) {
    FileList list;
    ListRows rows(list);
    list.AddPaths({"/a/1", "/a/2"});
    rows.Select({1});

    list.AddPaths({"/a/1"});
    // A drop of duplicates changes nothing, so the user's selection must survive it.
    EXPECT_EQ(rows.SelectedRows(), std::vector<std::size_t>{1});

    list.AddPaths({"/a/3"});
    EXPECT_TRUE(rows.SelectedRows().empty());
}

TEST(FileList, RemoveSelectedDeletesTheEntriesOfTheSelectedRows) {
    struct Case {
        std::vector<std::size_t> selected;
        Paths left;
    };
    // The indexes mean the rows as they stood before the removal, in any order and with repeats.
    // For {3, 1, 1} the rows "/f/1" and "/f/3" go; if row 1 were taken out first and 3 applied to
    // what is left, "/f/4" would go instead. An index past the end is ignored.
    const Case cases[] = {
        {{1, 3}, {"/f/0", "/f/2", "/f/4"}},
        {{3, 1, 1}, {"/f/0", "/f/2", "/f/4"}},
        {{0, 1, 2, 3, 4}, {}},
        {{4}, {"/f/0", "/f/1", "/f/2", "/f/3"}},
        {{}, {"/f/0", "/f/1", "/f/2", "/f/3", "/f/4"}},
        {{7}, {"/f/0", "/f/1", "/f/2", "/f/3", "/f/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected));
        FileList list;
        ListRows rows(list);
        list.AddPaths({"/f/0", "/f/1", "/f/2", "/f/3", "/f/4"});
        list.RemoveSelected(c.selected);
        EXPECT_EQ(PathsOf(list), c.left);
        EXPECT_EQ(rows.texts, NamesOf(list));
    }
}

TEST(FileList, RemoveSelectedOnAnEmptyListDoesNothing) {
    FileList list;
    ListRows rows(list);
    // Row 0 is already past the end of an empty list.
    list.RemoveSelected({0});
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(rows.texts.empty());
}

TEST(FileList, RemovedAndClearedPathsCanBeDroppedAgain) {
    FileList list;
    list.AddPaths({"/a/1", "/a/2"});
    list.RemoveSelected({0});
    // "/a/2" is still listed and makes the duplicate, while the removed "/a/1" counts as new and
    // goes to the end. Hence the order 2, 1 below.
    EXPECT_EQ(list.AddPaths({"/a/1", "/a/2"}).duplicateSeen, true);
    EXPECT_EQ(PathsOf(list), (Paths{"/a/2", "/a/1"}));

    list.ClearFiles();
    // After clearing, no path may be left behind as known, or this drop would report a duplicate.
    const FileList::AddResult again = list.AddPaths({"/a/1", "/a/2"});
    EXPECT_TRUE(again.added);
    EXPECT_FALSE(again.duplicateSeen);
}

TEST(FileList, ClearFilesEmptiesEntriesAndRows) {
    FileList list;
    ListRows rows(list);
    list.AddPaths({"/a/1", "/a/2"});
    list.ClearFiles();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(rows.texts.empty());
}

TEST(FileList, ApplyRenameUpdatesOneEntryAndItsRow) {
    FileList list;
    ListRows rows(list);
    list.AddPaths({"/a/1.jpg", "/a/2.jpg", "/a/3.jpg"});
    rows.Select({0, 1, 2});

    // The second argument is the whole new path; the entry's name is taken from it.
    list.ApplyRename(1, "/a/Beach.jpg");

    EXPECT_EQ(list.Location(1), "/a/Beach.jpg");
    EXPECT_EQ(NamesOf(list), (Paths{"1.jpg", "Beach.jpg", "3.jpg"}));
    EXPECT_EQ(rows.texts, NamesOf(list));
    // The renamed row loses its selection and the other two keep theirs. The change touches one
    // row and does not rebuild the list.
    EXPECT_EQ(rows.SelectedRows(), (std::vector<std::size_t>{0, 2}));
    // The old path is free again and the new one is listed.
    EXPECT_EQ(list.AddPaths({"/a/Beach.jpg"}).duplicateSeen, true);
    // Were the old path still on record, a new file of that name could not be added.
    EXPECT_EQ(list.AddPaths({"/a/2.jpg"}).added, true);
}

TEST(FileList, TwoEntriesOnOnePathStayListedUntilBothAreGone) {
    // A rename onto the path of a listed file that vanished meanwhile.
    FileList list;
    list.AddPaths({"/a/1", "/a/2"});
    // Both entries now stand on "/a/2". A record that only knows whether a path is listed would
    // lose it with the first removal, while one entry still uses it.
    list.ApplyRename(0, "/a/2");
    list.RemoveSelected({0});
    EXPECT_TRUE(list.AddPaths({"/a/2"}).duplicateSeen);
    // The second entry was at row 1 and moved up to row 0 with the removal above.
    list.RemoveSelected({0});
    EXPECT_TRUE(list.AddPaths({"/a/2"}).added);
}

// Orders names case-insensitively first and by case second, as word sorts of desktop locales do.
class CaseFoldingCollate : public std::collate<char> {
protected:
    // Only the transform is replaced, not the comparison. A sort gives the expected order with
    // this facet only if it compares the transformed keys.
    std::string do_transform(const char* low, const char* high) const override {
        std::string folded(low, high);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes above 0x7f are where char is signed.
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The folded text decides first and the original breaks ties: "B.txt" and "b.txt" both
        // fold to "b.txt", then 'B' sorts below 'b'. The separator is lower than any printable
        // character, so a name that is the beginning of another comes before it.
        return folded + '\x01' + std::string(low, high);
    }
};

TEST(FileList, SortByNameOrdersByTheLocalesCollationAndKeepsPathsWithNames) {
    struct Case {
        const char* name;
        std::locale locale;
        Paths sortedNames;
    };
    // The classic locale orders by byte value: digits, capitals, underscore, small letters. That
    // puts "B.txt" before "_x", while case folding brings it between "a.txt" and "b.txt". The
    // locale takes ownership of the facet made with new and deletes it.
    const Case cases[] = {
        {"classic", std::locale::classic(), {"10", "9", "B.txt", "_x", "a.txt", "b.txt"}},
        {"case folding",
         std::locale(std::locale::classic(), new CaseFoldingCollate),
         {"10", "9", "_x", "a.txt", "B.txt", "b.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileList list;
        ListRows rows(list);
        list.AddPaths({"/1/b.txt", "/2/B.txt", "/3/a.txt", "/4/_x", "/5/10", "/6/9"});
        rows.Select({0, 2});

        list.SortByName(c.locale);

        EXPECT_EQ(NamesOf(list), c.sortedNames);
        for (const FileEntry& entry : list.Entries()) {
            // Each name lies in a folder of its own with a prefix of three characters, such as
            // "/1/". If a sort moved names without their paths, the two would no longer match.
            EXPECT_EQ(entry.path.substr(3), entry.name) << "path left its name";
        }
        EXPECT_EQ(rows.texts, c.sortedNames);
        // Selected rows are held by number, and after a sort these numbers would mean other files.
        EXPECT_TRUE(rows.SelectedRows().empty());
    }
}

#ifndef _WIN32
TEST(FileList, SortByNameTakesMultibyteAndInvalidNamesInUtf8Locale) {
    FileList list;
    list.AddPaths({"/a/\xff.jpg", "/a/é.jpg", "/a/z.jpg", "/a/日.jpg", "/a/A.jpg"});
    // One name is not valid UTF-8. Sorting must neither fail on it nor lose it, so five names are
    // expected back, while its own position is left open.
    list.SortByName(std::locale("C.UTF-8"));
    ASSERT_EQ(NamesOf(list).size(), 5u);
    EXPECT_EQ(NamesOf(list).front(), "A.jpg");
    for (const FileEntry& entry : list.Entries()) EXPECT_EQ(entry.path, "/a/" + entry.name);
}
#else
// MinGW's C++ library has only the "C" locale; the user's locale sorts as the system does.
TEST(FileList, UserLocaleSortsWithTheSystemsCollation) {
    FileList list;
    list.AddPaths({"C:\\a\\f.txt", "C:\\a\\B.txt", "C:\\a\\\xc3\xa9.txt", "C:\\a\\a.txt",
                   "C:\\a\\e.txt", "C:\\a\\\xff.txt"});
    list.SortByName(UserLocale());
    const Paths names = NamesOf(list);
    // The size is checked before the first five names are taken, as that range would otherwise run
    // past the end.
    ASSERT_EQ(names.size(), 6u);
    // Text that is not UTF-8 has no place in the system's order; it keeps one of its own.
    EXPECT_EQ(Paths(names.begin(), names.begin() + 5),
              (Paths{"a.txt", "B.txt", "e.txt", "\xc3\xa9.txt", "f.txt"}));
}
#endif

#ifndef _WIN32
// Names a sort meets: letters of both cases and with accents, digits, punctuation, scripts beyond
// Latin, a series sharing a long start, and names equal but for case.
Paths VariedNames() {
    Paths names = {"b.txt",     "B.txt",     "a.txt",       "_x",    "10",    "9",
                   ".hidden",   "é.jpg",     "É.jpg",       "e.jpg", "ë.jpg", "straße",
                   "strasse",   "日本.png",  "中文.png",    "Ωmega", "ωmega", "R&D notes",
                   "R-D notes", "R D notes", "emoji 😀.txt", "z",     "Z",     "ſ",
                   "ǅ",         "x\u0301",   "ﬁle",         "file",  "FILE",  "Ⅻ"};
    // 37 and 40 share no factor, so the products run through each number from 1000 to 1039 once,
    // but out of order: 1000, 1037, 1034 and so on.
    for (int i = 0; i < 40; ++i) {
        names.push_back("Holiday photo IMG_" + std::to_string(1000 + (i * 37) % 40) + ".JPG");
    }
    return names;
}

// The order std::collate<char>::compare gives, ties in list order.
Paths FacetOrder(Paths names, const std::locale& locale) {
    // Asks the facet directly and not through FileList, so the expected order is worked out
    // independently of the sort being tested.
    const auto& collate = std::use_facet<std::collate<char>>(locale);
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
    });
    return names;
}

TEST(FileList, SortByNameKeepsTheOrderOfTheLocalesCollation) {
    const CompiledLocale english("en_US.UTF-8");
    std::vector<std::pair<std::string, std::locale>> locales = {
        {"C.UTF-8", std::locale("C.UTF-8")}, {"classic", std::locale::classic()}};
    // If the locale cannot be had, the test is marked as failed but goes on, so the other two
    // locales are still checked.
    if (english.Locale()) {
        locales.emplace_back("en_US.UTF-8", *english.Locale());
    } else {
        ADD_FAILURE() << "en_US.UTF-8 is neither installed nor can localedef make it";
    }
    for (const auto& [localeName, locale] : locales) {
        // The second round adds one name that is not UTF-8. It must not change how the valid names
        // are ordered among themselves or where the facet places it.
        for (const bool withInvalidName : {false, true}) {
            SCOPED_TRACE(localeName + (withInvalidName ? ", a name not UTF-8" : ""));
            Paths names = VariedNames();
            if (withInvalidName) names.push_back("\xff.jpg");
            Paths paths;
            for (const std::string& name : names) paths.push_back("/a/" + name);
            FileList list;
            list.AddPaths(paths);

            list.SortByName(locale);

            // names is still in the order in which the paths were added, so names the facet holds
            // equal have to keep that order in the list too.
            EXPECT_EQ(NamesOf(list), FacetOrder(names, locale));
        }
    }
}
#endif

// ---- Moving rows

struct RowMove {
    // The move is a function, so that MoveRows and MoveRowsOnePlace can share one table. It
    // returns the new positions, which are compared with moved.
    const char* what;
    std::function<std::vector<std::size_t>(FileList&)> move;
    Paths names;                     // of n0.jpg to n4.jpg, after the move
    std::vector<std::size_t> moved;  // where the moved rows stand
};

TEST(FileList, MovedRowsTakeTheirEntriesAlongAndReportWhereTheyStand) {
    using Rows = std::vector<std::size_t>;
    // The target of MoveRows counts places before the move, and 5 means behind the last row.
    // Moving {0} to 4 puts it before n4, and as its old place closes up it stands at 3. For {4, 0,
    // 2} to 2 the rows are gathered in list order; row 0 came from above the target, so the block
    // starts at 1. One step up or down moves each run past its neighbour. If one row already
    // stands at that edge nothing moves: {1, 4} down leaves row 1 in place too.
    const std::vector<RowMove> cases = {
        {"a block to the top",
         [](FileList& l) {
             return l.MoveRows({1, 2}, 0);
         },
         {"n1", "n2", "n0", "n3", "n4"},
         {0, 1}},
        {"a block to the end",
         [](FileList& l) {
             return l.MoveRows({1, 2}, 5);
         },
         {"n0", "n3", "n4", "n1", "n2"},
         {3, 4}},
        {"onto the last row",
         [](FileList& l) { return l.MoveRows({0}, 4); },
         {"n1", "n2", "n3", "n0", "n4"},
         {3}},
        {"scattered rows gathered",
         [](FileList& l) {
             return l.MoveRows({4, 0, 2}, 2);
         },
         {"n1", "n0", "n2", "n4", "n3"},
         {1, 2, 3}},
        {"into the block itself",
         [](FileList& l) {
             return l.MoveRows({1, 2, 3}, 2);
         },
         {"n0", "n1", "n2", "n3", "n4"},
         {1, 2, 3}},
        {"rows that are not there",
         [](FileList& l) { return l.MoveRows({7}, 0); },
         {"n0", "n1", "n2", "n3", "n4"},
         {}},
        {"a block up",
         [](FileList& l) {
             return l.MoveRowsOnePlace({2, 3}, Step::Up);
         },
         {"n0", "n2", "n3", "n1", "n4"},
         {1, 2}},
        {"runs up",
         [](FileList& l) {
             return l.MoveRowsOnePlace({1, 3, 4}, Step::Up);
         },
         {"n1", "n0", "n3", "n4", "n2"},
         {0, 2, 3}},
        {"runs down",
         [](FileList& l) {
             return l.MoveRowsOnePlace({2, 0}, Step::Down);
         },
         {"n1", "n0", "n3", "n2", "n4"},
         {1, 3}},
        {"the top block up",
         [](FileList& l) {
             return l.MoveRowsOnePlace({0, 1}, Step::Up);
         },
         {"n0", "n1", "n2", "n3", "n4"},
         {0, 1}},
        {"rows at the end down",
         [](FileList& l) {
             return l.MoveRowsOnePlace({1, 4}, Step::Down);
         },
         {"n0", "n1", "n2", "n3", "n4"},
         {1, 4}},
    };
    for (const RowMove& c : cases) {
        SCOPED_TRACE(c.what);
        FileList list;
        ListRows rows(list);
        list.AddPaths({"/a/n0", "/a/n1", "/b/n2", "/a/n3", "/c/n4"});
        // A fixed selection that the moves do not ask about, to see whether they touch it.
        rows.Select({3});

        EXPECT_EQ(c.move(list), Rows(c.moved));

        EXPECT_EQ(NamesOf(list), c.names);
        for (const FileEntry& entry : list.Entries())
            EXPECT_EQ(FileNamePart(entry.path), entry.name);
        EXPECT_EQ(rows.texts, c.names);
        // The single reset comes from AddPaths above; a move has to reach the rows in another way.
        EXPECT_EQ(rows.resets, 1) << "a move rebuilt the rows";
        // The selection stays at row 3 by number even where another entry now stands there.
        // Whoever starts the move selects the rows it returned.
        EXPECT_EQ(rows.SelectedRows(), Rows{3}) << "the rows' selection is the mover's";
        // Every path is still listed once: dropping them again adds nothing.
        EXPECT_FALSE(list.AddPaths({"/a/n0", "/b/n2", "/c/n4"}).added);
    }
}

TEST(FileList, EntriesAddedAfterASortGoToTheEnd) {
    FileList list;
    list.AddPaths({"/a/b", "/a/a"});
    list.SortByName(std::locale::classic());
    // "0" would come first in sorted order. It lands last because a sort applies once and is not
    // kept up for later drops.
    list.AddPaths({"/a/0"});
    EXPECT_EQ(NamesOf(list), (Paths{"a", "b", "0"}));
}

// After sorting, removing and renaming, each listed path is a duplicate and no other path is.
TEST(FileList, ListedPathsAreKnownWhateverTheListDidSince) {
    FileList list;
    Paths paths;
    // Counting down makes the sort below really rearrange the entries.
    for (int i = 99; i >= 0; --i) paths.push_back("/a/" + std::to_string(i));
    list.AddPaths(paths);
    Paths gone;
    // Checks both directions after a step: each listed path must be a duplicate and each path in
    // gone must be new. It must leave the list as it found it, since the next step builds on it.
    const auto expectKnown = [&](const char* step) {
        SCOPED_TRACE(step);
        // A copy, so that the loop does not walk the list's own entries while AddPaths is called
        // on it, and so that the end state can be compared with it.
        const std::vector<FileEntry> listed = list.Entries();
        for (const FileEntry& entry : listed)
            EXPECT_TRUE(list.AddPaths({entry.path}).duplicateSeen) << entry.path;
        for (const std::string& path : gone) {
            // Adding a path from gone succeeds, so it is tried on a copy of the list; otherwise
            // the path would be listed again for the following steps.
            FileList without = list;
            EXPECT_FALSE(without.AddPaths({path}).duplicateSeen) << path;
        }
        EXPECT_EQ(list.Entries(), listed);
    };
    list.SortByName(std::locale::classic());
    expectKnown("sorted");
    // Read before the removal, as the entries are gone afterwards. By text the order is 0, 1, 10,
    // 11, 12, 13, so these are "/a/0" and "/a/13".
    gone = {list.Location(0), list.Location(5)};
    list.RemoveSelected({0, 5});
    expectKnown("rows removed");
    // With "/a/0" removed, row 1 is "/a/10". Its old path is noted before the rename replaces it.
    gone.push_back(list.Location(1));
    list.ApplyRename(1, "/a/renamed");
    expectKnown("renamed");
}

#ifndef _WIN32
// Sets LC_ALL for the length of a scope and then restores what was there. The environment belongs
// to the whole process, so a value left behind would reach later tests.
class ScopedLocaleEnvironment {
public:
    explicit ScopedLocaleEnvironment(const char* value) {
        // Copied into a string at once, because the setenv that follows may invalidate the pointer
        // getenv gave.
        if (const char* old = getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLocaleEnvironment() {
        if (old_) {
            setenv("LC_ALL", old_->c_str(), 1);
        } else {
            // The variable was not set before. Setting it to an empty text would not be the same
            // as having none.
            unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST(FileList, UserLocaleFallsBackToClassicForAnUnknownLocale) {
    struct Case {
        const char* environment;
        std::string localeName;
    };
    // LC_ALL overrides the other locale variables, so the result does not depend on the machine's
    // settings. The last name is no locale at all, and UserLocale must answer with "C", the name
    // of the classic locale, and not let an exception out.
    const Case cases[] = {
        {"C.UTF-8", "C.UTF-8"},
        {"C", "C"},
        {"xx_NOWHERE.bogus", "C"},
    };
    for (const Case& c : cases) {
        // Lives for one round of the loop, so each case starts from the original environment.
        ScopedLocaleEnvironment environment(c.environment);
        EXPECT_EQ(UserLocale().name(), c.localeName) << c.environment;
    }
}
#endif

}  // namespace
}  // namespace morvane
