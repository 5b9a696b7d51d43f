#include "core/BatchJournal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unordered_set>
#include <utility>

#include "core/BatchHistory.h"
#include "core/NativeRename.h"
#include "core/TextRoutines.h"

#ifdef _WIN32
#include <windows.h>

#include "core/WideText.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace morvane {
namespace {

constexpr std::string_view kMagic = "MORVANEJ";
// Version 2 added the plan's time, the files' birth times and their digests.
constexpr std::uint32_t kVersion = 2;
// The magic (8 bytes), the version (4) and the CRC-32 of those twelve bytes (4): 16 in all.
constexpr std::size_t kPreambleSize = kMagic.size() + 4 + 4;
// TakeLeftJournals picks journals by this prefix and the suffix below. The last batch lacks the
// prefix and a set-aside file ends differently, so neither is taken for a window's journal.
constexpr std::string_view kWindowPrefix = "window-";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kLastBatchName = "last-batch.journal";
constexpr std::string_view kSetAsideSuffix = ".set-aside";
// Bounds both the random names tried for a new journal and the numbered ones tried for a journal
// set aside.
constexpr int kNameAttempts = 100;

// A record: its payload's length (4 bytes), its type (1), the payload, and the CRC-32 of the type
// and the payload (4).
constexpr std::size_t kRecordFraming = 4 + 1 + 4;

// These values are written to the disk, so existing ones must not change. A finished journal holds
// kBegin, a kMove for each listed move, kPlanEnd and kComplete, in that order.
enum RecordType : std::uint8_t { kBegin = 1, kMove = 2, kPlanEnd = 3, kComplete = 4 };

// CRC-32 (IEEE 802.3), eight bytes a step: a plan of ten thousand moves is a megabyte.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        // 0 minus the low bit is all ones when the bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        tables[0][byte] = crc;
    }
    for (std::size_t table = 1; table < 8; ++table) {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            const std::uint32_t previous = tables[table - 1][byte];
            // Each table carries the one before it over one more zero byte: tables[k][b] is what
            // byte b contributes when k more bytes follow it in the step.
            tables[table][byte] = (previous >> 8) ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// Numbers little-endian; names as their length and their bytes.
class Encoder {
public:
    void Preamble() {
        out_.append(kMagic);
        Put32(kVersion);
        Put32(Crc32(out_));
    }
    void BeginRecord(RecordType type) {
        recordStart_ = out_.size();
        Put32(0);
        Put8(type);
    }
    void EndRecord() {
        const std::size_t payload = out_.size() - recordStart_ - 5;
        for (int i = 0; i < 4; ++i) {
            out_[recordStart_ + i] = static_cast<char>((payload >> (8 * i)) & 0xFF);
        }
        Put32(Crc32(std::string_view(out_).substr(recordStart_ + 4)));
    }
    void Put8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void Put32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) Put8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Put64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) Put8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void PutText(std::string_view text) {
        Put32(static_cast<std::uint32_t>(text.size()));
        out_.append(text);
    }
    void PutIdentity(const FileIdentity& identity) {
        // Every member goes to the journal: one added to the identity fails to build here until
        // it is written too, the decoder reads it and the journal's version is raised.
        const auto& [device, inode, kind, looks, born, birth] = identity;
        Put64(device);
        Put64(inode);
        Put8(static_cast<std::uint8_t>(kind));
        Put64(static_cast<std::uint64_t>(born));
        Put8(static_cast<std::uint8_t>(birth));
        Put8(looks ? 1 : 0);
        if (!looks) return;
        const auto& [size, modified, content] = *looks;
        Put64(size);
        Put64(static_cast<std::uint64_t>(modified));
        Put64(content);
    }
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    std::size_t recordStart_ = 0;
};

