#include "core/Companions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/BatchChecks.h"
#include "core/FolderFiles.h"
#include "core/TextRoutines.h"

namespace morvane {
namespace {

// What an extension tells of a file: what it can own, and what it can follow.
enum Kind : std::uint16_t {
    kVideo = 1 << 0,
    kPhoto = 1 << 1,
    kJpegOrHeic = 1 << 2,  // pairs with a RAW
    kRaw = 1 << 3,
    kAudio = 1 << 4,
    kSubtitle = 1 << 5,
    kNameSidecar = 1 << 6,  // of a photo or video, after its stem or its whole name
    kStemSidecar = 1 << 7,  // of a photo or video, after its stem
    kVideoInfo = 1 << 8,
    kAudioSidecar = 1 << 9,
};

// The longest extension below, dot excluded.
constexpr std::size_t kLongestExtension = 4;

std::uint16_t KindOfLowered(std::string_view extension) {
    static const std::unordered_map<std::string_view, std::uint16_t> kinds = [] {
        std::unordered_map<std::string_view, std::uint16_t> table;
        const auto add = [&table](std::uint16_t kind, std::initializer_list<std::string_view> all) {
            for (const std::string_view extension : all) table[extension] = kind;
        };
        add(kVideo, {"mkv", "mp4", "m4v", "avi", "mov", "wmv", "webm", "mpg", "mpeg", "ts", "m2ts",
                     "mts", "flv", "ogv", "3gp", "vob", "divx", "rmvb", "asf"});
        add(kPhoto, {"png", "tif", "tiff", "webp", "gif", "bmp", "avif", "jxl"});
        add(kPhoto | kJpegOrHeic, {"jpg", "jpeg", "heic", "heif"});
        add(kPhoto | kRaw, {"cr2", "cr3", "nef", "arw", "dng", "raf", "orf", "rw2", "pef", "srw"});
        add(kAudio, {"mp3", "flac", "m4a", "m4b", "ogg", "opus", "wav", "wma", "aac", "ape", "wv",
                     "aiff", "aif", "tta", "mka", "dsf"});
        add(kSubtitle, {"srt", "ass", "ssa", "sub", "idx", "vtt", "sup"});
        add(kNameSidecar, {"xmp", "pp3"});
        add(kStemSidecar, {"thm", "aae"});
        add(kVideoInfo, {"nfo"});
        add(kAudioSidecar, {"lrc", "cue"});
        return table;
    }();
    const auto found = kinds.find(extension);
    return found == kinds.end() ? 0 : found->second;
}

char Lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The kind of an extension, dot included, whatever its case.
std::uint16_t KindOf(std::string_view extension) {
    if (extension.size() < 2 || extension.size() > kLongestExtension + 1) return 0;
    std::array<char, kLongestExtension> lowered{};
    for (std::size_t i = 1; i < extension.size(); ++i) lowered[i - 1] = Lowered(extension[i]);
    return KindOfLowered(std::string_view(lowered.data(), extension.size() - 1));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lowered(x) == Lowered(y);
           });
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A language or flag tag: "en", "eng", "forced", "pt-BR", "es-419", "zh_Hans": letters, then any
// parts of letters and digits after "-" or "_".
bool IsTag(std::string_view tag) {
    const std::size_t letters = std::find_if_not(tag.begin(), tag.end(), IsLetter) - tag.begin();
    if (letters == 0) return false;
    std::string_view parts = tag.substr(letters);
    while (!parts.empty()) {
        if (parts.front() != '-' && parts.front() != '_') return false;
        parts.remove_prefix(1);
        const std::size_t part =
            std::find_if_not(parts.begin(), parts.end(),
                             [](char c) { return IsLetter(c) || IsDigit(c); }) -
            parts.begin();
        if (part == 0) return false;
        parts.remove_prefix(part);
    }
    return true;
}

// Whether text is a run of tags, each after its dot: "", ".en", ".eng.forced".
bool AreTags(std::string_view text) {
    while (!text.empty()) {
        if (text.front() != '.') return false;
        text.remove_prefix(1);
        const std::size_t end = std::min(text.find('.'), text.size());
        if (!IsTag(text.substr(0, end))) return false;
        text.remove_prefix(end);
    }
    return true;
}

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Texts looked up by value, several entries per text allowed: a drop of a hundred thousand files
// looks up several texts for each name, and a node per entry would cost more than the rest of
// the grouping. Each slot holds the upper half of its text's hash above its entry plus one, 0
// where free; the table is at most half full.
class TextTable {
public:
    explicit TextTable(std::size_t room) {
        std::size_t size = 16;
        while (size < 2 * room) size *= 2;
        slots_.assign(size, 0);
        texts_.reserve(room);
    }

    void Add(std::string_view text) {
        const std::uint64_t hash = std::hash<std::string_view>()(text);
        std::size_t slot = hash & (slots_.size() - 1);
        while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
        texts_.push_back(text);
        slots_[slot] = (hash >> 32 << 32) | texts_.size();
    }

