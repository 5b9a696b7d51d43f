/*
 * Checks the text CopiedNames builds from the names and a parallel list of selection flags, for
 * small lists and a very long one.
 */
#include "window/CopiedNames.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(CopiedNames, TheSelectedNamesWithoutExtensionsBetweenLineBreaks) {
    // "b.tar.gz" loses only its last extension; ".hidden" is all extension, so it adds an empty
    // name after the final break.
    EXPECT_EQ(CopiedNames({"a.jpg", "b.tar.gz", "Notes", ".hidden"}, {true, true, false, true}),
              "a\r\nb.tar\r\n");
    EXPECT_EQ(CopiedNames({"a.jpg"}, {false}), "");
    EXPECT_EQ(CopiedNames({}, {}), "");
}

TEST(CopiedNames, EveryOneOfTenThousandLongNamesIsCopied) {
    std::vector<std::string> names;
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        const std::string stem = std::string(200, 'x') + std::to_string(i);
        names.push_back(stem + ".jpg");
        expected += (i == 0 ? "" : "\r\n") + stem;
    }
    // Compared whole, and not printed whole should it differ.
    EXPECT_TRUE(CopiedNames(names, std::vector<bool>(names.size(), true)) == expected);
}

}  // namespace
}  // namespace morvane
