/*
 * Checks the text AssembleNameList builds from file names: last extensions removed, names joined
 * by CR LF, and copying stopped by a byte budget. One table drives a single loop, each row pairing
 * its inputs with the exact string expected. Long inputs and results are built by Repeat and Join,
 * so their lengths can be read off the table.
 */
#include "core/NameExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The separator goes in only once the text holds something, so an empty first name would leave no
// line here. The table joins only non-empty names this way and spells "\r\na" by hand.
std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "\r\n") + name;
    return text;
}

TEST(NameExport, AssemblesQualifyingNamesWithoutExtensions) {
    const std::string n250 = Repeat("n", 250);
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<bool> selected;
        // In bytes, and the budget charges more than the joined text: "abc" is refused at 6 and
        // copied at 7. At 516, 255 two-byte letters take 510 bytes and fit; CR LF and "b" would
        // make 513, yet "b" is expected to be left out.
        std::size_t capacity;
        bool copyAll;
        std::string expected;
    };
    const Case cases[] = {
        {"selected rows",
         {"IMG_001.JPG", "notes.txt", "README"},
         {true, true, true},
         1024,
         false,
         "IMG_001\r\nnotes\r\nREADME"},
        {"last extension only", {"archive.tar.gz"}, {true}, 1024, false, "archive.tar"},
        {"a name that is all extension", {".profile"}, {true}, 1024, false, ""},
        {"an empty name still takes its line",
         {".profile", "a.txt"},
         {true, true},
         1024,
         false,
         "\r\na"},
        {"unselected rows skipped",
         {"a.1", "b.2", "c.3"},
         {true, false, true},
         1024,
         false,
         "a\r\nc"},
        {"copy all ignores the selection", {"a.1", "b.2"}, {false, false}, 1024, true, "a\r\nb"},
        {"nothing selected", {"a.1", "b.2"}, {false, false}, 1024, false, ""},
        {"no rows", {}, {}, 1024, true, ""},
        {"missing selection flags count as unselected", {"a.1", "b.2"}, {true}, 1024, false, "a"},
        {"four names of 250 characters fill 1024 bytes",
         {n250 + ".jpg", n250 + ".jpg", n250 + ".jpg", n250 + ".jpg", n250 + ".jpg"},
         {true, true, true, true, true},
         1024,
         false,
         Join({n250, n250, n250, n250})},
        {"an unselected row uses no budget",
         {n250, "skipped", n250, n250, n250, n250},
         {true, false, true, true, true, true},
         1024,
         false,
         Join({n250, n250, n250, n250})},
        {"a budget reaching the capacity stops", {"abc"}, {true}, 6, false, ""},
        {"a budget below the capacity copies", {"abc"}, {true}, 7, false, "abc"},
        {"long names cut to 255 characters",
         {Repeat("x", 300) + ".txt"},
         {true},
         1024,
         false,
         Repeat("x", 255)},
        {"the cut counts characters, the budget bytes",
         {Repeat("é", 300), "b"},
         {true, true},
         516,
         false,
         Repeat("é", 255)},
        {"multibyte extension", {"写真.日本"}, {true}, 1024, false, "写真"},
        {"names that are not UTF-8", {"\xff\xfe.jpg"}, {true}, 1024, false, "\xff\xfe"},
    };
    // A failed expectation does not end the loop, so the remaining cases still run; the printed
    // name tells which one failed.
    for (const Case& c : cases) {
        EXPECT_EQ(AssembleNameList(c.rows, c.selected, c.capacity, c.copyAll), c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace morvane
