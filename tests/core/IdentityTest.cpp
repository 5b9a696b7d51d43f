// A file's identity cannot be fooled: where a file system gives a removed file's number to the
// next file made, the birth time tells the new file from the old one, and a recovery never moves
// it. A name recovered beside a file never exceeds what the file system takes.

#ifndef _WIN32

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/BatchJournal.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/Recovery.h"
#include "tests/core/BatchFixture.h"
#include "tests/core/ExfatImage.h"

namespace morvane {
namespace {

struct Crash {};

// Runs the batch with its journal in state; its rename number crashAt (from 1) does not happen,
// nor anything after it, and its program is gone.
void KillAtRename(int crashAt, BatchScene<>& scene, const std::string& titles,
                  const TempFolder& state) {
    JournalStore running(state.PathOf("morvane"));
    int renames = 0;
    scene.platform.beforeRename = [&](const std::string&) {
        if (++renames == crashAt) throw Crash{};
    };
    try {
        ShownRenameBatch(scene.files, TitleLines(titles), scene.platform, kNativeNameCase,
                         &running);
    } catch (const Crash&) {
    }
    scene.platform.beforeRename = nullptr;
}

// Removes the file at path and writes another there, until the file system gives the new one the
// old number, as ext4 mostly does at once. Returns whether it did.
bool ReplaceKeepingTheNumber(const std::string& path, const std::string& content) {
    const std::optional<FileIdentity> old = IdentifyFile(path);
    for (int attempt = 0; attempt < 50 && old; ++attempt) {
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << content;
        const std::optional<FileIdentity> made = IdentifyFile(path);
        if (made && made->inode == old->inode) return true;
    }
    return false;
}

// Temporary folders made on a private ext4 while it lives, where no other program makes files.
class OnPrivateExt4 {
public:
    OnPrivateExt4() : image_(CardSystem::Ext4) {
        if (const char* old = std::getenv("TMPDIR")) oldTemp_ = old;
        setenv("TMPDIR", image_.Root().c_str(), 1);
    }
    ~OnPrivateExt4() {
        if (oldTemp_) {
            setenv("TMPDIR", oldTemp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    OnPrivateExt4(const OnPrivateExt4&) = delete;
    OnPrivateExt4& operator=(const OnPrivateExt4&) = delete;

    bool Mounted() const { return image_.Mounted(); }

private:
    CardImage image_;
    std::optional<std::string> oldTemp_;
};

TEST(FileIdentity, AFileMadeWithARemovedFilesNumberIsAnotherFile) {
    REQUIRE_CARD_IMAGE(CardSystem::Ext4);
    const OnPrivateExt4 ext4;
    ASSERT_TRUE(ext4.Mounted());
    TempFolder folder;
    // One path looked up alone, and many read from their folder's listing, which gives no times.
    std::vector<std::string> paths;
    for (int i = 0; i < 100; ++i)
        paths.push_back(folder.CreateFile("f" + std::to_string(i) + ".jpg", "photo"));
    const std::optional<FileIdentity> alone = IdentifyFile(paths[0]);
    const std::vector<std::optional<FileIdentity>> listed = IdentifyFiles(paths);
    ASSERT_TRUE(alone && listed[0]);
    ASSERT_TRUE(StillTheFileAt(*alone, IdentifyFile(paths[0]), paths[0]));
    ASSERT_TRUE(StillTheFileAt(*listed[0], IdentifyFile(paths[0]), paths[0]));

    // The other program comes later than the file system's coarse clock lags the precise one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!ReplaceKeepingTheNumber(paths[0], "another photo"))
        GTEST_SKIP() << "the file system gave the new file another number";

    const std::optional<FileIdentity> now = IdentifyFile(paths[0]);
    EXPECT_FALSE(StillTheFileAt(*alone, now, paths[0]));
    EXPECT_FALSE(StillTheFileAt(*listed[0], now, paths[0]));
    EXPECT_FALSE(StillTheFileAt(*listed[0], IdentifyFiles(paths)[0], paths[0]));
    EXPECT_TRUE(StillTheFileAt(*listed[1], IdentifyFiles(paths)[1], paths[1]));
}

// A batch killed at its first rename, and another program that then removes a listed file and
// writes a new one at its name.
TEST(FileIdentity, ARecoveryNeverMovesAFileMadeWithARemovedFilesNumber) {
    REQUIRE_CARD_IMAGE(CardSystem::Ext4);
    const OnPrivateExt4 ext4;
    ASSERT_TRUE(ext4.Mounted());
    for (const RecoveryChoice choice : {RecoveryChoice::PutBack, RecoveryChoice::FinishBatch}) {
        BatchScene scene;
        TempFolder state;
        scene.ListFiles({"a.txt", "c.txt"});
        KillAtRename(2, scene, "b\nd", state);
        ASSERT_EQ(scene.FolderContents(), (Contents{{"b.txt", "a.txt"}, {"c.txt", "c.txt"}}));
        if (!ReplaceKeepingTheNumber(scene.folder.PathOf("c.txt"), "someone else's"))
            GTEST_SKIP() << "the file system gave the new file another number";

        RecordingPlatform next;
        next.answer = [choice](const Question&) { return static_cast<std::size_t>(choice); };
        JournalStore store(state.PathOf("morvane"));
        ShownRecoverAtStart(store, next);

        const bool putBack = choice == RecoveryChoice::PutBack;
        EXPECT_EQ(scene.FolderContents(),
                  (Contents{{putBack ? "a.txt" : "b.txt", "a.txt"}, {"c.txt", "someone else's"}}));
        ASSERT_EQ(next.alerts.size(), 1u);
        EXPECT_EQ(next.alerts[0].text,
                  "Renamed 1 of 2 files.\n\rThese files could not be renamed:\n\rc.txt: It has "
                  "been moved or deleted since.");
    }
}

// A file aside whose two names are taken gets a name of its own beside them: with a long name,
// its stem is cut short so that the mark fits.
TEST(FileIdentity, ARecoveredNameIsNeverLongerThanTheFileSystemTakes) {
    BatchScene scene;
    TempFolder state;
    const std::string a = std::string(240, 'a') + "\xc3\xa9";  // 242 bytes, a letter of two last
    const std::string b = std::string(250, 'b');
    scene.ListFiles({a + ".txt", b + ".txt"});
    // The swap's first file is aside when the batch is killed.
    KillAtRename(2, scene, b + "\n" + a, state);
    // Since then, the file aside has lost both its names to other files.
    ASSERT_FALSE(RenameNoReplace(scene.folder.PathOf(b + ".txt"), scene.folder.PathOf("b.txt")));
    scene.folder.CreateFile(a + ".txt", "someone else's");
    scene.folder.CreateFile(b + ".txt", "someone else's too");

    RecordingPlatform next;
    next.answer = [](const Question&) { return static_cast<std::size_t>(RecoveryChoice::PutBack); };
    JournalStore store(state.PathOf("morvane"));
    ShownRecoverAtStart(store, next);

    const std::string recovered = std::string(239, 'a') + " (recovered).txt";
    EXPECT_EQ(scene.FolderContents(), (Contents{{a + ".txt", "someone else's"},
                                                {b + ".txt", "someone else's too"},
                                                {"b.txt", b + ".txt"},
                                                {recovered, a + ".txt"}}));
}

// A journal written before births and digests were kept: its version 1, byte by byte.
class OldJournal {
public:
    OldJournal() {
        bytes_ = "MORVANEJ";
        Put(bytes_, 1, 4);
        Put(bytes_, Crc32(bytes_), 4);
    }
    void Record(std::uint8_t type, const std::string& payload) {
        Put(bytes_, payload.size(), 4);
        const std::string checked = std::string(1, static_cast<char>(type)) + payload;
        bytes_ += checked;
        Put(bytes_, Crc32(checked), 4);
    }
    static void Put(std::string& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    static void PutText(std::string& out, const std::string& text) {
        Put(out, text.size(), 4);
        out += text;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

TEST(JournalFormat, AJournalOfTheVersionBeforeIsStillRead) {
    OldJournal old;
    std::string begin;
    OldJournal::Put(begin, 1, 1);  // a batch
    OldJournal::Put(begin, 2, 8);
    old.Record(1, begin);
    for (const bool onCard : {false, true}) {
        std::string move;
        OldJournal::PutText(move, onCard ? "/card/IMG_1.JPG" : "/home/a.txt");
        OldJournal::PutText(move, onCard ? "/card/Beach.JPG" : "/home/b.txt");
        OldJournal::PutText(move, "");
        OldJournal::Put(move, 7, 8);   // device
        OldJournal::Put(move, 42, 8);  // number
        OldJournal::Put(move, static_cast<std::uint8_t>(FileKind::File), 1);
        OldJournal::Put(move, onCard ? 1 : 0, 1);
        if (onCard) {
            OldJournal::Put(move, 4096, 8);
            OldJournal::Put(move, 1'600'000'000'000'000'000, 8);
        }
        old.Record(2, move);
    }
    std::string end;
    OldJournal::Put(end, 2, 8);
    old.Record(3, end);

    const DecodedJournal read = DecodeJournal(old.Bytes());

    ASSERT_EQ(read.fault, JournalFault::None);
    EXPECT_TRUE(read.content.planWhole);
    EXPECT_EQ(read.content.planned, 0);
    ASSERT_EQ(read.content.moves.size(), 2u);
    EXPECT_EQ(read.content.moves[0].to, "/home/b.txt");
    EXPECT_EQ(read.content.moves[0].file.inode, 42u);
    EXPECT_EQ(read.content.moves[0].file.birth, BirthKnown::No);
    EXPECT_FALSE(read.content.moves[0].file.looks);
    ASSERT_TRUE(read.content.moves[1].file.looks);
    EXPECT_EQ(*read.content.moves[1].file.looks, (FileLooks{4096, 1'600'000'000'000'000'000, 0}));
}

TEST(JournalFormat, BirthsAndDigestsAreKept) {
    FileIdentity listed;
    listed.device = 3;
    listed.inode = 9;
    listed.kind = FileKind::File;
    listed.born = 1'700'000'000'123'456'789;
    listed.birth = BirthKnown::NoLaterThan;
    FileIdentity onCard = listed;
    onCard.birth = BirthKnown::No;
    onCard.born = 0;
    onCard.looks = FileLooks{12, -5, 0xFEEDFACECAFEBEEFu};
    const std::vector<JournalMove> moves = {{"/a", "/b", "", listed}, {"/c", "/d", "", onCard}};

    const DecodedJournal read = DecodeJournal(EncodePlan(JournalKind::Batch, moves, 77));

    ASSERT_EQ(read.fault, JournalFault::None);
    EXPECT_EQ(read.content.planned, 77);
    ASSERT_EQ(read.content.moves.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const FileIdentity& file = read.content.moves[i].file;
        EXPECT_EQ(file, moves[i].file);
        EXPECT_EQ(file.born, moves[i].file.born);
        EXPECT_EQ(file.birth, moves[i].file.birth);
        EXPECT_EQ(file.looks, moves[i].file.looks);
    }
}

}  // namespace
}  // namespace morvane

#endif
