#include "core/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(PathKey, ComparesBytesOrFoldsAsciiLetters) {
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
        // Letters beyond ASCII keep their case; identities catch those.
        {"/x/\xc3\x89t\xc3\xa9.txt", NameCase::Folded, "/x/\xc3\x89t\xc3\xa9.txt"},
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
