/*
 * Pins down the text and path helpers through tables of inputs and expected results, each run by a
 * loop that prints the failing input. The first tests cut text by characters or at an occurrence
 * of another text, the next judges whether a text can serve in a file name, and the rest split
 * paths into name, extension and folder. Separators are passed in as an argument, so the Windows
 * and the POSIX rules are both checked on whichever system runs the tests.
 */
#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

struct CountCase {
    std::string text;
    // Counts characters, not bytes: three from the right of "größe" is "öße", which takes five
    // bytes in UTF-8. The rows reach from 0, which gives an empty text, to 65535, the largest
    // value the type holds.
    std::uint16_t count;
    std::string expected;
};

// A count beyond the length returns the whole text. Stray continuation bytes do not count by
// themselves: in "za\x80\x80" both belong to the a, so one character from the right is three
// bytes. With no character before them, as in "\x80\x80", they count together as one.
TEST(TextRoutines, RightTextTakesTheLastCharacters) {
    const CountCase cases[] = {
        {"", 4, ""},
        {"a.b", 4, "a.b"},
        {"abc", 4, "abc"},
        {"Notes.txt", 4, ".txt"},
        {"abc", 0, ""},
        {"abc", 65535, "abc"},
        {"größe", 3, "öße"},
        {"日本語", 2, "本語"},
        {"a😀", 1, "😀"},
        // Bytes that are not UTF-8 are kept; continuation bytes stay with the character before.
        {"ab\xff", 1, "\xff"},
        {"x\xc3", 1, "\xc3"},
        {"za\x80\x80", 1, "a\x80\x80"},
        {"\x80\x80", 1, "\x80\x80"},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(RightText(c.text, c.count), c.expected) << c.text << " / " << c.count;
    }
}

// Mirrors the rules for RightText from the other end. In "\xc3\xa9\xa9z" the extra \xa9 stays with
// the é, so one character is three bytes. \xff and \xfe count as one character each. Their literal
// is split before "ab" because a and b are hex digits and would be read as part of the escape.
TEST(TextRoutines, LeftTextTakesTheFirstCharacters) {
    const CountCase cases[] = {
        {"", 1, ""},
        {"abc", 2, "ab"},
        {"abc", 5, "abc"},
        {"abc", 0, ""},
        {"größe", 3, "grö"},
        {"日本語", 1, "日"},
        {"😀x", 1, "😀"},
        {"\xff\xfe"
         "ab",
         2, "\xff\xfe"},
        {"\xc3\xa9\xa9z", 1, "\xc3\xa9\xa9"},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(LeftText(c.text, c.count), c.expected) << c.text << " / " << c.count;
    }
}

// A part that does not occur, or is empty, leaves the text whole, while an occurrence at the very
// start gives an empty result. Occurrences may overlap: "aa" is found in "aaa" at 0 and at 1, so
// the last one leaves "a" and the first leaves nothing.
TEST(TextRoutines, TextBeforeLastCutsAtTheChosenOccurrence) {
    struct Case {
        std::string text;
        std::string part;
        // False cuts at the first occurrence instead, despite the function's name:
        // "C:\\a\\b\\c.doc" then gives "C:" rather than "C:\\a\\b".
        bool lastOccurrence;
        std::string expected;
    };
    const Case cases[] = {
        {"name.txt", "\\", true, "name.txt"},
        {"C:\\a\\b\\c.doc", "\\", true, "C:\\a\\b"},
        {"C:\\a\\b\\c.doc", "\\", false, "C:"},
        {"C:\\Photos\\img1.jpg", "\\", true, "C:\\Photos"},
        {"C:\\img1.jpg", "\\", true, "C:"},
        {"\\lead", "\\", true, ""},
        {"/home/ann/photo.jpg", "/", true, "/home/ann"},
        {"/home/ann/photo.jpg", "/", false, ""},
        {"", "\\", true, ""},
        {"x--y--z", "--", true, "x--y"},
        {"aaa", "aa", true, "a"},
        {"aaa", "aa", false, ""},
        {"abc", "", true, "abc"},
        {"日本/語", "/", true, "日本"},
        {"写真の写真", "写真", true, "写真の"},
        // A byte inside a character is no occurrence of a part that is that byte alone.
        {"ab\xc3\xa9", "\xa9", true, "ab\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBeforeLast(c.text, c.part, c.lastOccurrence), c.expected)
            << c.text << " / " << c.part << " / " << c.lastOccurrence;
    }
}

// The function takes no separator set, so a backslash or a colon is refused on POSIX too. Apart
// from those nine characters and the empty text, anything in the table passes, even a lone dot, a
// lone space or bytes that are not UTF-8.
TEST(TextRoutines, FileNameCharsRefusesEmptyTextsAndTheNineCharacters) {
    struct Case {
        std::string text;
        bool usable;
    };
    const Case cases[] = {
        {"", false},         {"Mr. Smith", true},
        {"5\" disk", false}, {"a|b", false},
        {"a*b", false},      {"a/b", false},
        {"a:b", false},      {"a<b", false},
        {"a>b", false},      {"a?b", false},
        {"a\\b", false},     {"\"", false},
        {".", true},         {" ", true},
        {"v1.2", true},      {"Ünïcødé 日本", true},
        {"\xff\xfe", true},  {"a-b_c (1) [2] {3} #4 %5 &6 '7 +8 =9 ;", true},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNameChars(c.text), c.usable) << c.text;
}

struct PathCase {
    std::string path;
    std::string fileName;
    // Includes the dot and starts at the last one in the file name: "archive.tar.gz" gives ".gz",
    // "photo." gives "." and ".profile" is all extension.
    std::string extension;
};

// Both functions get the same separators, as the extension must be sought in the file name only. A
// dot in a folder, as in "C:\\dir.d\\readme", must not count.
void ExpectPathRules(const PathCase& c, std::string_view separators) {
    EXPECT_EQ(ExtractFileName(c.path, separators), c.fileName) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path, separators), c.extension) << c.path;
}