// The plan's records, one move at a time.
class PlanEncoder {
public:
    // textBytes: the names' bytes all told, so that the plan is written without regrowing.
    PlanEncoder(JournalKind kind, std::size_t moves, std::size_t textBytes, std::int64_t planned) {
        encoder_.Reserve(kPreambleSize + 80 * moves + textBytes);
        encoder_.Preamble();
        encoder_.BeginRecord(kBegin);
        encoder_.Put8(static_cast<std::uint8_t>(kind));
        encoder_.Put64(moves);
        encoder_.Put64(static_cast<std::uint64_t>(planned));
        encoder_.EndRecord();
    }
    void Add(std::string_view from, std::string_view to, std::string_view temporary,
             const FileIdentity& file) {
        encoder_.BeginRecord(kMove);
        encoder_.PutText(from);
        encoder_.PutText(to);
        encoder_.PutText(temporary);
        encoder_.PutIdentity(file);
        encoder_.EndRecord();
        ++added_;
    }
    std::string Finish() {
        encoder_.BeginRecord(kPlanEnd);
        encoder_.Put64(added_);
        encoder_.EndRecord();
        return encoder_.Take();
    }

private:
    Encoder encoder_;
    std::uint64_t added_ = 0;
};

class Decoder {
public:
    explicit Decoder(std::string_view bytes, std::uint32_t version = kVersion)
        : rest_(bytes), version_(version) {}

    // Nothing was read past the end.
    bool Intact() const { return intact_; }
    // Intact, and read to the end.
    bool Whole() const { return intact_ && rest_.empty(); }
    std::uint8_t Get8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint32_t Get32() { return static_cast<std::uint32_t>(GetNumber(4)); }
    std::uint64_t Get64() { return GetNumber(8); }
    std::string GetText() {
        const std::uint32_t size = Get32();
        return std::string(Take(size));
    }
    void SkipText() { Take(Get32()); }
    FileIdentity GetIdentity() {
        FileIdentity identity;
        identity.device = Get64();
        identity.inode = Get64();
        const std::uint8_t kind = Get8();
        if (kind > static_cast<std::uint8_t>(FileKind::Other)) intact_ = false;
        identity.kind = static_cast<FileKind>(kind);
        if (version_ >= 2) {
            identity.born = static_cast<std::int64_t>(Get64());
            const std::uint8_t birth = Get8();
            if (birth > static_cast<std::uint8_t>(BirthKnown::NoLaterThan)) intact_ = false;
            identity.birth = static_cast<BirthKnown>(birth);
        }
        const std::uint8_t hasLooks = Get8();
        if (hasLooks > 1) intact_ = false;
        if (hasLooks == 1) {
            FileLooks& looks = identity.looks.emplace();
            looks.size = Get64();
            looks.modified = static_cast<std::int64_t>(Get64());
            if (version_ >= 2) looks.content = Get64();
        }
        return identity;
    }

private:
    std::uint64_t GetNumber(std::size_t bytes) {
        const std::string_view taken = Take(bytes);
        std::uint64_t value = 0;
        // The lowest byte comes first in the file, so the loop runs from the last byte down: 01 02
        // 00 00 gives 0x0201, which is 513.
        for (std::size_t i = taken.size(); i-- > 0;) {
            value = value << 8 | static_cast<unsigned char>(taken[i]);
        }
        return value;
    }
    // A read past the end gives zeros and marks the payload malformed.
    std::string_view Take(std::size_t bytes) {
        static constexpr char kZeros[8] = {};
        if (bytes > rest_.size()) {
            intact_ = false;
            rest_ = {};
            return std::string_view(kZeros, bytes <= 8 ? bytes : 0);
        }
        const std::string_view taken = rest_.substr(0, bytes);
        rest_.remove_prefix(bytes);
        return taken;
    }

    std::string_view rest_;
    std::uint32_t version_;
    bool intact_ = true;
};

bool AllZero(std::string_view bytes) {
    return bytes.find_first_not_of('\0') == std::string_view::npos;
}

JournalMove DecodeMove(Decoder& payload) {
    JournalMove move;
    move.from = payload.GetText();
    move.to = payload.GetText();
    move.temporary = payload.GetText();
    move.file = payload.GetIdentity();
    return move;
}

