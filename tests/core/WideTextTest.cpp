// Windows names are UTF-16 and need not be valid: an unpaired surrogate is still part of a name
// the user can rename. Such names travel through the core as UTF-8 and come back unchanged.

#include "core/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "core/TitleReview.h"
#include "tests/core/BatchFixture.h"

namespace morvane {
namespace {

TEST(WideText, EveryNameMakesTheRoundTripUnchanged) {
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const Case cases[] = {
        {L"", ""},
        {L"a.txt", "a.txt"},
        {L"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {L"\u20ac", "\xe2\x82\xac"},
        {L"\U0001F600", "\xf0\x9f\x98\x80"},            // a pair is one four-byte character
        {L"a\xD83D", "a\xed\xa0\xbd"},                  // a high surrogate at the end
        {L"\xD83Dz", "\xed\xa0\xbdz"},                  // a high surrogate before a plain letter
        {L"\xDE00", "\xed\xb8\x80"},                    // a low surrogate alone
        {L"\xDE00\xD83D", "\xed\xb8\x80\xed\xa0\xbd"},  // low then high: no pair
        {L"\xD83D\xD83D\xDE00", "\xed\xa0\xbd\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
    }
}

TEST(WideText, TextThatNamesNoFileIsRefused) {
    const std::string cases[] = {
        "\xfe.txt",
        "\x80",                      // a continuation byte alone
        "\xc3",                      // a character cut short
        "\xe2\x82",                  // a character cut short
        "\xc0\xaf",                  // an overlong '/'
        "\xe0\x80\xaf",              // an overlong '/'
        "\xf4\x90\x80\x80",          // past U+10FFFF
        "\xed\xa0\xbd\xed\xb8\x80",  // a pair spelt as two surrogates, a second spelling
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(WideFromUtf8(text), std::nullopt);
    }
}

TEST(WideText, TextShownMarksEachStrayByteAndKeepsTheRest) {
    EXPECT_EQ(WideForDisplay("\xc3\xa9t\xc3\xa9 \xed\xa0\xbd"), L"\u00e9t\u00e9 \xD83D");
    EXPECT_EQ(WideForDisplay("a\xfe\xc3z\xe2\x82"), L"a\uFFFD\uFFFDz\uFFFD\uFFFD");
}

// The names directly in folder, as the system lists them.
std::set<std::wstring> ListedNames(const std::string& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((*WideFromUtf8(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.insert(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Wine keeps names as UTF-8 on the Unix file system, where an unpaired surrogate has no spelling:
// it neither makes nor finds such a file. Windows' own file systems take any UTF-16 name.
bool NamesAreUtf8OnDisk() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

using SurrogateNames = BatchFixture;

// Made by the system itself, not through the core's conversion.
void CreateWideFile(const std::string& folder, const std::wstring& name) {
    const HANDLE file = CreateFileW((*WideFromUtf8(folder) + L"\\" + name).c_str(), GENERIC_WRITE,
                                    0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "song", 4, &written, nullptr));
    CloseHandle(file);
}

TEST_F(SurrogateNames, AFileWhoseNameHoldsOneIsRenamed) {
    if (NamesAreUtf8OnDisk()) GTEST_SKIP() << "this file system cannot hold such a name";
    CreateWideFile(folder.Root(), L"Track \xD83D.mp3");
    CreateWideFile(folder.Root(), L"Other.mp3");
    // As a drop lists it.
    files.AddPaths({Utf8FromWide(*WideFromUtf8(folder.Root()) + L"\\Track \xD83D.mp3")});
    // The marks read the folder, whose names all come back as the system spells them.
    TitleReview review;
    ReviewFiles(review, files.Entries());
    review.ReplaceLines(0, 0, {"Other"});
    EXPECT_EQ(review.Issue(0), TitleIssue::TakenName);

    Run("Intro");

    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(ListedNames(folder.Root()), (std::set<std::wstring>{L"Intro.mp3", L"Other.mp3"}));
    EXPECT_EQ(folder.Read("Intro.mp3"), "song");
}

TEST_F(SurrogateNames, ATitleHoldingOneNamesTheFile) {
    ListFiles({"a.mp3"});

    Run("Intro \xed\xb8\x80");  // U+DE00 alone, as the editor hands it over

    // Through every check to the system, which is handed the name unchanged.
    ASSERT_EQ(platform.renames.size(), 1u);
    EXPECT_EQ(WideFromUtf8(platform.renames[0].to),
              *WideFromUtf8(folder.Root()) + L"\\Intro \xDE00.mp3");
    if (NamesAreUtf8OnDisk()) GTEST_SKIP() << "this file system cannot hold such a name";
    ExpectOneAlert(AlertKind::Information, kAllDone, 96, 60);
    EXPECT_EQ(ListedNames(folder.Root()), (std::set<std::wstring>{L"Intro \xDE00.mp3"}));
    EXPECT_EQ(files.Location(0), folder.Root() + "\\Intro \xed\xb8\x80.mp3");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"Intro \xed\xb8\x80.mp3"}));
}

}  // namespace
}  // namespace morvane
