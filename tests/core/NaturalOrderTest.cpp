/*
 * Checks that names sort with their digit runs compared as numbers and the rest by a locale's
 * collation. Each case spells out its names in the expected order; the tests scramble them, sort
 * them again and compare the result with that list, so the outcome may not depend on the starting
 * order. One test goes through a FileList with rows attached, which also shows what sorting does
 * to the rows and the selection. The other calls NaturalOrder directly, where equal names have to
 * be settled by path.
 */
#include "core/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ListedFiles.h"
#ifndef _WIN32
#include "tests/support/CompiledLocale.h"
#endif

namespace morvane {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const FileList& list) {
    Names names;
    for (const FileEntry& entry : list.Entries()) names.push_back(entry.name);
    return names;
}

// The names in several orders: the reverse and a few shuffles.
std::vector<Names> OrdersOf(const Names& names) {
    // The first order is already sorted, so sorting a sorted list is tested too.
    std::vector<Names> orders{names, Names(names.rbegin(), names.rend())};
    // A fixed seed repeats the same shuffles on each run, so a failure can be reproduced.
    std::mt19937 random(19);
    for (int i = 0; i < 4; ++i) {
        orders.push_back(names);
        std::shuffle(orders.back().begin(), orders.back().end(), random);
    }
    return orders;
}

struct NaturalCase {
    const char* what;
    const char* locale;  // compiled for the test where it is not installed
    Names sorted;
};

// 300 ones make a larger number than 299 nines although 1 is below 9, so length has to decide
// first. Both lengths exceed 255: a count capped at one byte would tie and let the first digit
// decide wrongly.
const std::string kLongDigits(300, '1');
const std::string kShorterNines(299, '9');

TEST(NaturalOrder, DigitsCountByValueAndTheRestAsTheLocaleCollates) {
    // Where values are equal, fewer leading zeros come first: a1, a01, a001, then a2. The x9...
    // and x1... names hold 20 and 21 digits, more than a 64-bit integer can take. Literals such as
    // "\xc3\xa9" "2" are split because a hex escape would otherwise take in the digit after it.
    const std::vector<NaturalCase> cases = {
        {"classic: upper case before lower, bytes beyond ASCII last",
         "C",
         {"9",
          "10",
          "Track1",
          "Track2",
          "Track10",
          "a",
          "a1",
          "a01",
          "a001",
          "a2",
          "a10",
          "b",
          "e10",
          "f1",
          "x2y9",
          "x2y10",
          "x10y1",
          "x99999999999999999999",
          "x100000000000000000000",
          "\xc3\xa9"
          "2"}},
#ifndef _WIN32
        {"English: letters before case, accents beside their letters",
         "en_US.UTF-8",
         {"9",
          "10",
          "a",
          "a1",
          "a01",
          "a001",
          "a2",
          "a10",
          "b",
          "e10",
          "\xc3\xa9"
          "2",
          "f1",
          "Track1",
          "Track2",
          "Track10",
          "x2y9",
          "x2y10",
          "x10y1",
          "x99999999999999999999",
          "x100000000000000000000"}},
        {"a name not UTF-8 takes the locale's own keys",
         "C.UTF-8",
         {"\xff"
          "2",
          "\xff"
          "10",
          "\xff"
          "10a",
          "\xff"
          "10b"}},
#endif
        {"numbers longer than a key's count byte", "C", {"n" + kShorterNines, "n" + kLongDigits}},
        {"a name that ends first comes first", "C", {"Track", "Track 1", "Track 1 (live)"}},
    };
    for (const NaturalCase& c : cases) {
        SCOPED_TRACE(c.what);
#ifndef _WIN32
        const CompiledLocale compiled(c.locale);
        // Must come before the dereference below, which needs a locale to be there.
        ASSERT_TRUE(compiled.Locale()) << c.locale << " is neither installed nor compiled";
        const std::locale locale = *compiled.Locale();
#else
        const std::locale locale = std::locale::classic();
#endif
        for (const Names& order : OrdersOf(c.sorted)) {
            FileList list;
            // Attached before the paths are added, so the rows have to follow both the adding and
            // the sorting.
            ListRows rows(list);
            std::vector<std::string> paths;
            for (const std::string& name : order) paths.push_back("/a/" + name);
            list.AddPaths(paths);
            // A selection made before the sort, so the check below can show that sorting clears
            // it, even in the order where no name has to move.
            rows.Select({0});

            list.SortNaturally(locale);

            EXPECT_EQ(NamesOf(list), c.sorted);
            // Each path must travel with its own name; sorting the names alone would pass the
            // check above.
            for (const FileEntry& entry : list.Entries()) EXPECT_EQ(entry.path, "/a/" + entry.name);
            EXPECT_EQ(rows.texts, c.sorted);
            EXPECT_TRUE(rows.SelectedRows().empty());
        }
    }
}

// The name decides before the path: /a/Track01.flac comes after /b/Track1.flac although its folder
// sorts first. Only the two entries named Track1.flac fall back to their paths.
TEST(NaturalOrder, TheSameNameInTwoFoldersGoesByPathWhateverTheOrderDropped) {
    const std::vector<FileEntry> sorted = {
        {"Track1.flac", "/a/Track1.flac"},
        {"Track1.flac", "/b/Track1.flac"},
        {"Track01.flac", "/a/Track01.flac"},
        {"Track2.flac", "/b/Track2.flac"},
    };
    for (const std::vector<std::size_t>& dropped : std::vector<std::vector<std::size_t>>{
             {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}}) {
        std::vector<FileEntry> entries;
        for (const std::size_t i : dropped) entries.push_back(sorted[i]);
        std::vector<FileEntry> result;
        // The result lists indices into entries in sorted order, not the rank of each entry. For
        // the drop {1, 3, 0, 2} it has to be {2, 0, 3, 1}: /a/Track1.flac, due first, was dropped
        // third.
        for (const std::size_t i : NaturalOrder(entries, std::locale::classic()))
            result.push_back(entries[i]);
        EXPECT_EQ(result, sorted);
    }
}

}  // namespace
}  // namespace morvane
