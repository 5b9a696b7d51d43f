/*
 * Checks that ReadTitleFile turns a file's bytes into UTF-8 text with plain line feeds, or else
 * gives a failure message and no text. The bytes are taken as UTF-8 only if the whole file is
 * valid, and otherwise each byte becomes one Latin-1 character. Real files, folders, links and
 * pipes are made in temporary folders, so the system's own errors are met.
 */
#include "window/TitleFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/TempFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

TEST(TitleFile, IsReadAsUtf8OrElseLatin1WithAnyLineEnding) {
    struct Case {
        // A std::string rather than a C string, because one case holds a zero byte and needs its
        // length of 9 given.
        std::string bytes;
        std::string text;
    };
    // One bad byte decides for the whole file: the same mark that is dropped before valid UTF-8
    // becomes three characters when a lone E9 follows. For line ends, CR, CR LF, LF in a row count
    // as three breaks, not four.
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
        {std::string("zero\0byte", 9), std::string("zero\0byte", 9)},
        {"a\r\nb\nc\rd\r", "a\nb\nc\nd\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"\n\nthird", "\n\nthird"},
        {"", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const TitleFile file = ReadTitleFile(folder.CreateFile("titles.txt", c.bytes));
        EXPECT_EQ(file.text, c.text) << c.bytes;
        EXPECT_EQ(file.failure, "");
    }
}

TEST(TitleFile, ALongFileIsReadWhole) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "Title number " + std::to_string(i) + "\r\n";
    TempFolder folder;
    const TitleFile file = ReadTitleFile(folder.CreateFile("titles.txt", bytes));
    // Has to hold before the text is dereferenced below.
    ASSERT_TRUE(file.text);
    // Each of the 20000 lines loses one byte as its CR LF becomes LF.
    EXPECT_EQ(file.text->size(), bytes.size() - 20000);
    EXPECT_TRUE(file.text->ends_with("Title number 19999\n"));
}

TEST(TitleFile, AFileNotReadNamesItselfAndTheSystemsReason) {
    struct Case {
        const char* name;
        // Puts something unreadable at the path; "vanished" makes nothing there, so the file is
        // simply missing.
        void (*make)(const std::string& path);
        std::errc reason;
    };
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
        TempFolder folder;
        // The accented name shows that the message repeats the path in UTF-8 unchanged.
        const std::string path = folder.PathOf("t\xC3\xADtulos.txt");
        c.make(path);
        const TitleFile file = ReadTitleFile(path);
        EXPECT_EQ(file.text, std::nullopt) << c.name;
        // The reason is taken from the standard library for the same error code, so the test does
        // not depend on the system's wording.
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
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // No process ever opens the other end, so a blocking open would hang the test here instead of
    // failing it.
    EXPECT_EQ(ReadTitleFile(pipe).text, "");
}
#endif

}  // namespace
}  // namespace morvane