// A move's record read through without keeping it.
void SkipMove(Decoder& payload) {
    for (int text = 0; text < 3; ++text) payload.SkipText();
    payload.GetIdentity();
}

// Reads the records after the preamble into content, and leaves bytes at the first record it
// could not take. Returns false where they cannot be trusted. Without keepMoves the moves are
// checked and counted, and content gets none of them.
bool DecodeRecords(std::string_view& bytes, std::uint32_t version, JournalContent& content,
                   bool keepMoves = true) {
    enum class Expect { Begin, Moves, Completion, Nothing } expect = Expect::Begin;
    std::uint64_t announced = 0;
    std::uint64_t moves = 0;
    while (!bytes.empty()) {
        if (bytes.size() < kRecordFraming) return true;  // cut short
        Decoder framing(bytes.substr(0, 4));
        const std::uint64_t payloadSize = framing.Get32();
        if (payloadSize + kRecordFraming > bytes.size()) return true;  // cut short
        const std::string_view checked = bytes.substr(4, 1 + payloadSize);
        Decoder sum(bytes.substr(5 + payloadSize, 4));
        if (sum.Get32() != Crc32(checked)) {
            // A write the crash interrupted leaves the last record torn, or a tail of zeros.
            return 5 + payloadSize + 4 == bytes.size() || AllZero(bytes);
        }
        bytes.remove_prefix(kRecordFraming + payloadSize);
        const auto type = static_cast<std::uint8_t>(checked[0]);
        Decoder payload(checked.substr(1), version);
        if (type == kBegin && expect == Expect::Begin) {
            const std::uint8_t kind = payload.Get8();
            if (kind != static_cast<std::uint8_t>(JournalKind::Batch) &&
                kind != static_cast<std::uint8_t>(JournalKind::Undo))
                return false;
            content.kind = static_cast<JournalKind>(kind);
            announced = payload.Get64();
            if (version >= 2) content.planned = static_cast<std::int64_t>(payload.Get64());
            // No more moves than the bytes could hold, whatever a damaged count says.
            if (keepMoves) {
                content.moves.reserve(
                    std::min<std::uint64_t>(announced, bytes.size() / kRecordFraming));
            }
            expect = Expect::Moves;
        } else if (type == kMove && expect == Expect::Moves) {
            if (keepMoves) {
                content.moves.push_back(DecodeMove(payload));
            } else {
                SkipMove(payload);
            }
            ++moves;
        } else if (type == kPlanEnd && expect == Expect::Moves) {
            const std::uint64_t count = payload.Get64();
            if (count != announced || count != moves) return false;
            content.planWhole = true;
            expect = Expect::Completion;
        } else if (type == kComplete && expect == Expect::Completion) {
            const std::uint64_t count = payload.Get64();
            for (std::uint64_t i = 0; i < count && payload.Intact(); ++i) {
                MoveEnd end;
                end.move = payload.Get64();
                end.path = payload.GetText();
                if (end.move >= moves) return false;
                content.elsewhere.push_back(std::move(end));
            }
            content.complete = true;
            expect = Expect::Nothing;
        } else {
            return false;
        }
        if (!payload.Whole()) return false;
    }
    return true;
}

// Moves found anywhere in bytes by their records' checksums: past a record whose length was
// damaged, the moves after it still tell which files the batch named.
void FindMoves(std::string_view bytes, std::uint32_t version, std::vector<JournalMove>& moves) {
    // Three paths and an identity; anything longer is not a move's record.
    constexpr std::uint64_t kLargestMove = 1 << 20;
    for (std::size_t at = 0; at + kRecordFraming <= bytes.size();) {
        Decoder framing(bytes.substr(at, 4));
        const std::uint64_t payloadSize = framing.Get32();
        const std::size_t end = at + kRecordFraming + payloadSize;
        if (static_cast<std::uint8_t>(bytes[at + 4]) != kMove || payloadSize > kLargestMove ||
            end > bytes.size()) {
            ++at;
            continue;
        }
        const std::string_view checked = bytes.substr(at + 4, 1 + payloadSize);
        Decoder sum(bytes.substr(end - 4, 4));
        Decoder payload(checked.substr(1), version);
        JournalMove move = DecodeMove(payload);
        if (sum.Get32() != Crc32(checked) || !payload.Whole()) {
            ++at;
            continue;
        }
        moves.push_back(std::move(move));
        at = end;
    }
}

