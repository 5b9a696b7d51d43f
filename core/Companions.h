#pragma once
// Files that travel with another: the subtitles of a video, the sidecars of a photo, the RAW
// beside its JPEG. A companion belongs to its file's row and takes the row's title with its own
// suffix kept, so one title renames the whole group.
//
// Which file owns a name, in one folder:
// - A name is a companion of a file whose stem (its name without the last extension) it starts
//   with, followed by a suffix of the kinds below. Extensions compare case-insensitively; stems
//   compare exactly.
//     subtitles .srt .ass .ssa .sub .idx .vtt .sup of a video, after any tags (".en.srt",
//       ".eng.forced.srt", ".pt-BR.srt"): a tag is ASCII letters, then any "-" or "_" parts of
//       letters and digits, so "s01e01" and "720p" are never tags;
//     .xmp and .pp3 of a photo or video, as "name.xmp" or "name.ext.xmp";
//     .thm and .aae of a photo or video;
//     .nfo of a video; .lrc and .cue of an audio file;
//     a RAW (.cr2 .cr3 .nef .arw .dng .raf .orf .rw2 .pef .srw) and a JPEG or HEIC of one stem:
//       the one listed first is the row, the other follows it.
// - The longest stem owns a name: "show.s01e01.720p.en.srt" is the subtitle of
//   "show.s01e01.720p.mkv", whatever "show.mkv" beside it.
// - Among files of that one stem, a listed file before an unlisted one, and the first listed
//   first: with "a.mkv" and "a.mp4" both listed, "a.srt" follows "a.mkv"'s row when that row
//   comes first.
// - A companion owned by a file that is not listed stays where it is; if it is listed itself it
//   is a row of its own.
// - A listed companion of a listed file leaves the rows and joins its file's row.
// - A companion's companion follows the same row: "IMG.CR2.xmp" follows "IMG.CR2", which follows
//   "IMG.JPG".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The names of the files (not the folders) one folder holds; the folder spelt as FolderPart
// gives it for the paths in it.
struct FolderFileNames {
    std::string folder;
    std::vector<std::string> names;
};

// The folders of these paths, each once, with the names of the files each holds. A folder that
// cannot be read holds nothing: its listed files are rows without companions.
std::vector<FolderFileNames> ReadCompanionFolders(const std::vector<std::string>& paths);

struct Companion {
    std::string path;
    std::string suffix;   // what follows the row's stem in its name, kept after a new title
    bool listed = false;  // listed itself (dropped), not merely lying beside its file
    bool operator==(const Companion&) const = default;
};

struct CompanionRow {
    std::size_t listed = 0;             // index of the row's file among the listed paths
    std::string path;                   // that file's path
    std::vector<Companion> companions;  // by suffix, byte order
    bool operator==(const CompanionRow&) const = default;
};

// The rows of these listed paths (in their order), each with its companions, listed or lying
// beside it in the folders given. A listed path that is a companion of another row is in no row
// of its own.
std::vector<CompanionRow> GroupCompanions(const std::vector<std::string>& listed,
                                          const std::vector<FolderFileNames>& folders);

// One listed row per path, none with companions: the grouping turned off.
std::vector<CompanionRow> UngroupedRows(const std::vector<std::string>& listed);

// How many companions these rows carry.
std::size_t CompanionCount(const std::vector<CompanionRow>& rows);

struct Move {
    std::string from;
    std::string to;
    bool operator==(const Move&) const = default;
};

// A companion's new path in its folder under the row's title: the title, then the suffix it keeps.
std::string CompanionTarget(std::string_view folder, std::string_view title,
                            std::string_view suffix);

// The renames that give a row this title: its file at path first, keeping its extension as the
// batch does, then each companion, keeping its suffix ("Pilot.mkv", "Pilot.en.srt",
// "Pilot.JPG.xmp").
std::vector<Move> RowMoves(const std::string& path, const std::vector<Companion>& companions,
                           const std::string& title);

}  // namespace morvane
