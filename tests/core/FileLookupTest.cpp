/*
 * Checks that IdentifyFiles, given a list of paths at once, returns one answer for each path, in
 * the order asked, equal to what IdentifyFile returns for that path alone. Each test fills a
 * temporary folder, builds a path list from it, makes one batched call and then walks paths and
 * identities by the same index. The size is asserted before that walk, since a shorter result
 * would otherwise be read past its end. IdentifyFile serves as the reference, so few expected
 * identities are spelled out.
 */
#include "core/FileLookup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/NativeRename.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

// Five padded digits give names of equal length, such as f00007.txt. The buffer has room for a
// 64-bit number's 20 digits with the letter, the extension and the final zero.
std::string Numbered(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05zu.txt", number);
    return name;
}

// However the answers are found, by reading a folder or by looking each path up, they are the
// answers of each path looked up by itself.
TEST(IdentifyFiles, AnswersAsEachPathLookedUpByItself) {
    struct Case {
        const char* name;
        std::size_t filesInFolder;
        std::size_t filesAsked;
    };
    // The share of the folder asked for varies from 5 of 20 to 200 of 300 to 70 of 3000.
    // filesAsked must stay within filesInFolder and be at least 2, because the last checks compare
    // the first asked file with the last.
    const Case cases[] = {
        {"a few paths", 20, 5},
        {"many paths in a small folder", 300, 200},
        {"many paths in a crowded folder", 3000, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (std::size_t i = 0; i < c.filesInFolder; ++i) folder.CreateFile(Numbered(i), "");
        folder.CreateFile("Photo.JPG", "");
        folder.CreateFile("\xc3\xa9t\xc3\xa9.txt", "");  // "été.txt"
        folder.CreateFolder("sub");
        folder.CreateFile("sub/inner.txt", "");
#ifndef _WIN32
        std::filesystem::create_symlink(folder.PathOf(Numbered(0)), folder.PathOf("link"));
#endif

        std::vector<std::string> paths;
        for (std::size_t i = 0; i < c.filesAsked; ++i) paths.push_back(folder.PathOf(Numbered(i)));
        // Appended as a std::string, the zero character stays inside the path. Read as a C string,
        // the path would end there and name the existing f00000.txt or sub.
        const std::string zero(1, '\0');
        const std::vector<std::string> others = {"missing.txt",
                                                 "Photo.JPG",
                                                 "photo.jpg",
                                                 "PHOTO.JPG",
                                                 "\xc3\xa9t\xc3\xa9.txt",
                                                 "\xc3\x89t\xc3\xa9.txt",
                                                 "sub",
                                                 "sub/",
                                                 "sub/inner.txt",
                                                 "sub/none.txt",
                                                 "link",
                                                 ".",
                                                 "..",
                                                 "",
                                                 Numbered(0),
                                                 Numbered(0) + zero + "x",
                                                 "sub" + zero + "/x"};
        for (const std::string& other : others) paths.push_back(folder.PathOf(other));
#ifdef _WIN32
        // Names Windows takes for another that a listing shows: a short name, a name without
        // its final dots and spaces, a device.
        for (const char* other :
             {"PHOTO~1.JPG", "F00000~1.TXT", "Photo.JPG.", "Photo.JPG ", "CON", "nul.txt"}) {
            paths.push_back(folder.PathOf(other));
        }
#endif

        const std::vector<std::optional<FileIdentity>> identities = IdentifyFiles(paths);

        ASSERT_EQ(identities.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(identities[i], IdentifyFile(paths[i])) << paths[i];
        }
        // Equal answers alone would also come from two lookups that find nothing, so the first
        // file must be found, and must differ from another one.
        EXPECT_TRUE(identities.front().has_value());
        EXPECT_NE(identities.front(), identities[c.filesAsked - 1]);
    }
}

// Many paths under a folder that is not there, or under a file, name no file; the folder beside
// them is still read.
TEST(IdentifyFiles, NamesNoFileUnderAFolderThatIsNotThere) {
    TempFolder folder;
    folder.CreateFile("plain.txt", "");
    folder.CreateFolder("here");
    std::vector<std::string> paths;
    // Each round adds three paths in a fixed order, and only the third names a created file. So
    // index 5, from round 1, is here/f00001.txt and has an identity, while indexes 3 and 4 have
    // none.
    for (std::size_t i = 0; i < 100; ++i) {
        paths.push_back(folder.PathOf("gone/" + Numbered(i)));
        paths.push_back(folder.PathOf("plain.txt/" + Numbered(i)));
        paths.push_back(folder.CreateFile("here/" + Numbered(i), ""));
    }

    const std::vector<std::optional<FileIdentity>> identities = IdentifyFiles(paths);

    ASSERT_EQ(identities.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(identities[i].has_value(), i % 3 == 2) << paths[i];
        EXPECT_EQ(identities[i], IdentifyFile(paths[i])) << paths[i];
    }
}

TEST(IdentifyFiles, KeepsTheOrderOfPathsFromSeveralFolders) {
    TempFolder folder;
    folder.CreateFolder("one");
    folder.CreateFolder("two");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < 100; ++i) {
        // Neighbouring paths alternate between the folders, so answers grouped by folder would
        // land at the wrong indexes.
        const std::string side = i % 2 ? "one/" : "two/";
        paths.push_back(folder.CreateFile(side + Numbered(i), ""));
    }
    // The root has no name inside a parent folder, yet it must be identified like the rest.
    paths.push_back("/");

    const std::vector<std::optional<FileIdentity>> identities = IdentifyFiles(paths);

    ASSERT_EQ(identities.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_TRUE(identities[i]) << paths[i];
        EXPECT_EQ(identities[i], IdentifyFile(paths[i])) << paths[i];
    }
}

}  // namespace
}  // namespace morvane