// A name no journal in folder has, a random one.
std::string FreshJournalName(std::mt19937_64& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kWindowPrefix);
    std::uint64_t bits = random();
    // Sixteen hex digits use up all 64 bits. Uniqueness rests on CreateJournal, which tries
    // another name when this one exists.
    for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
    return name.append(kJournalSuffix);
}

bool IsWindowJournal(std::string_view name) {
    return name.starts_with(kWindowPrefix) && name.ends_with(kJournalSuffix);
}

template <typename Work>
std::error_code Timed(std::chrono::nanoseconds& total, Work work) {
    const auto start = std::chrono::steady_clock::now();
    const std::error_code error = work();
    // The time counts even when the work fails.
    total += std::chrono::steady_clock::now() - start;
    return error;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, at += 8) {
        // The four bytes are joined by shifts, so the result is the same on machines of either
        // byte order. The first byte of a step has seven after it and uses table 7; the last uses
        // table 0.
        const std::uint32_t low = crc ^ (std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                         std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
        crc = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^
              kCrcTables[5][(low >> 16) & 0xFF] ^ kCrcTables[4][low >> 24] ^ kCrcTables[3][at[4]] ^
              kCrcTables[2][at[5]] ^ kCrcTables[1][at[6]] ^ kCrcTables[0][at[7]];
    }
    // Takes the last 0 to 7 bytes one at a time. Empty input skips both loops and gives 0.
    for (; left > 0; --left, ++at) crc = (crc >> 8) ^ kCrcTables[0][(crc ^ *at) & 0xFF];
    return ~crc;
}

namespace {

DecodedJournal Decode(std::string_view bytes, bool keepMoves) {
    DecodedJournal read;
    // A journal created but not yet written.
    if (bytes.size() < kPreambleSize) return read;
    Decoder preamble(bytes.substr(kMagic.size(), 8));
    const std::uint32_t version = preamble.Get32();
    if (bytes.substr(0, kMagic.size()) != kMagic ||
        preamble.Get32() != Crc32(bytes.substr(0, kMagic.size() + 4))) {
        read.fault = JournalFault::Damaged;
    } else if (version > kVersion) {
        read.fault = JournalFault::Newer;
    } else {
        std::string_view records = bytes.substr(kPreambleSize);
        if (version == 0 || !DecodeRecords(records, version, read.content, keepMoves)) {
            read.fault = JournalFault::Damaged;
        }
        if (keepMoves && !read.content.planWhole) FindMoves(records, version, read.content.moves);
    }
    // Records are checked one by one: those before the damage can still tell where files are.
    if (read.fault == JournalFault::Newer) read.content = {};
    if (read.fault == JournalFault::Damaged) {
        read.content.planWhole = read.content.complete = false;
        read.content.elsewhere.clear();
    }
    return read;
}

}  // namespace

DecodedJournal DecodeJournal(std::string_view bytes) {
    return Decode(bytes, true);
}

JournalCheck CheckJournal(std::string_view bytes) {
    const DecodedJournal read = Decode(bytes, false);
    return {read.fault, read.content.complete};
}

std::string EncodePlan(JournalKind kind, const std::vector<JournalMove>& moves,
                       std::int64_t planned) {
    std::size_t textBytes = 0;
    for (const JournalMove& move : moves)
        textBytes += move.from.size() + move.to.size() + move.temporary.size();
    PlanEncoder plan(kind, moves.size(), textBytes, planned);
    for (const JournalMove& move : moves) plan.Add(move.from, move.to, move.temporary, move.file);
    return plan.Finish();
}