// The colon separates here as well, so "D:file" has the name "file" and "C:" has an empty one.
TEST(TextRoutines, PathRulesOverWindowsSeparators) {
    const PathCase cases[] = {
        {"C:\\x\\y.txt", "y.txt", ".txt"},
        {"D:file", "file", ""},
        {"C:\\x\\noext", "noext", ""},
        {"C:\\dir.d\\readme", "readme", ""},
        {"archive.tar.gz", "archive.tar.gz", ".gz"},
        {".profile", ".profile", ".profile"},
        {"photo.", "photo.", "."},
        {"C:\\x\\IMG_001.JPG", "IMG_001.JPG", ".JPG"},
        {"C:\\x\\", "", ""},
        {"C:", "", ""},
        {"C:\\写真\\海辺.jpg", "海辺.jpg", ".jpg"},
        // Windows takes '/' between folders as well.
        {"C:\\x\\dir/a.txt", "a.txt", ".txt"},
        {"C:/x/y.d/readme", "readme", ""},
    };
    for (const PathCase& c : cases) ExpectPathRules(c, kWindowsSeparators);
}

TEST(TextRoutines, PathRulesOverPosixSeparators) {
    const PathCase cases[] = {
        {"/x/y.txt", "y.txt", ".txt"},
        {"/x/noext", "noext", ""},
        {"/dir.d/readme", "readme", ""},
        {"archive.tar.gz", "archive.tar.gz", ".gz"},
        {".profile", ".profile", ".profile"},
        {"/home/ann/.profile", ".profile", ".profile"},
        {"photo.", "photo.", "."},
        {"/x/IMG_001.JPG", "IMG_001.JPG", ".JPG"},
        {"/x/", "", ""},
        {"", "", ""},
        // Colons and backslashes are ordinary characters in POSIX names.
        {"D:file", "D:file", ""},
        {"/a:b/c", "c", ""},
        {"/x/dir\\name.txt", "dir\\name.txt", ".txt"},
        {"/写真/海辺.テキスト", "海辺.テキスト", ".テキスト"},
        {"/x/\xff\xfe.jpg", "\xff\xfe.jpg", ".jpg"},
    };
    for (const PathCase& c : cases) ExpectPathRules(c, kPosixSeparators);
}

struct FolderCase {
    std::string path;
    std::string folder;
};

// Removes exactly one separator along with the name, so a file directly under the root has an
// empty folder, not "/".
TEST(TextRoutines, FolderOfDropsTheNameAndItsSeparator) {
    const FolderCase cases[] = {
        {"/a/b.txt", "/a"},
        {"/b.txt", ""},
        {"/a/b/c", "/a/b"},
        {"/x/日本/写真.jpg", "/x/日本"},
        {"/x/\xff/\xfe.jpg", "/x/\xff"},
        {"/x/dir\\name.txt", "/x"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(FolderOf(c.path, kPosixFolderSeparators), c.folder) << c.path;
    }
}

// For a file at the top of a drive the result is "C:" without a backslash, so a caller that builds
// a path from it has to add the separator.
TEST(TextRoutines, FolderOfOverWindowsSeparators) {
    const FolderCase cases[] = {
        {"C:\\Photos\\img1.jpg", "C:\\Photos"},
        {"C:\\img1.jpg", "C:"},
        {"C:\\a\\b\\c.doc", "C:\\a\\b"},
        // The folder ends at the last separator of either kind.
        {"C:\\x\\dir/a.txt", "C:\\x\\dir"},
        {"C:/x/dir\\a.txt", "C:/x/dir"},
        {"C:/Users/ann/b.txt", "C:/Users/ann"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(FolderOf(c.path, kWindowsFolderSeparators), c.folder) << c.path;
    }
}

}  // namespace
}  // namespace morvane