    // Calls take(entry) for each entry added with this text, in no particular order.
    template <typename Take>
    void ForEach(std::string_view text, Take take) const {
        const std::uint64_t hash = std::hash<std::string_view>()(text);
        for (std::size_t slot = hash & (slots_.size() - 1); slots_[slot] != 0;
             slot = (slot + 1) & (slots_.size() - 1)) {
            const std::size_t entry = (slots_[slot] & 0xFFFFFFFF) - 1;
            if (slots_[slot] >> 32 == hash >> 32 && texts_[entry] == text) take(entry);
        }
    }

private:
    std::vector<std::uint64_t> slots_;
    std::vector<std::string_view> texts_;
};

// The kinds that own companions, and those that follow a file.
constexpr std::uint16_t kOwners = kVideo | kPhoto | kAudio;
constexpr std::uint16_t kFollowers =
    kSubtitle | kNameSidecar | kStemSidecar | kVideoInfo | kAudioSidecar | kRaw | kJpegOrHeic;

// The listed files of one folder: their names and their indices among the listed paths.
struct ListedNames {
    std::vector<std::string_view> names;
    std::vector<std::size_t> listed;
};

// One folder's names, and which of them the listed paths name.
class FolderGroups {
public:
    FolderGroups(const std::vector<std::string>& names, const ListedNames& listedNames)
        : names_(names), listed_(names.size(), kNone), owner_(names.size(), kNone) {
        stems_.reserve(names.size());
        kinds_.reserve(names.size());
        for (const std::string& name : names) {
            const std::size_t dot = name.rfind('.');
            stems_.push_back(dot == std::string::npos ? name
                                                      : std::string_view(name).substr(0, dot));
            kinds_.push_back(KindOf(std::string_view(name).substr(stems_.back().size())));
        }
        TextTable listedTable(listedNames.names.size());
        for (const std::string_view name : listedNames.names) listedTable.Add(name);
        std::size_t owners = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (kinds_[i] & kOwners) ++owners;
            if (!(kinds_[i] & (kOwners | kFollowers))) continue;
            listedTable.ForEach(names[i], [&](std::size_t entry) {
                listed_[i] = std::min(listed_[i], listedNames.listed[entry]);
            });
        }
        ownerStems_.emplace(owners);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!(kinds_[i] & kOwners)) continue;
            ownerStems_->Add(stems_[i]);
            ownerOf_.push_back(i);
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            if (kinds_[i] & kFollowers) owner_[i] = FindOwner(i);
    }

    // Calls take(rowFile, name, listed, suffix) for each name whose file is listed and that
    // follows another listed file's row, rowFile being that file's listed index and listed the
    // name's own, or kNone.
    template <typename Take>
    void ForEachCompanion(Take take) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (owner_[i] == kNone) continue;
            std::size_t root = owner_[i];
            // Ends: only a RAW and its JPEG or HEIC follow one another, and only the one listed
            // later follows.
            while (owner_[root] != kNone) root = owner_[root];
            if (listed_[root] == kNone) continue;
            take(listed_[root], names_[i], listed_[i],
                 std::string_view(names_[i]).substr(stems_[root].size()));
        }
    }

private:
    // Whether a listed RAW, JPEG or HEIC comes before the other of its pair.
    bool ListedBefore(std::size_t file, std::size_t other) const {
        return listed_[file] != kNone &&
               (listed_[other] == kNone || listed_[file] < listed_[other]);
    }

    // Whether name c, its tail after file's stem, follows file.
    bool Follows(std::size_t c, std::string_view tail, std::size_t file) const {
        const std::string_view fileExtension =
            std::string_view(names_[file]).substr(stems_[file].size());
        const std::uint16_t fileKind = kinds_[file];
        const std::uint16_t kind = kinds_[c];
        const std::size_t extension = names_[c].size() - stems_[c].size();
        const std::string_view middle = tail.substr(0, tail.size() - extension);
        if (kind & kSubtitle) return (fileKind & kVideo) && AreTags(middle);
        if (kind & kNameSidecar)
            return (fileKind & (kPhoto | kVideo)) &&
                   (middle.empty() || SameIgnoringCase(middle, fileExtension));
        if (!middle.empty()) return false;
        if (kind & kStemSidecar) return fileKind & (kPhoto | kVideo);
        if (kind & kVideoInfo) return fileKind & kVideo;
        if (kind & kAudioSidecar) return fileKind & kAudio;
        const bool pair = ((kind & kRaw) && (fileKind & kJpegOrHeic)) ||
                          ((kind & kJpegOrHeic) && (fileKind & kRaw));
        return pair && ListedBefore(file, c);
    }

    // The file name c follows: of the longest stem it starts with, a listed file before an
    // unlisted one, the first listed first, else the least name.
    std::size_t FindOwner(std::size_t c) const {
        const std::string_view name = names_[c];
        for (std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0;
             dot = name.rfind('.', dot - 1)) {
            std::size_t best = kNone;
            ownerStems_->ForEach(name.substr(0, dot), [&](std::size_t entry) {
                const std::size_t file = ownerOf_[entry];
                if (file == c || !Follows(c, name.substr(dot), file)) return;
                if (best == kNone || Preferred(file, best)) best = file;
            });
            if (best != kNone) return best;
        }
        return kNone;
    }

    bool Preferred(std::size_t file, std::size_t other) const {
        if (listed_[file] != listed_[other]) return listed_[file] < listed_[other];  // kNone last
        return names_[file] < names_[other];
    }

    const std::vector<std::string>& names_;
    std::vector<std::string_view> stems_;  // each name without its last extension
    std::vector<std::uint16_t> kinds_;     // of each name's last extension
    std::vector<std::size_t> listed_;      // the listed index naming each name, or kNone
    std::optional<TextTable> ownerStems_;  // the stems of the names that can own others
    std::vector<std::size_t> ownerOf_;     // the name of each entry of ownerStems_
    std::vector<std::size_t> owner_;       // the file each name follows, or kNone
};

