/*
 * Checks how the bytes of a title list become UTF-8 text with plain newlines, or are turned down.
 * ReadTitleFile answers with the text, with a failure to show, or with a question for the user; a
 * call with LargeFiles::Load then loads what LargeFiles::Ask only asked about. DecodedTitleText
 * and TitleFileText decode bytes that were read elsewhere, the first refusing what is not text and
 * the second taking it anyway. CheckPastedText holds pasted text to the same limits.
 */
#include "window/TitleFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/core/TempFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

TEST(TitleFile, IsReadAsUtf8OrElseLatin1WithAnyLineEnding) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The encoding is decided for the whole file: one sequence that is not valid UTF-8 makes every
    // byte a Latin-1 character, so E9 becomes C3 A9. A return with its newline counts as one line
    // end and a lone return as another, which is why "\r\r\n\n" gives three newlines.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "Caf\xC3\xA9\r\nNa\xC3\xAFve\r\n",
         "Caf\xC3\xA9\nNa\xC3\xAFve\n"},
        {"Caf\xE9\nNa\xEFve", "Caf\xC3\xA9\nNa\xC3\xAFve"},
        // A sequence cut short, an overlong form and an encoded surrogate are not UTF-8.
        {"ends cut \xC3", "ends cut \xC3\x83"},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        // Not UTF-8, its byte-order mark is three Latin-1 characters.
        {"\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},
        {"four \xF0\x9F\x8E\xB5 bytes", "four \xF0\x9F\x8E\xB5 bytes"},
        {"a\r\nb\nc\rd\r", "a\nb\nc\nd\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"\n\nthird", "\n\nthird"},
        {"", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const TitleFile file = ReadTitleFile(folder.CreateFile("titles.txt", c.bytes));
        // The text is optional, so the empty case also tells an empty text from none at all.
        EXPECT_EQ(file.text, c.text) << c.bytes;
        EXPECT_EQ(file.failure, "");
    }
}

// Text as Windows writes it in UTF-16: Notepad's "Unicode", PowerShell 5.1's ">".
std::string Utf16(std::u16string_view text, bool little, bool mark) {
    std::string bytes;
    if (mark) bytes += little ? "\xFF\xFE" : "\xFE\xFF";
    // Works by code unit, not by character: a surrogate pair is written as two units, and a lone
    // surrogate passes through unchecked, as the last check of the next test needs.
    for (const char16_t unit : text) {
        // Shifting and masking give the same bytes whatever the byte order of the machine that
        // runs the test.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

TEST(TitleFile, UnicodeFromWindowsIsReadWithOrWithoutItsByteOrderMark) {
    // The note U+1F3B5 does not fit in 16 bits, so it is a surrogate pair here and four bytes in
    // UTF-8. The Japanese characters have no zero byte in their units, unlike the Latin ones.
    const std::u16string_view text = u"Caf\u00e9\r\nNa\u00efve\r\n\U0001F3B5 \u65e5\u672c\r\n";
    const std::string utf8 =
        "Caf\xC3\xA9\nNa\xC3\xAFve\n\xF0\x9F\x8E\xB5 \xE6\x97\xA5\xE6\x9C\xAC\n";
    TempFolder folder;
    for (const bool little : {true, false}) {
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(std::string(little ? "little" : "big") + (mark ? " with" : " without"));
            const TitleFile file =
                ReadTitleFile(folder.CreateFile("titles.txt", Utf16(text, little, mark)));
            EXPECT_EQ(file.text, utf8);
            EXPECT_EQ(file.failure, "");
        }
    }
    // A surrogate without its partner shows as a replacement character.
    EXPECT_EQ(ReadTitleFile(folder.CreateFile("lone.txt", Utf16(u"a\xD800"
                                                                u"b",
                                                                true, true)))
                  .text,
              "a\xEF\xBF\xBD"
              "b");
}

TEST(TitleFile, AFileThatIsNoTextIsRefusedByName) {
    std::string binary;
    // The standard fixes the output of mt19937, so this seed gives the same bytes on every
    // platform and a failure can be repeated.
    std::mt19937 random(26);
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>(random());
    std::string controls;
    // Three of every five bytes are control characters and none is zero, so this case is refused
    // without the help of a zero byte.
    for (int i = 0; i < 100; ++i) controls += "ab\x01\x02\x1b";
    // Lengths are given because a literal taken as a C string would end at its first zero byte.
    // The split after \x7F keeps the E from being read as another hex digit.
    const std::string cases[] = {
        binary,
        std::string("zero\0byte", 9),
        // Zero bytes on both sides of their pairs: no UTF-16.
        std::string("\x7F"
                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0",
                    24),
        controls,
    };
    TempFolder folder;
    for (const std::string& bytes : cases) {
        const std::string path = folder.CreateFile("t\xC3\xADtulos.txt", bytes);
        const TitleFile file = ReadTitleFile(path);
        EXPECT_EQ(file.text, std::nullopt);
        EXPECT_EQ(file.failure, "Cannot load titles from \"" + path + "\". It is not a text file.");
        EXPECT_EQ(file.question, "");
    }
    // A stray control character or two is no reason to refuse a list.
    EXPECT_EQ(ReadTitleFile(folder.CreateFile("a.txt", "One\x1b\nTwo\fThree\tFour\n")).text,
              "One\x1b\nTwo\fThree\tFour\n");
}

// The bytes of a title file read from elsewhere, as the shell reads its titles.
TEST(TitleFile, BytesReadElsewhereAreDecodedAlike) {
    EXPECT_EQ(DecodedTitleText(Utf16(u"A\r\nB", true, true)), "A\nB");
    EXPECT_EQ(DecodedTitleText(std::string("zero\0byte", 9)), std::nullopt);
    EXPECT_EQ(TitleFileText(Utf16(u"A\r\nB", false, false)), "A\nB");
    // What refuses no titles itself takes them all the same, as it always did.
    EXPECT_EQ(TitleFileText(std::string("zero\0byte\r\r", 11)), std::string("zero\0byte\n\n", 11));
}

TEST(TitleFile, ManyLinesOrManyBytesAskFirst) {
    TempFolder folder;
    std::string many;
    // The loop includes the limit itself, so it writes one line too many: 100001 for a limit of
    // 100000. The last line end does not start a further line.
    for (std::size_t i = 0; i <= kManyTitleLines; ++i) many += "t\r\n";
    const std::string manyPath = folder.CreateFile("many.txt", many);
    const TitleFile asked = ReadTitleFile(manyPath, LargeFiles::Ask);
    EXPECT_EQ(asked.text, std::nullopt);
    EXPECT_EQ(asked.failure, "");
    EXPECT_EQ(asked.question, "\"" + manyPath + "\" holds 100001 lines. Load them all as titles?");
    const TitleFile loaded = ReadTitleFile(manyPath, LargeFiles::Load);
    ASSERT_TRUE(loaded.text);
    // Each "t\r\n" comes out as "t\n", two bytes a line.
    EXPECT_EQ(loaded.text->size(), 2 * (kManyTitleLines + 1));

    // Three bytes make up one "t\r\n"; without them the file holds exactly the limit, which loads
    // without a question.
    many.pop_back();
    many.pop_back();
    many.pop_back();  // one line fewer
    EXPECT_TRUE(ReadTitleFile(folder.CreateFile("enough.txt", many), LargeFiles::Ask).text);

    // One byte over the size limit and all on one line, so the size alone brings up the question.
    const std::string large =
        folder.CreateFile("large.txt", std::string(kLargeTitleBytes + 1, 'x'));
    EXPECT_EQ(ReadTitleFile(large, LargeFiles::Ask).question,
              "\"" + large + "\" is more than 16 MB. Load it all as titles?");
    EXPECT_EQ(ReadTitleFile(large, LargeFiles::Load).text->size(), kLargeTitleBytes + 1);
}

TEST(TitleFile, PastedTextIsRefusedOrAskedAboutByTheSameRules) {
    EXPECT_EQ(CheckPastedText("One\nTwo\n").failure, "");
    EXPECT_EQ(CheckPastedText("One\nTwo\n").question, "");
    // Three of these five characters are control characters.
    EXPECT_EQ(CheckPastedText("\x01\x02\x03 a").failure,
              "The pasted text is not a list of titles: it is mostly control characters.");
    std::string many;
    for (std::size_t i = 0; i <= kManyTitleLines; ++i) many += "t\n";
    EXPECT_EQ(CheckPastedText(many).question,
              "The pasted text holds 100001 lines. Paste them all as titles?");
    EXPECT_EQ(CheckPastedText(std::string(kLargeTitleBytes + 1, 'x')).question,
              "The pasted text is more than 16 MB. Paste it all as titles?");
}

TEST(TitleFile, ALongFileIsReadWhole) {
    std::string bytes;
    // Each line loses its return, so 388890 bytes become 368890. If the file were read in pieces,
    // a line end handled wrongly where two pieces meet would show in the size.
    for (int i = 0; i < 20000; ++i) bytes += "Title number " + std::to_string(i) + "\r\n";
    TempFolder folder;
    const TitleFile file = ReadTitleFile(folder.CreateFile("titles.txt", bytes));
    ASSERT_TRUE(file.text);
    EXPECT_EQ(file.text->size(), bytes.size() - 20000);
    EXPECT_TRUE(file.text->ends_with("Title number 19999\n"));
}

TEST(TitleFile, AFileNotReadNamesItselfAndTheSystemsReason) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one
        // puts at the path whatever should make the reading fail.
        void (*make)(const std::string& path);
        std::errc reason;
    };
    // "vanished" creates nothing, so the path does not exist. Opening a folder is reported as
    // denied access on Windows and as a directory elsewhere, and a link to itself can never be
    // resolved.
    const Case cases[] = {
        {"vanished", [](const std::string&) {}, std::errc::no_such_file_or_directory},
#ifdef _WIN32
        {"folder", [](const std::string& path) { std::filesystem::create_directory(FsPath(path)); },
         std::errc::permission_denied},
#else
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         std::errc::is_a_directory},
        {"link to itself",
         [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         std::errc::too_many_symbolic_link_levels},
#endif
    };
    for (const Case& c : cases) {
        // A new folder for each case, because all of them use the same file name for different
        // things.
        TempFolder folder;
        const std::string path = folder.PathOf("t\xC3\xADtulos.txt");
        c.make(path);
        const TitleFile file = ReadTitleFile(path);
        EXPECT_EQ(file.text, std::nullopt) << c.name;
        EXPECT_EQ(file.failure,
                  "Cannot open file \"" + path + "\". " + std::make_error_code(c.reason).message())
            << c.name;
    }
}

#ifndef _WIN32
// Opening a named pipe for reading would wait for a program to write to it, which may never come.
TEST(TitleFile, ANamedPipeWithoutAWriterReadsAsEmptyAtOnce) {
    TempFolder folder;
    const std::string pipe = folder.PathOf("list.txt");
    // Asserted, because without the pipe the read below would meet a missing file instead.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened without waiting, a pipe that has no writer reports its end at the first read, so the
    // result is an empty text and not a failure.
    EXPECT_EQ(ReadTitleFile(pipe).text, "");
}
#endif

}  // namespace
}  // namespace morvane
