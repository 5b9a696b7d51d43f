#include "core/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

#ifndef _WIN32
// The keys themselves; Windows spells its folded keys in upper case.
TEST(PathKey, ComparesBytesOrFoldsLetters) {
    struct Case {
        const char* path;
        NameCase mode;
        std::string key;
    };
    const Case cases[] = {
        {"/home/Ann/Photo.JPG", NameCase::Exact, "/home/Ann/Photo.JPG"},
        {"/home/Ann/Photo.JPG", NameCase::Folded, "/home/ann/photo.jpg"},
        {"C:\\X\\IMG_001.JPG", NameCase::Folded, "c:\\x\\img_001.jpg"},
        {"/x/\xff\xfe.TXT", NameCase::Exact, "/x/\xff\xfe.TXT"},
        {"/x/\xff\xfe.TXT", NameCase::Folded, "/x/\xff\xfe.txt"},
        {"/x/Été.txt", NameCase::Exact, "/x/Été.txt"},
        {"/x/ÀÉÎÕÜÞ×.txt", NameCase::Folded, "/x/àéîõüþ×.txt"},
        {"/x/ĀĂĹŁŊŸŹŽ.txt", NameCase::Folded, "/x/āăĺłŋÿźž.txt"},
        {"/x/ΆΈΌΏΑΣΩΫ.txt", NameCase::Folded, "/x/άέόώασωϋ.txt"},
        {"/x/ЁЂЯЖ.txt", NameCase::Folded, "/x/ёђяж.txt"},
        // Letters longer in UTF-8 keep their case, and so do overlong and cut forms.
        {"/x/ẞǅ.txt", NameCase::Folded, "/x/ẞǅ.txt"},
        {"/x/\xc1\x81\xc3", NameCase::Folded, "/x/\xc1\x81\xc3"},
        {"/x/@[`{.txt", NameCase::Folded, "/x/@[`{.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathKey(c.path, c.mode), c.key) << c.path;
    }
}

#endif

// Folding takes the letters of either case for one, and on Windows '/' for '\\'.
TEST(PathKey, FoldedKeysMatchWhereTheFileSystemDoes) {
#ifdef _WIN32
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"C:\\X\\IMG_001.JPG", "c:\\x\\img_001.jpg", true},
        {"/x/\xc3\x89t\xc3\xa9.txt", "/x/\xc3\xa9t\xc3\xa9.txt", true},  // Été, été
        {"/x/\xce\xa3.txt", "/x/\xcf\x83.txt", true},                    // Σ, σ
        {"C:\\x/a.txt", "C:\\x\\a.txt", kWindows},
        {"/x/\xff\xfe.TXT", "/x/\xff\xfe.txt", true},
        {"/x/a.txt", "/x/b.txt", false},
        {"/x/@[`{.txt", "/x/`{@[.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathKey(c.a, NameCase::Folded) == PathKey(c.b, NameCase::Folded), c.same)
            << c.a << " and " << c.b;
        EXPECT_EQ(PathKey(c.a, NameCase::Exact) == PathKey(c.b, NameCase::Exact), c.a == c.b)
            << c.a << " and " << c.b;
    }
}

#ifndef _WIN32
TEST(NameTooLong, AllowsTwoHundredAndFiftyFiveBytes) {
    struct Case {
        std::string name;
        bool tooLong;
    };
    const std::string e = "\xc3\xa9";  // two bytes
    const Case cases[] = {
        {"", false},
        {std::string(255, 'x'), false},
        {std::string(256, 'x'), true},
        {std::string(251, 'x') + ".jpg", false},
        {std::string(252, 'x') + ".jpg", true},
        {std::string(253, 'x') + e, false},
        {std::string(254, 'x') + e, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTooLong(c.name), c.tooLong) << c.name.size() << " bytes";
    }
}
#else
TEST(NameTooLong, AllowsTwoHundredAndFiftyFiveUtf16Units) {
    struct Case {
        std::string name;
        bool tooLong;
    };
    const auto repeat = [](const std::string& text, std::size_t times) {
        std::string repeated;
        for (std::size_t i = 0; i < times; ++i) repeated += text;
        return repeated;
    };
    const std::string e = "\xc3\xa9";              // one unit
    const std::string smile = "\xf0\x9f\x98\x80";  // two units
    const Case cases[] = {
        {std::string(255, 'x'), false},    {std::string(256, 'x'), true},
        {repeat(e, 255), false},           {repeat(e, 256), true},
        {repeat(smile, 127) + "x", false}, {repeat(smile, 128), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTooLong(c.name), c.tooLong) << c.name.size() << " bytes";
    }
}
#endif

}  // namespace
}  // namespace morvane
