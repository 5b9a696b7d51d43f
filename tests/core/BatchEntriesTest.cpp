// A batch renames the directory entries its rows show, however their paths are spelt: a file
// listed twice, a folder renamed under a listed file, or a title naming another link of the file
// is refused before anything is touched, and the window's marks say so before the click.

#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/BatchChecks.h"
#include "core/BatchFolders.h"
#include "core/NativeRename.h"
#include "core/RenameUndo.h"
#include "core/TitleReview.h"
#include "tests/core/BatchFixture.h"
#include "tests/core/ExfatImage.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // relative path -> content, "<folder>", "-> link"

// These complaints repeat the alerts' wording byte for byte, line breaks included, because RunCase
// compares whole strings. Rewording an alert means changing it here as well.
const std::string kListedTwice =
    "This file is listed more than once.\n\r\n\rRemove one of its rows and try again.";
const std::string kInsideRenamedFolder =
    "This file is inside a folder that this batch renames.\n\r\n\rRename the folder and its files "
    "in separate batches.";
const std::string kDuplicate =
    "More than one file would get this name.\n\r\n\rEach new title in a folder must be different.";
const std::string kTaken =
    "A file of this name already exists in that folder.\n\r\n\rChoose another title, or move "
    "that file away first.";

// Builds the full text of a refusal: what it is about in quotes, a line break, then the complaint.
// RunCase expects this same text both in the alert and among the marks.
std::string Quoted(const std::string& text, const std::string& complaint) {
    return "\"" + text + "\"\n\r" + complaint;
}