// elsewhere lists only the moves that did not end at their planned name; an empty list says they
// all did. Its move numbers count the kMove records of the journal, from 0.
std::string EncodeCompletion(const std::vector<MoveEnd>& elsewhere) {
    Encoder encoder;
    encoder.BeginRecord(kComplete);
    encoder.Put64(elsewhere.size());
    for (const MoveEnd& end : elsewhere) {
        encoder.Put64(end.move);
        encoder.PutText(end.path);
    }
    encoder.EndRecord();
    return encoder.Take();
}

RenameRecord RecordOf(const JournalContent& content) {
    std::vector<const std::string*> endOf(content.moves.size());
    for (std::size_t i = 0; i < content.moves.size(); ++i) endOf[i] = &content.moves[i].to;
    for (const MoveEnd& end : content.elsewhere) endOf[end.move] = &end.path;
    RenameRecord record;
    record.reserve(content.moves.size());
    for (std::size_t i = 0; i < content.moves.size(); ++i) {
        const JournalMove& move = content.moves[i];
        if (*endOf[i] != move.from) record.push_back({move.from, *endOf[i], move.file});
    }
    return record;
}

// An empty result means no place was found, and CreateJournal then fails before it creates
// anything. Elsewhere than on Windows an absolute XDG_STATE_HOME comes first, then HOME, then the
// home directory of the user's account.
std::string JournalFolder() {
#ifdef _WIN32
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local) return {};
    return Utf8FromWide(local) + "\\Morvane";
#else
    // A relative path is not taken: the folder would move with the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        return std::string(state) + "/morvane";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.local/state/morvane";
#endif
}

std::error_code JournalStore::CreateJournal(std::string_view bytes, LockedFile& file,
                                            std::string& path) {
    if (folder_.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (const std::error_code error = MakePrivateFolder(folder_)) return error;
    static thread_local std::mt19937_64 random{std::random_device()()};
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folder_ + kPathSeparator + FreshJournalName(random);
        file = LockedFile::Create(path, error);
        // Only these two errors are worth another random name; any other would most likely meet
        // the next name too. After the last attempt its error is returned.
        if (error != std::errc::file_exists && error != std::errc::resource_unavailable_try_again)
            break;
    }
    if (error) return error;
    // The contents are flushed before the folder that holds the name. Success therefore means both
    // have been flushed, which Begin's caller needs before the first rename.
    error = file.Append(bytes);
    if (!error) error = Flush(file);
    if (!error) error = FlushOwnFolder();
    if (error) {
        // Removed while still locked, so that another program looking for left journals does not
        // pick it up in between.
        RemoveFile(path);
        file.Close();
    }
    return error;
}

std::error_code JournalStore::Flush(const LockedFile& file) {
    return Timed(flushTime_, [&] { return file.Flush(); });
}

std::error_code JournalStore::FlushOwnFolder() {
    return Timed(flushTime_, [&] { return FlushFolder(folder_); });
}

std::error_code JournalStore::Begin(JournalKind kind, const std::vector<PlannedMove>& moves,
                                    const MoveSchedule& schedule) {
    EndRun();
    constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
    journalIndex_.assign(moves.size(), kUnlisted);
    std::size_t listed = 0;
    std::size_t textBytes = 0;
    for (const std::size_t i : schedule.order) {
        // A move to its own name touches nothing.
        if (moves[i].from == moves[i].to) continue;
        journalIndex_[i] = listed++;
        textBytes += moves[i].from.size() + moves[i].to.size() + schedule.temporaries[i].size();
    }
    if (listed == 0) return {};
    PlanEncoder plan(kind, listed, textBytes, NowInNanoseconds());
    for (const std::size_t i : schedule.order) {
        if (journalIndex_[i] == kUnlisted) continue;
        plan.Add(moves[i].from, moves[i].to, schedule.temporaries[i], moves[i].file);
    }
    std::string bytes = plan.Finish();
    const std::error_code error = CreateJournal(bytes, running_, runningPath_);
    // A batch's history entry is written while its files are renamed, from the plan as written:
    // not before, where it would only slow the journal down.
    if (!error && kind == JournalKind::Batch) history_.Start(folder_, std::move(bytes));
    return error;
}

