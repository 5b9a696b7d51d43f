#include "core/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

#ifndef _WIN32
// The keys themselves where they are plain to spell; Windows spells its folded keys in upper case.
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
        {"/x/Été.txt", NameCase::Exact, "/x/Été.txt"},
        // Bytes that are not UTF-8 stay as they are, overlong and cut forms too, and the valid
        // text around them folds.
        {"/x/\xff\xfe.TXT", NameCase::Folded, "/x/\xff\xfe.txt"},
        {"/x/\xc1\x81\xc3", NameCase::Folded, "/x/\xc1\x81\xc3"},
        {"/X/\xed\xa0\x80Σ\xc3", NameCase::Folded, "/x/\xed\xa0\x80σ\xc3"},
        {"/x/@[`{.txt", NameCase::Folded, "/x/@[`{.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathKey(c.path, c.mode), c.key) << c.path;
    }
}

// The letters a card or a folding folder takes for one name, from every script, and the names
// they keep apart.
TEST(PathKey, FoldsEveryScriptAndCanonicalForms) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"ÀÉÎÕÜÞ.txt", "àéîõüþ.txt", true},
        {"ĀĂĹŁŊŸŹŽ.txt", "āăĺłŋÿźž.txt", true},
        {"ΆΈΌΏΑΣΩΫ.txt", "άέόώασωϋ.txt", true},
        {"ς", "σ", true},
        {"ς", "Σ", true},
        {"ЁЂЯЖҐ", "ёђяжґ", true},
        {"Ștefan", "ștefan", true},
        {"Țară", "țară", true},
        {"ẶẼỮ", "ặẽữ", true},
        {"ԱԲԳ", "աբգ", true},
        {"ＡＢＣ", "ａｂｃ", true},
        {"Ⴀ", "ⴀ", true},
        {"𐐀", "𐐨", true},             // Deseret, beyond the basic plane
        {"\xe2\x84\xaa", "k", true},  // the Kelvin sign
        {"ß", "ss", true},
        {"ẞ", "ß", true},
        // Composed and decomposed forms, as ext4 and macOS compare them.
        {"\xc3\xa9", "e\xcc\x81", true},
        {"\xc3\x89", "e\xcc\x81", true},
        {"Å", "\xe2\x84\xab", true},  // the Angstrom sign
        {"a.txt", "b.txt", false},
        {"é", "e", false},
        {"ＡＢＣ", "abc", false},
        {"\xff.txt", "\xfe.txt", false},
        {"\xff.txt", "\xc3\xbf.txt", false},  // a byte, and ÿ whose code it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathKey(c.a, NameCase::Folded) == PathKey(c.b, NameCase::Folded), c.same)
            << c.a << " and " << c.b;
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