// Everything under root, links not followed.
Tree TreeOf(const std::string& root) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // Names are kept relative to root, so a tree can be compared with one written out in a
        // case, wherever the folder lies.
        const std::string name = item.path().lexically_relative(root).string();
        // Asked first because is_directory follows links: "al", a link to the folder "d", would
        // otherwise be recorded as a folder.
        if (item.is_symlink()) {
            tree[name] = "-> " + fs::read_symlink(item.path()).string();
        } else if (item.is_directory()) {
            tree[name] = "<folder>";
        } else {
            std::ifstream in(item.path(), std::ios::binary);
            // Build writes each file's first path into it, so the content tells which file a name
            // now holds, and not only that the name exists.
            tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

// Folders, files holding their own path, symbolic links and hard links under a fresh folder.
struct Layout {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> links;      // name, target
    std::vector<std::pair<std::string, std::string>> hardLinks;  // name, existing file
};

// The order matters: files need their folders, and a hard link needs the file it joins. A symbolic
// link's target is written as given, so it is read from the link's own folder, while a hard link's
// file is looked up under root.
void Build(const std::string& root, const Layout& layout) {
    for (const std::string& folder : layout.folders) fs::create_directories(root + "/" + folder);
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // before anything reads it.
    for (const std::string& file : layout.files) std::ofstream(root + "/" + file) << file;
    for (const auto& [name, target] : layout.links) fs::create_symlink(target, root + "/" + name);
    for (const auto& [name, file] : layout.hardLinks) {
        fs::create_hard_link(root + "/" + file, root + "/" + name);
    }
}

// One layout, the rows listed from it and the titles typed, with one of two outcomes. A filled
// quoted expects a refusal made of quoted and complaint; an empty one expects the batch to run and
// leave the tree in after.
struct Case {
    const char* name;
    Layout layout;
    std::vector<std::string> rows;  // paths under the folder, as listed
    std::string titles;
    std::string quoted;  // "/" and a path under the folder, or a title; empty when the batch runs
    std::string complaint;
    Tree after = {};  // when the batch runs
};

// Every refusal the window marks before the click, in its alert's words: of the rows, then of
// the title lines.
std::vector<std::string> MarkedRefusals(const std::vector<std::string>& paths,
                                        const std::string& titles) {
    TitleReview review;
    ReviewFiles(review, Listed(paths));
    // Starts with one empty line, so "x\na" becomes the lines x and a, and a text without a break
    // is still one line.
    std::vector<std::string> lines(1);
    for (const char c : titles) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    review.ReplaceLines(0, 0, lines);
    std::vector<std::string> marked;
    // Rows come before lines, and one mistake may mark several of them; callers look for their
    // text in the list rather than expect it alone.
    for (std::size_t i = 0; i < review.FileCount(); ++i) {
        if (review.IssueOfFile(i) != FileIssue::None) marked.push_back(review.ReasonOfFile(i));
    }
    for (std::size_t i = 0; i < review.LineCount(); ++i) {
        // Marks that are mere warnings are left out, since the batch goes ahead in spite of them.
        if (IsRefusal(review.Issue(i))) marked.push_back(review.Reason(i));
    }
    return marked;
}

// Lays the case out in a fresh folder under base (the scene's own folder when base is empty),
// lists its rows and runs the batch. The marks shown before the click hold the batch's refusal,
// or none when it runs.
void RunCase(const Case& c, const std::string& base = {}) {
    SCOPED_TRACE(c.name);
    BatchScene scene;
    // On a shared base the case's name becomes its folder, so names there have to differ and be
    // valid file names.
    const std::string root = base.empty() ? scene.folder.Root() : base + "/" + c.name;
    // For the scene's own folder this changes nothing: create_directory accepts a folder that
    // already exists.
    fs::create_directory(root);
    Build(root, c.layout);
    std::vector<std::string> paths;
    for (const std::string& row : c.rows) paths.push_back(root + "/" + row);
    scene.files.AddPaths(paths);
    // The tree, the rows and the marks are all taken before the run, because a batch that runs
    // changes the names they are read from.
    const Tree before = TreeOf(root);
    const std::vector<FileEntry> entriesBefore = scene.files.Entries();
    const std::vector<std::string> marked = MarkedRefusals(paths, c.titles);

    scene.Run(c.titles);

    // Checked with ASSERT, as the lines below read the first alert.
    ASSERT_EQ(scene.platform.alerts.size(), 1u);
    if (c.quoted.empty()) {
        // A marked refusal here would mean that the window warns of something the batch accepts.
        EXPECT_EQ(marked, std::vector<std::string>());
        EXPECT_EQ(scene.platform.alerts[0].text, kAllDone);
        EXPECT_EQ(TreeOf(root), c.after);
        // The rows have to follow their files to the new names. symlink_status looks at the entry
        // itself, so a listed link would count even if its target had gone.
        for (const FileEntry& entry : scene.files.Entries()) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(entry.path))) << entry.path;
        }
        return;
    }
    // A leading '/' marks a path, which the alert shows in full and as the row spelt it:
    // "/d/./a.txt" keeps its dot. Anything else is a title or a new name and is quoted as it
    // stands.
    const std::string quoted = c.quoted.starts_with('/') ? root + c.quoted : c.quoted;
    EXPECT_EQ(scene.platform.alerts[0].text, Quoted(quoted, c.complaint));
    // The alert's text has to be among the marks word for word; other marks may stand beside it.
    EXPECT_NE(std::ranges::find(marked, scene.platform.alerts[0].text), marked.end())
        << "marked: " << testing::PrintToString(marked);
    // A refusal has to come before the first rename, so no rename may even have been tried, and
    // both disk and rows stay as they were.
    EXPECT_TRUE(scene.platform.renames.empty());
    EXPECT_EQ(TreeOf(root), before);
    EXPECT_EQ(scene.files.Entries(), entriesBefore);
}

