/*
 * Checks which listed files become rows, which files join them as companions, and what names a
 * rename then gives both. The table cases go through Grouped, which places bare names in a folder
 * that exists only as text, passes them to GroupCompanions and lets Shown write the rows as short
 * lines to compare. Two tests use a temporary folder instead, to cover reading the names from disk
 * with ReadCompanionFolders. Rows made by the same grouping then go on to RowMoves and to the
 * texts shown for a row.
 */
#include "core/Companions.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "core/CompanionTexts.h"
#include "core/FolderFiles.h"
#include "core/TextRoutines.h"
#include "tests/core/TempFolder.h"

namespace morvane {
namespace {

using Names = std::vector<std::string>;

// Nothing is read from this folder. GroupCompanions works on the names handed to it, so the cases
// need no files on disk.
const std::string kFolder = "/media";

std::string InFolder(const std::string& name) {
    return kFolder + kPathSeparator + name;
}

// Keeps the order, because the order of the listed paths decides the order of the rows and which
// of two rival files is served first.
Names AllInFolder(const Names& names) {
    Names paths;
    for (const std::string& name : names) paths.push_back(InFolder(name));
    return paths;
}

// Cuts off the extension only, so the dots inside a stem stay: "show.s01e01.720p.mkv" gives
// "show.s01e01.720p".
std::string StemOf(std::string_view name) {
    return std::string(name.substr(0, name.size() - ExtractFileExt(name).size()));
}

// Each row as "file + companion companion", by names. A companion keeps what follows its row
// file's stem.
Names Shown(const std::vector<CompanionRow>& rows) {
    Names shown;
    for (const CompanionRow& row : rows) {
        std::string text = FileNamePart(row.path).data();
        if (!row.companions.empty()) text += " +";
        for (const Companion& companion : row.companions) {
            const std::string name(FileNamePart(companion.path));
            text += " " + name;
            // Stem and suffix must add up to the companion's name, as a rename later puts a title
            // in place of that stem. For row "IMG.CR2" and companion "IMG.JPG.xmp" that is "IMG"
            // and ".JPG.xmp". The check sits here so that each grouping shown is tested for it as
            // well. It is an EXPECT because a gtest ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_EQ(StemOf(FileNamePart(row.path)) + companion.suffix, name);
        }
        shown.push_back(text);
    }
    return shown;
}

// inFolder is what the folder holds and listed is what the user added. A companion may come from
// either, while a row comes only from listed.
Names Grouped(const Names& inFolder, const Names& listed) {
    return Shown(GroupCompanions(AllInFolder(listed), {{kFolder, inFolder}}));
}

// The expected rows stand in the order of their listed files. The companions within a row are
// sorted by name, whatever their order in the folder.
struct GroupingCase {
    const char* what;
    Names inFolder;
    Names listed;
    Names rows;
};

TEST(Companions, EachKindFollowsItsOwnKindOfFile) {
    // Some names are there to be left out: "w.jpg.xmp" carries the whole name of another file than
    // "w.png", "B.srt" differs from "b.mkv" in the case of its stem, and "c.MOV.thm" follows a
    // whole name where only the stem will do. The last case shows that a language tag is accepted
    // for subtitles but not for nfo, xmp or lrc.
    const std::vector<GroupingCase> cases = {
        {"subtitles of a video, bare and tagged",
         {"a.mkv", "a.srt", "a.en.srt", "a.eng.forced.srt", "a.pt-BR.srt", "a.es-419.srt"},
         {"a.mkv"},
         {"a.mkv + a.en.srt a.eng.forced.srt a.es-419.srt a.pt-BR.srt a.srt"}},
        {"every subtitle format",
         {"v.mp4", "v.ass", "v.ssa", "v.sub", "v.idx", "v.vtt", "v.sup"},
         {"v.mp4"},
         {"v.mp4 + v.ass v.idx v.ssa v.sub v.sup v.vtt"}},
        {"subtitles follow no photo or track",
         {"p.jpg", "p.srt", "t.mp3", "t.srt"},
         {"p.jpg", "t.mp3"},
         {"p.jpg", "t.mp3"}},
        {"extensions in any case, stems exactly",
         {"A.MKV", "A.EN.SRT", "A.Srt", "b.mkv", "B.srt"},
         {"A.MKV", "b.mkv"},
         {"A.MKV + A.EN.SRT A.Srt", "b.mkv"}},
        {"xmp after the stem or the whole name, of a photo or video",
         {"p.jpg", "p.xmp", "q.JPG", "q.JPG.xmp", "v.mp4", "v.mp4.XMP", "w.png", "w.jpg.xmp"},
         {"p.jpg", "q.JPG", "v.mp4", "w.png"},
         {"p.jpg + p.xmp", "q.JPG + q.JPG.xmp", "v.mp4 + v.mp4.XMP", "w.png"}},
        {"pp3 as xmp; thm and aae after the stem only",
         {"r.tif", "r.pp3", "r.tif.pp3", "c.MOV", "c.THM", "c.MOV.thm", "i.HEIC", "i.AAE"},
         {"r.tif", "c.MOV", "i.HEIC"},
         {"r.tif + r.pp3 r.tif.pp3", "c.MOV + c.THM", "i.HEIC + i.AAE"}},
        {"photo sidecars follow no track", {"s.mp3", "s.xmp", "s.thm"}, {"s.mp3"}, {"s.mp3"}},
        {"nfo of a video only",
         {"m.mkv", "m.nfo", "t.flac", "t.nfo"},
         {"m.mkv", "t.flac"},
         {"m.mkv + m.nfo", "t.flac"}},
        {"lrc and cue of audio only",
         {"t.mp3", "t.lrc", "cd.flac", "cd.cue", "v.mkv", "v.cue", "v.lrc"},
         {"t.mp3", "cd.flac", "v.mkv"},
         {"t.mp3 + t.lrc", "cd.flac + cd.cue", "v.mkv"}},
        {"tags sit between stem and extension only",
         {"a.mkv", "a.en.nfo", "a.en.xmp", "a.en.lrc"},
         {"a.mkv"},
         {"a.mkv"}},
    };
    for (const GroupingCase& c : cases) EXPECT_EQ(Grouped(c.inFolder, c.listed), c.rows) << c.what;
}

TEST(Companions, ARawAndItsJpegOrHeicFollowTheOneListedFirst) {
    // The pairing works both ways, so the list order decides. With "IMG.CR2" listed before
    // "IMG.JPG" the RAW is the row and the JPEG its companion, although it was listed too.
    // Sidecars named after either of them then go to that one row. A PNG pairs with no RAW, and
    // two RAW files do not pair with each other, so each of these stays a row.
    const std::vector<GroupingCase> cases = {
        {"the JPEG listed", {"IMG.JPG", "IMG.CR2"}, {"IMG.JPG"}, {"IMG.JPG + IMG.CR2"}},
        {"the RAW listed", {"IMG.JPG", "IMG.CR2"}, {"IMG.CR2"}, {"IMG.CR2 + IMG.JPG"}},
        {"both, the RAW first",
         {"IMG.JPG", "IMG.CR2"},
         {"IMG.CR2", "IMG.JPG"},
         {"IMG.CR2 + IMG.JPG"}},
        {"both, the JPEG first",
         {"IMG.JPG", "IMG.CR2"},
         {"IMG.JPG", "IMG.CR2"},
         {"IMG.JPG + IMG.CR2"}},
        {"every RAW beside a HEIC or JPEG",
         {"a.heic", "a.cr3", "b.jpeg", "b.nef", "c.heif", "c.arw", "d.jpg", "d.dng", "e.jpg",
          "e.raf", "f.jpg", "f.orf", "g.jpg", "g.rw2", "h.jpg", "h.pef", "i.jpg", "i.srw"},
         {"a.heic", "b.jpeg", "c.heif", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg", "i.jpg"},
         {"a.heic + a.cr3", "b.jpeg + b.nef", "c.heif + c.arw", "d.jpg + d.dng", "e.jpg + e.raf",
          "f.jpg + f.orf", "g.jpg + g.rw2", "h.jpg + h.pef", "i.jpg + i.srw"}},
        {"sidecars of either follow the same row",
         {"IMG.JPG", "IMG.CR2", "IMG.CR2.xmp", "IMG.xmp", "IMG.JPG.xmp"},
         {"IMG.CR2"},
         {"IMG.CR2 + IMG.CR2.xmp IMG.JPG IMG.JPG.xmp IMG.xmp"}},
        {"no pair with another kind of picture or another RAW",
         {"p.png", "p.nef", "r.cr2", "r.dng"},
         {"p.png", "p.nef", "r.cr2", "r.dng"},
         {"p.png", "p.nef", "r.cr2", "r.dng"}},
        {"neither listed: nothing follows",
         {"IMG.JPG", "IMG.CR2", "IMG.xmp"},
         {"IMG.xmp"},
         {"IMG.xmp"}},
    };
    for (const GroupingCase& c : cases) EXPECT_EQ(Grouped(c.inFolder, c.listed), c.rows) << c.what;
}

TEST(Companions, TheHardCases) {
    // The third episode has a subtitle but no video, so it must turn up in no row.
    const Names season = {"show.s01e01.720p.mkv",    "show.s01e01.720p.en.srt",
                          "show.s01e01.720p.srt",    "show.s01e02.720p.mkv",
                          "show.s01e02.720p.de.srt", "show.s01e03.720p.en.srt"};
    // "a.en.srt" could be a tagged subtitle of "a.mkv" or a bare one of "a.en.mkv". The longer
    // stem wins, even if "a.en.mkv" is not listed; the subtitle then joins no row and is not given
    // to "a.mkv" instead. Between videos of equal stems the first listed one takes the subtitle.
    // The file ".mkv" has an empty stem and owns nothing, or else it would claim ".srt".
    const std::vector<GroupingCase> cases = {
        {"dotted stems keep their dots; tags follow them",
         season,
         {"show.s01e01.720p.mkv", "show.s01e02.720p.mkv"},
         {"show.s01e01.720p.mkv + show.s01e01.720p.en.srt show.s01e01.720p.srt",
          "show.s01e02.720p.mkv + show.s01e02.720p.de.srt"}},
        {"episode and quality marks are no tags",
         {"show.mkv", "show.s01e01.srt", "show.720p.srt", "show.en.2.srt", "show.en-.srt"},
         {"show.mkv"},
         {"show.mkv"}},
        {"the longest stem owns a name",
         {"a.mkv", "a.en.mkv", "a.en.srt"},
         {"a.mkv", "a.en.mkv"},
         {"a.mkv", "a.en.mkv + a.en.srt"}},
        {"a companion of an unlisted file stays where it is",
         {"a.mkv", "a.en.mkv", "a.en.srt", "a.srt"},
         {"a.mkv"},
         {"a.mkv + a.srt"}},
        {"a listed companion of an unlisted file is a row of its own",
         {"v.mkv", "v.srt"},
         {"v.srt"},
         {"v.srt"}},
        {"two videos of one stem: the first listed takes the subtitle",
         {"a.mkv", "a.mp4", "a.srt"},
         {"a.mp4", "a.mkv"},
         {"a.mp4 + a.srt", "a.mkv"}},
        {"two videos of one stem: a listed one before an unlisted one",
         {"a.mkv", "a.mp4", "a.srt"},
         {"a.mp4"},
         {"a.mp4 + a.srt"}},
        {"listed companions leave the rows and join their files'",
         {"a.mkv", "a.srt", "b.mkv", "b.srt", "b.en.srt"},
         {"a.srt", "b.en.srt", "b.mkv", "a.mkv", "b.srt"},
         {"b.mkv + b.en.srt b.srt", "a.mkv + a.srt"}},
        {"a name of no stem owns nothing",
         {".mkv", ".srt", ".x.mkv", ".x.srt"},
         {".mkv", ".x.mkv"},
         {".mkv", ".x.mkv + .x.srt"}},
        {"a listed file the folder does not hold owns nothing", {"a.srt"}, {"a.mkv"}, {"a.mkv"}},
    };
    for (const GroupingCase& c : cases) EXPECT_EQ(Grouped(c.inFolder, c.listed), c.rows) << c.what;
}

TEST(Companions, RowsNameTheirListedFiles) {
    // The subtitle is listed first, before its own video, so the rows' positions and the positions
    // in the list differ.
    const std::vector<CompanionRow> rows = GroupCompanions(
        AllInFolder({"a.srt", "b.mkv", "a.mkv"}), {{kFolder, {"a.mkv", "a.srt", "b.mkv"}}});
    ASSERT_EQ(rows.size(), 2u);
    // listed is the index in the paths handed in, not the number of the row. "a.srt" at index 0
    // has left the rows, so row 0 points to index 1 and row 1 to index 2.
    EXPECT_EQ(rows[0].listed, 1u);
    EXPECT_EQ(rows[1].listed, 2u);
    // The listed companion keeps the path as listed, and is marked as listed.
    EXPECT_EQ(rows[1].companions, (std::vector<Companion>{{InFolder("a.srt"), ".srt", true}}));
}

TEST(Companions, OnlyTheFileSOwnFolderCounts) {
    const std::string other = "/other";
    // Each video has a subtitle of its stem, but in the other's folder. Matching by name alone
    // would pair them crosswise.
    const Names listed = {InFolder("a.mkv"), other + kPathSeparator + "b.mkv"};
    const std::vector<FolderFileNames> folders = {{kFolder, {"a.mkv", "b.srt"}},
                                                  {other, {"a.srt", "b.mkv"}}};
    EXPECT_EQ(Shown(GroupCompanions(listed, folders)), (Names{"a.mkv", "b.mkv"}));
    // A folder not read gives its files no companions.
    EXPECT_EQ(Shown(GroupCompanions(listed, {})), (Names{"a.mkv", "b.mkv"}));
}

TEST(Companions, FolderOnDiskGroupsItsFilesButNotItsFolders) {
    TempFolder temp;
    const std::string episode = temp.CreateFile("e01.mkv", "v");
    temp.CreateFile("e01.en.srt", "s");
    temp.CreateFolder("e01.de.srt");  // a folder, whatever its name
    temp.CreateFolder("season");
    // CreateFile takes a path below the temporary folder, so the separator must be the platform's
    // own.
    const std::string inner =
        temp.CreateFile("season" + std::string(1, kPathSeparator) + "e02.mkv", "v");
    temp.CreateFile("season" + std::string(1, kPathSeparator) + "e02.nfo", "n");
    const Names listed = {episode, inner};
    // The two listed files lie in different folders, and both folders have to be read for each to
    // find its companion.
    const std::vector<CompanionRow> rows = GroupCompanions(listed, ReadCompanionFolders(listed));
    EXPECT_EQ(Shown(rows), (Names{"e01.mkv + e01.en.srt", "e02.mkv + e02.nfo"}));
    // A companion that was only found on disk still carries its full path, which a rename needs.
    EXPECT_EQ(rows[0].companions[0].path, temp.PathOf("e01.en.srt"));
}

TEST(Companions, AFoldersListedFilesFoldTheirCompanionsIntoRows) {
    TempFolder temp;
    for (int episode = 1; episode <= 3; ++episode) {
        const std::string stem = "show.s01e0" + std::to_string(episode) + ".720p";
        // Three files for each of three episodes, nine in all.
        for (const char* suffix : {".mkv", ".en.srt", ".de.srt"})
            temp.CreateFile(stem + suffix, "x");
    }
    // The result is optional, so the ASSERT has to come before the dereferences that follow.
    const std::optional<Names> inside = FilesInside(temp.Root(), std::locale::classic());
    ASSERT_TRUE(inside);
    ASSERT_EQ(inside->size(), 9u);
    // All nine files are listed here, as when a whole folder is added. The six subtitles leave the
    // rows and three rows remain.
    EXPECT_EQ(Shown(GroupCompanions(*inside, ReadCompanionFolders(*inside))),
              (Names{"show.s01e01.720p.mkv + show.s01e01.720p.de.srt show.s01e01.720p.en.srt",
                     "show.s01e02.720p.mkv + show.s01e02.720p.de.srt show.s01e02.720p.en.srt",
                     "show.s01e03.720p.mkv + show.s01e03.720p.de.srt show.s01e03.720p.en.srt"}));
}

TEST(Companions, UngroupedEveryFileIsARow) {
    const Names listed = AllInFolder({"a.mkv", "a.srt"});
    EXPECT_EQ(Shown(UngroupedRows(listed)), (Names{"a.mkv", "a.srt"}));
    // Without grouping, the index of a row and the index of its listed file are the same.
    EXPECT_EQ(UngroupedRows(listed)[1].listed, 1u);
}

TEST(Companions, CountedOverAllRows) {
    const std::vector<CompanionRow> rows = GroupCompanions(
        AllInFolder({"a.mkv", "b.JPG"}),
        {{kFolder, {"a.mkv", "a.en.srt", "a.de.srt", "b.JPG", "b.CR2", "b.CR2.xmp"}}});
    // The two subtitles, the RAW and the RAW's xmp. The files that stand as rows themselves are
    // not counted.
    EXPECT_EQ(CompanionCount(rows), 4u);
}

std::string NameOf(const std::string& path) {
    return std::string(FileNamePart(path));
}

TEST(Companions, RowMovesGiveEachCompanionTheTitleWithItsSuffix) {
    // "notes" has neither an extension nor companions, which makes it the plainest row a title can
    // be given to.
    const std::vector<CompanionRow> rows = GroupCompanions(
        AllInFolder({"show.s01e01.720p.mkv", "IMG_0001.JPG", "notes"}),
        {{kFolder,
          {"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt", "show.s01e01.720p.de.srt",
           "IMG_0001.JPG", "IMG_0001.CR2", "IMG_0001.JPG.xmp", "notes"}}});
    ASSERT_EQ(rows.size(), 3u);
    // Writes each move as "old > new" by names, and checks on the way that no move leaves its
    // folder, which the names alone would not show.
    const auto names = [](const std::vector<Move>& moves) {
        Names shown;
        for (const Move& move : moves) {
            EXPECT_EQ(FolderPart(move.from), FolderPart(move.to));
            shown.push_back(NameOf(move.from) + " > " + NameOf(move.to));
        }
        return shown;
    };
    // The row's own file comes first and its companions follow in their order. The title replaces
    // the stem only, so ".de.srt" stays whole.
    EXPECT_EQ(names(RowMoves(rows[0].path, rows[0].companions, "Pilot")),
              (Names{"show.s01e01.720p.mkv > Pilot.mkv", "show.s01e01.720p.de.srt > Pilot.de.srt",
                     "show.s01e01.720p.en.srt > Pilot.en.srt"}));
    EXPECT_EQ(names(RowMoves(rows[1].path, rows[1].companions, "Harbour")),
              (Names{"IMG_0001.JPG > Harbour.JPG", "IMG_0001.CR2 > Harbour.CR2",
                     "IMG_0001.JPG.xmp > Harbour.JPG.xmp"}));
    // With no extension to keep, the new name is the bare title.
    EXPECT_EQ(names(RowMoves(rows[2].path, rows[2].companions, "Plans")), (Names{"notes > Plans"}));
    // The names above leave out the folder, so one target is compared as a full path. Index 1 is
    // the first companion.
    EXPECT_EQ(RowMoves(rows[0].path, rows[0].companions, "Pilot")[1].to, InFolder("Pilot.de.srt"));
}

TEST(CompanionTexts, RowTextAndTipNameTheCompanions) {
    const std::vector<CompanionRow> rows =
        GroupCompanions(AllInFolder({"show.s01e01.720p.mkv", "plain.mkv"}),
                        {{kFolder,
                          {"show.s01e01.720p.mkv", "show.s01e01.720p.en.srt",
                           "show.s01e01.720p.de.srt", "plain.mkv"}}});
    // The row text lists suffixes to stay short, while the tip below gives the companions' whole
    // names.
    EXPECT_EQ(CompanionRowText(NameOf(rows[0].path), rows[0].companions),
              "show.s01e01.720p.mkv  + .de.srt .en.srt");
    EXPECT_EQ(CompanionTip(rows[0].companions),
              "Renamed with this file: show.s01e01.720p.de.srt, show.s01e01.720p.en.srt");
    // Without companions the row shows the name alone, with no trailing plus sign, and the tip is
    // empty.
    EXPECT_EQ(CompanionRowText(NameOf(rows[1].path), rows[1].companions), "plain.mkv");
    EXPECT_EQ(CompanionTip(rows[1].companions), "");
}

TEST(CompanionTexts, CountsAddTheCompanionsToTheFiles) {
    struct CountsCase {
        std::size_t files, companions, titles;
        const char* text;
    };
    // Titles are weighed against files only. With 2 files, 3 companions and 3 titles one title is
    // left over, as a companion takes no title of its own. With 22 files and 20 titles two files
    // go without. The part in brackets disappears when there are no companions, and a count of 1
    // takes the singular.
    const std::vector<CountsCase> cases = {
        {22, 44, 22, "22 files (+ 44 companions), 22 titles"},
        {1, 1, 1, "1 file (+ 1 companion), 1 title"},
        {22, 44, 20, "22 files (+ 44 companions), 20 titles: 2 files have no title"},
        {2, 3, 3, "2 files (+ 3 companions), 3 titles: 1 title has no file"},
        {3, 0, 4, "3 files, 4 titles: 1 title has no file"},
        {0, 0, 0, "0 files, 0 titles"},
    };
    for (const CountsCase& c : cases)
        EXPECT_EQ(CompanionCounts(c.files, c.companions, c.titles), c.text);
}

}  // namespace
}  // namespace morvane