void JournalStore::FlushFolders(const std::vector<PlannedMove>& moves) {
    FlushedFolders flushed;
    for (const PlannedMove& move : moves) {
        // The old path's folder is enough where a rename keeps the file in its folder, as
        // RenamedPath does.
        if (move.from != move.to) FlushFolderOnce(move.from, flushed);
    }
}

void JournalStore::FlushFolders(const RenameRecord& record) {
    FlushedFolders flushed;
    for (const RenamedFile& renamed : record) FlushFolderOnce(renamed.oldPath, flushed);
}

void JournalStore::FlushFolderOnce(std::string_view path, FlushedFolders& flushed) {
    const std::string_view folder = FolderPart(path);
    // Neighbouring files often share a folder, so the last one is compared first, which saves a
    // lookup and a string for each of them.
    if (flushed.last == folder) return;
    flushed.last = folder;
    const auto [spelling, first] = flushed.all.emplace(folder);
    if (!first) return;
    // A folder the file system will not flush by itself still holds the renames made in it.
    Timed(flushTime_, [&] { return FlushFolder(*spelling); });
}

std::error_code JournalStore::KeepAsLastBatch(const std::vector<MoveEnd>& elsewhere) {
    if (!running_.IsOpen()) return {};
    std::vector<MoveEnd> listed;
    listed.reserve(elsewhere.size());
    for (const MoveEnd& end : elsewhere) listed.push_back({journalIndex_[end.move], end.path});
    const std::string completion = EncodeCompletion(listed);
    std::error_code error = running_.Append(completion);
    if (!error) error = Flush(running_);
    if (!error) history_.Finish(completion);
    history_.Abandon();
    if (!error) error = PromoteToLastBatch(running_, runningPath_);
    if (error) ForgetLastBatch();
    return error;
}

void JournalStore::ForgetLastBatch() {
    RemoveFile(LastBatchPath());
    lastBatch_.Close();
}

// A journal kept as the last batch needs no flush of its folder: a complete journal found under
// its first name at the next start takes the name then.
std::error_code JournalStore::PromoteToLastBatch(LockedFile& file, const std::string& path) {
#ifdef _WIN32
    // Windows replaces no file that is open, even by this program.
    lastBatch_.Close();
#endif
    if (const std::error_code error = RenameOver(path, LastBatchPath())) return error;
    // Taken over only after the rename has succeeded; until then the open file, and with it the
    // lock, stays with the caller.
    lastBatch_ = std::move(file);
    return {};
}

void JournalStore::EndRun() {
    history_.Abandon();
    if (!running_.IsOpen()) return;
    RemoveFile(runningPath_);
    running_.Close();
}

std::error_code JournalStore::ReplaceLastBatch(const RenameRecord& record) {
    std::vector<JournalMove> moves;
    moves.reserve(record.size());
    for (const RenamedFile& renamed : record) {
        moves.push_back({renamed.oldPath, renamed.newPath, {}, renamed.file});
    }
    LockedFile file;
    std::string path;
    std::error_code error = CreateJournal(
        EncodePlan(JournalKind::Batch, moves, NowInNanoseconds()) + EncodeCompletion({}), file,
        path);
    if (!error) error = PromoteToLastBatch(file, path);
    if (error) ForgetLastBatch();
    return error;
}

std::string JournalStore::LastBatchPath() const {
    return folder_ + kPathSeparator + std::string(kLastBatchName);
}

bool JournalStore::HoldsLastBatch() const {
#ifdef _WIN32
    // No other program replaces a file that this one holds open.
    return lastBatch_.IsOpen();
#else
    // Another program may have renamed its own batch over this name while the old file stays open
    // here, so an open file alone proves nothing.
    return lastBatch_.IsOpen() && lastBatch_.IsAt(LastBatchPath());
#endif
}

void JournalStore::ClearLastBatch() {
    // A last batch that another program has put in place is left alone; only this program's hold
    // on the old one ends.
    if (HoldsLastBatch()) RemoveFile(LastBatchPath());
    lastBatch_.Close();
}

