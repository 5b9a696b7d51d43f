/*
 * Pins down how TitleLines splits text into titles: what ends a line, when a last empty line
 * counts, where a long line is cut, and that copies stand on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileList.h"

namespace morvane {
namespace {

std::vector<std::string> LinesOf(const TitleLines& titles) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < titles.Count(); ++i) lines.push_back(titles.Line(i));
    return lines;
}

// A carriage return followed by a line feed is one break, but the reverse order is two, so "a\n\r"
// gives "a" and an empty line. Just one empty line is dropped at the end: "a\n\n" still has two
// lines.
TEST(TitleLines, CountsLinesWithoutAnEmptyLastOne) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb\n\nc", {"a", "b", "", "c"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"  \t ", {"  \t "}},
        {"日本\n語\r\n", {"日本", "語"}},
        {"\xff\xfe\n\xe9t\xe9", {"\xff\xfe", "\xe9t\xe9"}},
        // The editor breaks lines there; any left in a title are the batch's to refuse.
        {"x\u2028y\u2029z\n", {"x\u2028y\u2029z"}},
    };
    for (const Case& c : cases) {
        const TitleLines titles(c.text);
        // PrintToString escapes line breaks, which would otherwise split the failure message.
        EXPECT_EQ(titles.Count(), c.lines.size()) << ::testing::PrintToString(c.text);
        EXPECT_EQ(LinesOf(titles), c.lines) << ::testing::PrintToString(c.text);
    }
}

TEST(TitleLines, CutsLongLinesTo4096Characters) {
    struct Case {
        std::string character;
        std::size_t repeat;
        // Counts characters and not bytes: 4096 of "é" take 8192 bytes, which is why the check
        // below multiplies by the character's size.
        std::size_t keptChars;
    };
    const Case cases[] = {
        {"x", 4095, 4095}, {"x", 4096, 4096}, {"x", 5000, 4096},
        {"é", 5000, 4096}, {"😀", 4097, 4096},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::size_t i = 0; i < c.repeat; ++i) line += c.character;
        const TitleLines titles(line + "\nnext");
        EXPECT_EQ(titles.Line(0), line.substr(0, c.keptChars * c.character.size()))
            << c.character << " x " << c.repeat;
        // The rest of a cut line is dropped and does not spill over into the next title.
        EXPECT_EQ(titles.Line(1), "next");
    }
}

TEST(TitleLines, CopiesKeepTheirLines) {
    std::vector<TitleLines> kept;
    for (const char* text : {"a\nb", "c"}) {
        TitleLines titles{std::string(text)};
        // The original is destroyed at the end of each pass, and the second push_back may move the
        // first copy to new storage. Lines that still pointed into another object's text would
        // dangle by the time they are compared.
        kept.push_back(titles);
    }
    EXPECT_EQ(LinesOf(kept[0]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LinesOf(kept[1]), (std::vector<std::string>{"c"}));
}

}  // namespace
}  // namespace morvane
