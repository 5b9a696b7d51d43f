/*
 * Checks what is shown for a title line: its extension, its mark and the text that explains the
 * mark. Each test builds a MarkedLines scene, which creates files on disk and hands their paths
 * and the editor's lines to a TitleReview, then queries that review by line index, counted from 0.
 */
#include "window/TitleLineMarks.h"

#include <gtest/gtest.h>

#include "tests/core/BatchFixture.h"
#include "tests/core/TempFolder.h"

namespace morvane {

// GoogleTest finds this by argument-dependent lookup to print a failed comparison, so it has to
// stay outside the unnamed namespace below.
void PrintTo(const TitleLineLook& look, std::ostream* out) {
    *out << "{title " << look.title << ", without file " << look.withoutFile << ", \""
         << look.extension << "\", mark " << static_cast<int>(look.mark) << "}";
}

namespace {

// Files in a real folder, reviewed against the editor's lines as the window hands them over.
struct MarkedLines {
    TempFolder folder;
    TitleReview review;

    MarkedLines(const std::vector<std::string>& names, std::vector<std::string> lines) {
        // On disk but not added to the listed paths, so the title "taken" on a .jpg file meets a
        // name already in use.
        folder.CreateFile("taken.jpg", "");
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(folder.CreateFile(name, ""));
        ReviewFiles(review, Listed(paths));
        review.ReplaceLines(0, 0, std::move(lines));
    }
};

TEST(TitleLineMarks, EachTitleShowsItsFilesExtensionAndAMarkOfItsKind) {
    MarkedLines scene({"a.jpg", "b.png", "c", "d.jpg"},
                      {"Beach", "x?y", "Mr\xC2\xA0Smith", "taken", ""});
    const TitleLineLook expected[] = {
        {true, false, ".jpg", LineMark::None},
        {true, false, ".png", LineMark::Refusal},
        {true, false, "", LineMark::Warning},
        {true, false, ".jpg", LineMark::Refusal},
        // An empty last line is no title: it shows nothing, though a file is beside it.
        {false, false, "", LineMark::None},
    };
    for (std::size_t line = 0; line < std::size(expected); ++line)
        EXPECT_EQ(TitleLineLookOf(scene.review, line), expected[line]) << "line " << line;
    // Index 9 is past the five lines given and gets a default look.
    EXPECT_EQ(TitleLineLookOf(scene.review, 9), TitleLineLook{});
}

TEST(TitleLineMarks, ATitleWithoutAFileIsMarkedBesideItsText) {
    MarkedLines scene({"a.jpg"}, {"One", "Two", "Three"});
    EXPECT_EQ(TitleLineLookOf(scene.review, 0), (TitleLineLook{true, false, ".jpg"}));
    EXPECT_EQ(TitleLineLookOf(scene.review, 1), (TitleLineLook{true, true, ""}));
    EXPECT_EQ(TitleLineLookOf(scene.review, 2), (TitleLineLook{true, true, ""}));
}

TEST(TitleLineMarks, AMarksReasonIsTheAlertsTextAsShownWithItsRemedy) {
    MarkedLines scene({"a.jpg", "b.jpg", "c.jpg"}, {"Beach", " Beach2", "taken"});
    EXPECT_EQ(TitleLineReason(scene.review, 0), "");
    // The alert's line breaks show as line breaks.
    EXPECT_EQ(TitleLineReason(scene.review, 1),
              "\" Beach2.jpg\"\nThis title starts or ends with a space, which the new name "
              "keeps.\n\nTidy Titles removes them.");
    // Only the clashing name is looked for, so the rest of the wording may change.
    EXPECT_NE(TitleLineReason(scene.review, 2).find("taken.jpg"), std::string::npos);
    EXPECT_EQ(TitleLineReason(scene.review, 7), "");
}

}  // namespace
}  // namespace morvane