SetAside PutAside(const std::string& path, JournalFault fault, JournalContent content) {
    std::string aside = path + std::string(kSetAsideSuffix);
    std::error_code error;
    for (int attempt = 2; attempt <= kNameAttempts; ++attempt) {
        error = RenameNoReplace(path, aside);
        if (error != std::errc::file_exists) break;
        aside = path + std::string(kSetAsideSuffix) + "-" + std::to_string(attempt);
    }
    // Where it cannot be moved it stays, and is told again at the next start.
    if (error) aside = path;
    return {aside, fault, std::move(content), error};
}

std::optional<RenameRecord> JournalStore::TakeLastBatch(std::vector<SetAside>& setAside) {
    const std::string path = LastBatchPath();
    // A complete journal found at start may have just become the last batch.
    if (!HoldsLastBatch()) {
        std::error_code error;
        lastBatch_ = LockedFile::OpenExisting(path, error);
        if (error) return std::nullopt;
    }
    std::string bytes;
    if (lastBatch_.ReadAll(bytes)) return std::nullopt;
    DecodedJournal read;
    if (lastBatchUnread_) {
        const JournalCheck check = CheckJournal(bytes);
        read.fault = check.fault;
        read.content.complete = check.complete;
    } else {
        read = DecodeJournal(bytes);
    }
    // A last batch is always complete: it takes its name only then.
    if (read.fault != JournalFault::None || !read.content.complete) {
        setAside.push_back(
            PutAside(path, read.fault == JournalFault::None ? JournalFault::Damaged : read.fault));
        lastBatch_.Close();
        return std::nullopt;
    }
    return RecordOf(read.content);
}

std::vector<LeftJournal> JournalStore::TakeLeftJournals(std::vector<SetAside>& setAside) {
    std::vector<LeftJournal> left;
    const std::error_code unchangeable = CanChangeNames(folder_);
    for (const std::string& name : FolderNames(folder_)) {
        if (!IsWindowJournal(name)) continue;
        LeftJournal journal;
        journal.path = folder_ + kPathSeparator + name;
        std::error_code error;
        // A journal whose lock another program holds is that program's own.
        journal.file = LockedFile::OpenExisting(journal.path, error);
        if (error == std::errc::resource_unavailable_try_again ||
            error == std::errc::no_such_file_or_directory)
            continue;
        std::string bytes;
        if (!error) error = journal.file.ReadAll(bytes);
        if (error) {
            setAside.push_back({journal.path, JournalFault::Unchangeable, {}, error});
            continue;
        }
        DecodedJournal read = DecodeJournal(bytes);
        journal.content = std::move(read.content);
        const bool finished = read.fault == JournalFault::None && journal.content.complete;
        if (unchangeable && finished) {
            // Its files are where the batch left them; it takes its place once it can.
            continue;
        } else if (unchangeable) {
            // Nothing done now could be recorded: the journal is told of, and left as it is.
            setAside.push_back({journal.path, JournalFault::Unchangeable,
                                std::move(journal.content), unchangeable});
        } else if (read.fault != JournalFault::None) {
            setAside.push_back(PutAside(journal.path, read.fault, std::move(journal.content)));
        } else if (!journal.content.planWhole) {
            // Renaming starts once the whole plan is on the disk, so a plan cut short was mostly
            // cut by a crash before it; but the disk may also have lost records of a batch that
            // ran, so it is never dropped unsaid.
            setAside.push_back(
                PutAside(journal.path, JournalFault::Cut, std::move(journal.content)));
        } else if (journal.content.complete && journal.content.kind == JournalKind::Batch) {
            PromoteToLastBatch(journal.file, journal.path);
        } else if (journal.content.complete) {
            Remove(journal);
        } else {
            left.push_back(std::move(journal));
        }
    }
    return left;
}

std::error_code JournalStore::Remove(LeftJournal& left) {
    const std::error_code error = RemoveFile(left.path);
    left.file.Close();
    return error;
}

}  // namespace morvane