TEST(BatchEntries, OneFileListedUnderTwoSpellingsIsRefused) {
    // "al" is a link to "d", so al/a.txt and d/a.txt are one entry. In the first three cases the
    // titles x, a, y would give that entry both x.txt and y.txt, and the refusal quotes the later
    // row. The last two run: hard links share a file but are separate entries, and in the chain
    // d/b.txt has to move to c before d/a.txt can become b.
    const Layout twoFiles{{"d"}, {"d/a.txt", "d/b.txt"}, {{"al", "d"}}, {}};
    const Case cases[] = {
        {"through a linked folder",
         twoFiles,
         {"d/a.txt", "d/b.txt", "al/a.txt"},
         "x\na\ny",
         "/al/a.txt",
         kListedTwice},
        {"through a dot",
         twoFiles,
         {"d/a.txt", "d/b.txt", "d/./a.txt"},
         "x\na\ny",
         "/d/./a.txt",
         kListedTwice},
        {"through a doubled separator",
         twoFiles,
         {"d/a.txt", "d/b.txt", "d//a.txt"},
         "x\na\ny",
         "/d//a.txt",
         kListedTwice},
        {"one new name under two spellings of the folder",
         twoFiles,
         {"d/a.txt", "al/b.txt"},
         "n\nn",
         "n",
         kDuplicate},
        {"two hard links are two names",
         {{"d"}, {"d/a.txt"}, {}, {{"d/h.txt", "d/a.txt"}}},
         {"d/a.txt", "d/h.txt"},
         "x\ny",
         "",
         "",
         {{"d", "<folder>"}, {"d/x.txt", "d/a.txt"}, {"d/y.txt", "d/a.txt"}}},
        {"a chain through a linked folder",
         twoFiles,
         {"d/a.txt", "al/b.txt"},
         "b\nc",
         "",
         "",
         {{"al", "-> d"}, {"d", "<folder>"}, {"d/b.txt", "d/a.txt"}, {"d/c.txt", "d/b.txt"}}},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(BatchEntries, ATitleNamingAnotherLinkOfTheFileIsTaken) {
    // Both names lead to the same file, yet h.txt is an entry of its own that the batch does not
    // move, so the name is taken. The alert quotes the whole new name, h.txt, and not only the
    // title h.
    RunCase({"an unlisted hard link",
             {{"d"}, {"d/a.txt"}, {}, {{"d/h.txt", "d/a.txt"}}},
             {"d/a.txt"},
             "h",
             "h.txt",
             kTaken});
}

TEST(BatchEntries, AListedFileInsideAFolderTheBatchRenamesIsRefused) {
    // In the first case A becomes C and B becomes A, so the path d/A/f.txt would afterwards lead
    // to the file that was in B. The refusal names the file whichever row comes first, however
    // deep it lies, and also when the renamed entry is the link "al" that its path goes through.
    // The last two cases run: a folder given its own name again does not move, and renaming A does
    // not touch a file in B.
    const Layout twoFolders{{"d/A", "d/B"}, {"d/A/f.txt", "d/B/f.txt"}, {{"al", "d/A"}}, {}};
    const Case cases[] = {
        {"the folders first",
         twoFolders,
         {"d/A", "d/B", "d/A/f.txt"},
         "C\nA\ng",
         "/d/A/f.txt",
         kInsideRenamedFolder},
        {"the file first",
         twoFolders,
         {"d/A/f.txt", "d/A"},
         "g\nB",
         "/d/A/f.txt",
         kInsideRenamedFolder},
        {"a file deeper down",
         {{"d/A/s"}, {"d/A/s/f.txt"}, {}, {}},
         {"d/A/s/f.txt", "d/A"},
         "g\nC",
         "/d/A/s/f.txt",
         kInsideRenamedFolder},
        {"the file listed through a link to the folder",
         twoFolders,
         {"d/A", "al/f.txt"},
         "C\ng",
         "/al/f.txt",
         kInsideRenamedFolder},
        {"a file listed through a link that the batch renames",
         twoFolders,
         {"al", "al/f.txt"},
         "bl\ng",
         "/al/f.txt",
         kInsideRenamedFolder},
        {"a folder that keeps its name",
         twoFolders,
         {"d/A", "d/A/f.txt"},
         "A\ng",
         "",
         "",
         {{"al", "-> d/A"},
          {"d", "<folder>"},
          {"d/A", "<folder>"},
          {"d/A/g.txt", "d/A/f.txt"},
          {"d/B", "<folder>"},
          {"d/B/f.txt", "d/B/f.txt"}}},
        {"a file in a folder beside it",
         twoFolders,
         {"d/A", "d/B/f.txt"},
         "C\ng",
         "",
         "",
         {{"al", "-> d/A"},
          {"d", "<folder>"},
          {"d/C", "<folder>"},
          {"d/C/f.txt", "d/A/f.txt"},
          {"d/B", "<folder>"},
          {"d/B/g.txt", "d/B/f.txt"}}},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(BatchEntries, WhereNamesAreComparedAsBytesSpellingsInOtherCaseAreOtherNames) {
    // Needs a file system that keeps a.txt and A.TXT apart, as otherwise Build would write a
    // single file. Each file also keeps its extension as spelt, so A.TXT with the title y becomes
    // y.TXT.
    const Case cases[] = {
        {"two titles differing in case",
         {{}, {"a.txt", "b.txt"}, {}, {}},
         {"a.txt", "b.txt"},
         "Beach\nbeach",
         "",
         "",
         {{"Beach.txt", "a.txt"}, {"beach.txt", "b.txt"}}},
        {"two files whose names differ in case",
         {{}, {"a.txt", "A.TXT"}, {}, {}},
         {"a.txt", "A.TXT"},
         "x\ny",
         "",
         "",
         {{"x.txt", "a.txt"}, {"y.TXT", "A.TXT"}}},
    };
    for (const Case& c : cases) RunCase(c);
}

// The window marks titles with the key the batch compares.
TEST(BatchEntries, ANameHasOneEntryKeyInEverySpellingOfItsFolder) {
    TempFolder place;
    Build(place.Root(), {{"d"}, {"d/a.txt", "d/b.txt", "d/c.jpg"}, {{"al", "d"}}, {}});
    FileList files;
    files.AddPaths({place.PathOf("d/a.txt"), place.PathOf("al/b.txt"), place.PathOf("d/c.jpg")});
    const BatchFolders folders(files.Entries(), kNativeNameCase);

    // The row only supplies the folder; the name is the new one, extension included.
    const auto key = [&](std::size_t row, const char* name) {
        return EntryKey(folders.FolderOfEntry(row), name);
    };
    // Rows 0 and 1 reach one folder as "d" and "al", so n.txt has one key in both, and two titles
    // n would collide.
    EXPECT_EQ(key(0, "n.txt"), key(1, "n.txt"));
    EXPECT_NE(key(0, "n.txt"), key(1, "m.txt"));
    // The extension counts: the title n gives n.txt to one file and n.jpg to another without a
    // clash.
    EXPECT_NE(key(0, "n.txt"), key(2, "n.jpg"));
}

// A memory card: through FUSE each spelling of a name may show its own file number, so only the
// names the card lists tell whether it folds.
TEST(BatchEntries, OnAnExfatCardNamesAreComparedWithoutCase) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    const Layout twoFiles{{}, {"a.txt", "b.txt"}, {}, {}};
    const Layout inFolder{{"D"}, {"D/a.txt", "D/b.txt"}, {}, {}};
    // The refusals quote the row or the new name in the spelling asked for, not the stored one:
    // with B.txt on the card, the title b is refused as "b.txt". A rename that changes only case
    // is not refused as taken, since the name it meets is the file's own. Trees are compared byte
    // for byte, so Img.JPG has to be stored with its new capital. A folder going from D to d still
    // counts as renamed, and a file listed inside it is refused.
    const Case cases[] = {
        {"two titles differing in case",
         twoFiles,
         {"a.txt", "b.txt"},
         "Beach\nbeach",
         "beach",
         kDuplicate},
        {"one file listed in two cases",
         twoFiles,
         {"a.txt", "A.TXT"},
         "x\ny",
         "/A.TXT",
         kListedTwice},
        {"a name held in another case",
         {{}, {"a.txt", "B.txt"}, {}, {}},
         {"a.txt"},
         "b",
         "b.txt",
         kTaken},
        {"one new name under two spellings of the folder",
         inFolder,
         {"D/a.txt", "d/b.txt"},
         "n\nn",
         "n",
         kDuplicate},
        {"one file under two spellings of its folder",
         inFolder,
         {"D/a.txt", "d/A.txt"},
         "x\ny",
         "/d/A.txt",
         kListedTwice},
        {"two titles differing in the case of an accented letter",
         twoFiles,
         {"a.txt", "b.txt"},
         "Été\nété",
         "été",
         kDuplicate},
        {"a case-only rename",
         {{}, {"img.JPG"}, {}, {}},
         {"img.JPG"},
         "Img",
         "",
         "",
         {{"Img.JPG", "img.JPG"}}},
        {"a case-only rename of an accented letter",
         {{}, {"été.txt"}, {}, {}},
         {"été.txt"},
         "Été",
         "",
         "",
         {{"Été.txt", "été.txt"}}},
        {"a swap spelt in capitals",
         twoFiles,
         {"a.txt", "b.txt"},
         "B\nA",
         "",
         "",
         {{"A.txt", "b.txt"}, {"B.txt", "a.txt"}}},
        {"a chain spelt in capitals",
         twoFiles,
         {"a.txt", "b.txt"},
         "B\nc",
         "",
         "",
         {{"B.txt", "a.txt"}, {"c.txt", "b.txt"}}},
        {"one file listed in two cases, the first row not spelt as stored",
         {{"d0"}, {"d0/a"}, {}, {}},
         {"d0/A", "d0/a"},
         "photoz2\nA",
         "/d0/a",
         kListedTwice},
        {"two titles differing in case in a folder whose names hold no ASCII letter",
         {{"Ω0"}, {"Ω0/1", "Ω0/2"}, {}, {}},
         {"Ω0/1", "Ω0/2"},
         "É\né",
         "é",
         kDuplicate},
        {"one file listed in two cases of a letter beyond ASCII",
         {{"Ω0"}, {"Ω0/ÉÉ"}, {}, {}},
         {"Ω0/ÉÉ", "Ω0/éÉ"},
         "x\ny",
         "/Ω0/éÉ",
         kListedTwice},
        {"two titles differing in the case of a Romanian letter",
         twoFiles,
         {"a.txt", "b.txt"},
         "Ștefan\nștefan",
         "ștefan",
         kDuplicate},
        {"two titles differing in the case of full-width letters",
         twoFiles,
         {"a.txt", "b.txt"},
         "ＡＢ\nａｂ",
         "ａｂ",
         kDuplicate},
        {"a final and a plain small sigma", twoFiles, {"a.txt", "b.txt"}, "ς\nσ", "σ", kDuplicate},
        {"a case-only rename of a Romanian letter",
         {{}, {"Ștefan.txt"}, {}, {}},
         {"Ștefan.txt"},
         "ștefan",
         "",
         "",
         {{"ștefan.txt", "Ștefan.txt"}}},
        {"a folder renamed, with a listed file inside spelt in other case",
         {{"D"}, {"D/f.txt"}, {}, {}},
         {"D", "d/f.txt"},
         "E\ng",
         "/d/f.txt",
         kInsideRenamedFolder},
        {"a folder renamed only in letter case, with a listed file inside",
         {{"D"}, {"D/f.txt"}, {}, {}},
         {"D", "D/f.txt"},
         "d\ng",
         "/D/f.txt",
         kInsideRenamedFolder},
    };
    // All cases share the one card, each in a folder named after it.
    for (const Case& c : cases) RunCase(c, card.Root());
}

// Whether a folder folds is asked of the folder itself, whatever names it holds, and the asking
// leaves nothing behind.
TEST(BatchEntries, AFolderIsAskedWhetherItFoldsWhateverItHolds) {
    TempFolder place;
    // "n" holds a name without letters and one with both cases, "e" holds nothing: neither may
    // sway the answer.
    Build(place.Root(), {{"n", "e"}, {"n/1", "n/Ab"}, {}, {}});
    for (const char* folder : {"n", "e"}) {
        // In an ordinary folder the answer is the NameCase passed in, whichever it is; on the card
        // below it is Folded even though Exact is passed.
        EXPECT_EQ(DescribeFolder(place.PathOf(folder), NameCase::Exact).names, NameCase::Exact);
        EXPECT_EQ(DescribeFolder(place.PathOf(folder), NameCase::Folded).names, NameCase::Folded);
    }
    // Any file made to find out the answer would show up here as an extra entry.
    EXPECT_EQ(TreeOf(place.Root()),
              (Tree{{"e", "<folder>"}, {"n", "<folder>"}, {"n/1", "n/1"}, {"n/Ab", "n/Ab"}}));

    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    // Digits have no case, so the names in "Ω0" cannot tell whether the folder folds, and the
    // empty folder has none to look at.
    Build(card.Root(), {{"Ω0", "e"}, {"Ω0/1", "Ω0/2"}, {}, {}});
    for (const char* folder : {"Ω0", "e"}) {
        EXPECT_EQ(DescribeFolder(card.Root() + "/" + folder, NameCase::Exact).names,
                  NameCase::Folded);
    }
    EXPECT_EQ(TreeOf(card.Root()),
              (Tree{{"e", "<folder>"}, {"Ω0", "<folder>"}, {"Ω0/1", "Ω0/1"}, {"Ω0/2", "Ω0/2"}}));
}

TEST(BatchEntries, OnAnExfatCardUndoPutsBackACaseOnlyRenameAndASwap) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    BatchScene scene;
    Build(card.Root(), {{}, {"img.JPG", "a.txt", "b.txt"}, {}, {}});
    scene.files.AddPaths(
        {card.Root() + "/img.JPG", card.Root() + "/a.txt", card.Root() + "/b.txt"});
    // img.JPG changes only its case, while a.txt and b.txt trade names, so undo finds each old
    // name of the pair held by the other file.
    const RenameRecord record = scene.Run("Img\nb\na");
    ASSERT_EQ(scene.platform.alerts.size(), 1u);
    // Undo proves nothing unless the batch really ran, so the test stops here otherwise.
    ASSERT_EQ(scene.platform.alerts[0].text, kAllDone);
    // Cleared so that the one alert expected below can only be the undo's.
    scene.platform.alerts.clear();

    ShownUndoRenames(scene.files, record, scene.platform);

    scene.ExpectOneAlert(AlertKind::Information, "All files have their old names again.", 96, 60);
    // After a swap both names exist either way; it is the contents, each file's own first name,
    // that show the files went back.
    EXPECT_EQ(TreeOf(card.Root()),
              (Tree{{"img.JPG", "img.JPG"}, {"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
}

// exfat-fuse numbers files per lookup: once the system forgets them, each has a new number.
TEST(BatchEntries, OnAnExfatCardUndoFindsTheFilesAfterTheSystemForgetsThem) {
    REQUIRE_EXFAT_IMAGE();
    const ExfatImage card;
    ASSERT_TRUE(card.Mounted());
    BatchScene scene;
    Build(card.Root(), {{"D"}, {"img.JPG", "a.txt", "b.txt", "D/f.txt"}, {}, {}});
    scene.files.AddPaths({card.Root() + "/img.JPG", card.Root() + "/a.txt", card.Root() + "/b.txt",
                          card.Root() + "/D"});
    // Mixes a case-only rename, a chain in which a.txt becomes b.txt and b.txt becomes c.txt, and
    // a folder with a file inside, so that undo has to find each kind again.
    const RenameRecord record = scene.Run("Img\nb\nc\nE");
    ASSERT_EQ(scene.platform.alerts.size(), 1u);
    ASSERT_EQ(scene.platform.alerts[0].text, kAllDone);
    scene.platform.alerts.clear();
    const std::optional<FileIdentity> before = IdentifyFile(card.Root() + "/c.txt");

    // On Linux, writing 2 asks the kernel to drop its cached directory entries and inodes, which
    // takes root's rights. The temporary stream closes at the end of the statement, so the request
    // is made before the next lookup.
    std::ofstream("/proc/sys/vm/drop_caches") << "2";
    const std::optional<FileIdentity> after = IdentifyFile(card.Root() + "/c.txt");
    ASSERT_TRUE(before && after);
    // A failed write above raises no error; it shows here, as the number would then be unchanged
    // and the test would prove nothing about forgotten files.
    ASSERT_NE(after->inode, before->inode) << "the system still knows the files";
    ShownUndoRenames(scene.files, record, scene.platform);

    scene.ExpectOneAlert(AlertKind::Information, "All files have their old names again.", 96, 60);
    // D/f.txt was not listed itself; it comes back with its folder when E is named D again.
    EXPECT_EQ(TreeOf(card.Root()), (Tree{{"img.JPG", "img.JPG"},
                                         {"a.txt", "a.txt"},
                                         {"b.txt", "b.txt"},
                                         {"D", "<folder>"},
                                         {"D/f.txt", "D/f.txt"}}));
}

}  // namespace
}  // namespace morvane

#endif
