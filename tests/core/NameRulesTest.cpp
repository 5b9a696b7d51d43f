#include "core/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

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

}  // namespace
}  // namespace morvane