struct FoundCompanion {
    std::size_t rowFile;
    Companion companion;
};

}  // namespace

std::vector<FolderFileNames> ReadCompanionFolders(const std::vector<std::string>& paths) {
    std::vector<FolderFileNames> folders;
    std::unordered_map<std::string_view, std::size_t> seen;
    for (const std::string& path : paths) {
        const std::string_view folder = FolderPart(path);
        if (!seen.try_emplace(folder, folders.size()).second) continue;
        FolderFileNames read{std::string(folder), {}};
        if (std::optional<std::vector<FolderFile>> files = ReadFolderFiles(read.folder)) {
            read.names.reserve(files->size());
            for (FolderFile& file : *files) read.names.push_back(std::move(file.name));
        }
        folders.push_back(std::move(read));
    }
    return folders;
}

std::vector<CompanionRow> GroupCompanions(const std::vector<std::string>& listed,
                                          const std::vector<FolderFileNames>& folders) {
    std::unordered_map<std::string_view, ListedNames> listedIn;
    std::string_view lastFolder;
    ListedNames* inLastFolder = nullptr;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // A drop's files mostly share their folder.
        const std::string_view folder = FolderPart(listed[i]);
        if (inLastFolder == nullptr || folder != lastFolder) {
            lastFolder = folder;
            inLastFolder = &listedIn[folder];
        }
        inLastFolder->names.push_back(FileNamePart(listed[i]));
        inLastFolder->listed.push_back(i);
    }

    std::vector<bool> follows(listed.size(), false);
    std::vector<FoundCompanion> found;
    for (const FolderFileNames& folder : folders) {
        const auto names = listedIn.find(folder.folder);
        if (names == listedIn.end()) continue;
        const FolderGroups groups(folder.names, names->second);
        groups.ForEachCompanion([&](std::size_t rowFile, std::string_view name,
                                    std::size_t listedAs, std::string_view suffix) {
            std::string path;
            if (listedAs != kNone) {
                follows[listedAs] = true;
                path = listed[listedAs];
            } else {
                path.append(folder.folder).append(1, kPathSeparator).append(name);
            }
            found.push_back({rowFile, {std::move(path), std::string(suffix), listedAs != kNone}});
        });
    }

    std::vector<CompanionRow> rows;
    rows.reserve(listed.size());
    std::vector<std::size_t> rowOf(listed.size(), kNone);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (follows[i]) continue;
        rowOf[i] = rows.size();
        rows.push_back({i, listed[i], {}});
    }
    for (FoundCompanion& each : found)
        rows[rowOf[each.rowFile]].companions.push_back(std::move(each.companion));
    for (CompanionRow& row : rows) {
        std::sort(row.companions.begin(), row.companions.end(),
                  [](const Companion& a, const Companion& b) { return a.suffix < b.suffix; });
    }
    return rows;
}

std::vector<CompanionRow> UngroupedRows(const std::vector<std::string>& listed) {
    std::vector<CompanionRow> rows;
    rows.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) rows.push_back({i, listed[i], {}});
    return rows;
}

std::size_t CompanionCount(const std::vector<CompanionRow>& rows) {
    std::size_t count = 0;
    for (const CompanionRow& row : rows) count += row.companions.size();
    return count;
}

std::vector<Move> RowMoves(const std::string& path, const std::vector<Companion>& companions,
                           const std::string& title) {
    std::vector<Move> moves;
    moves.reserve(1 + companions.size());
    moves.push_back({path, RenamedPath(path, title)});
    for (const Companion& companion : companions) {
        moves.push_back(
            {companion.path, CompanionTarget(FolderPart(companion.path), title, companion.suffix)});
    }
    return moves;
}

std::string CompanionTarget(std::string_view folder, std::string_view title,
                            std::string_view suffix) {
    std::string to(folder);
    to.append(1, kPathSeparator).append(title).append(suffix);
    return to;
}

}  // namespace morvane
