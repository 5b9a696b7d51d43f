// The history as the main window runs it: batches put back from the History window, Undo Last
// Rename naming what it takes back and asking after a restart, and a batch's moves saved as CSV;
// on real files, with the journals beside them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/HistoryTexts.h"
#include "tests/core/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/UnseenView.h"
#include "window/MainWindow.h"

namespace morvane {
namespace {

using Contents = std::map<std::string, std::string>;

// A folder of files, each holding its first name, and the journals beside it; each Start is the
// program started anew.
struct Session {
    TempFolder place;
    TempFolder state;
    RecordingPlatform platform;
    UnseenView view;
    std::unique_ptr<MainWindow> logic;

    Session() { Start(); }
    void Start() {
        logic = std::make_unique<MainWindow>(state.PathOf("morvane"), platform, platform, view);
        logic->OfferRecovery();
    }
    void List(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(place.CreateFile(name, name));
        logic->Drop(paths);
    }
    Contents Files() const {
        Contents contents;
        for (const std::string& name : place.Names()) contents[name] = place.Read(name);
        return contents;
    }
    std::string LastAlert() const {
        return platform.alerts.empty() ? std::string() : platform.alerts.back().text;
    }
    std::string FolderName() const { return ExtractFileName(place.Root()); }
};

// Two passes over the same files, as the user would run them: the second renames the first's
// names again.
void TwoPasses(Session& s) {
    s.List({"a.txt", "b.txt"});
    s.logic->Rename("Intro\nSong");
    s.logic->Rename("01 Intro\n02 Song");
    ASSERT_EQ(s.Files(), (Contents{{"01 Intro.txt", "a.txt"}, {"02 Song.txt", "b.txt"}}));
}

TEST(HistoryFlow, TheFirstOfTwoPassesIsPutBackAsABatchOfItsOwnThatUndoTakesBack) {
    Session s;
    TwoPasses(s);
    HistoryWindow history = s.logic->OpenHistory();
    ASSERT_EQ(history.Rows().size(), 2u);
    EXPECT_EQ(history.Rows()[1].firstRename, "a.txt \u2192 Intro.txt");

    history.Select(1);
    s.logic->PutBack(history);
    EXPECT_EQ(s.Files(), (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
    EXPECT_EQ(s.LastAlert(), "All files of the batch have their old names again.");
    // The list's rows went back with their files.
    EXPECT_EQ(s.logic->Files().Entries()[0].name, "a.txt");

    // The put-back is the newest entry; the batch put back stays selected.
    ASSERT_EQ(history.Rows().size(), 3u);
    EXPECT_EQ(history.Rows()[0].what, "Put back");
    EXPECT_EQ(history.Rows()[0].firstRename, "01 Intro.txt \u2192 a.txt");
    EXPECT_EQ(history.Selected(), std::optional<std::size_t>(2));
    EXPECT_EQ(
        s.logic->UndoLastRenameTip().rfind("2 files in " + s.FolderName() + ", put back at ", 0),
        0u)
        << s.logic->UndoLastRenameTip();

    // It is journaled as any batch: after a restart it is what Undo Last Rename takes back.
    s.Start();
    ASSERT_TRUE(s.view.undoEnabled);
    s.logic->UndoLastRename();
    EXPECT_EQ(s.Files(), (Contents{{"01 Intro.txt", "a.txt"}, {"02 Song.txt", "b.txt"}}));
}

TEST(HistoryFlow, WhatCannotGoBackIsNamedWithItsReasonAndStaysAsItIs) {
    Session s;
    TwoPasses(s);
    // Since then another program moved one file away and put a new file at the other's old name.
    std::filesystem::rename(FsPath(s.place.PathOf("01 Intro.txt")),
                            FsPath(s.place.PathOf("Elsewhere.txt")));
    s.place.CreateFile("b.txt", "a new b");
    HistoryWindow history = s.logic->OpenHistory();
    history.Select(1);
    s.logic->PutBack(history);

    EXPECT_EQ(
        s.Files(),
        (Contents{{"Elsewhere.txt", "a.txt"}, {"02 Song.txt", "b.txt"}, {"b.txt", "a new b"}}));
    const std::string report = s.LastAlert();
    EXPECT_EQ(s.platform.alerts.back().kind, AlertKind::Error);
    EXPECT_EQ(report.substr(0, report.find('\n')), "Put back 0 of 2 files.");
    EXPECT_NE(report.find("01 Intro.txt: It has been moved or deleted since."), std::string::npos)
        << report;
    EXPECT_NE(report.find("02 Song.txt: Another file now has its old name."), std::string::npos)
        << report;
    // Nothing moved, so there is no put-back to keep or undo.
    EXPECT_EQ(history.Rows().size(), 2u);
    EXPECT_EQ(
        s.logic->UndoLastRenameTip().rfind("2 files in " + s.FolderName() + ", renamed at ", 0),
        0u);
}

TEST(HistoryFlow, AfterARestartUndoNamesTheBatchAndAsksBeforeTouchingAnything) {
    Session s;
    s.List({"a.txt", "b.txt"});
    s.logic->Rename("Intro\nSong");
    // In the session that renamed them, Undo acts at once.
    s.logic->UndoLastRename();
    EXPECT_TRUE(s.platform.questions.empty());
    s.logic->Rename("Intro\nSong");

    s.Start();
    const std::string tip = s.logic->UndoLastRenameTip();
    const std::string named = "2 files in " + s.FolderName() + ", renamed at ";
    EXPECT_EQ(tip.rfind(named, 0), 0u) << tip;

    const std::size_t renamesBefore = s.platform.renames.size();
    s.platform.answer = [](const Question&) {
        return static_cast<std::size_t>(UndoChoice::Cancel);
    };
    s.logic->UndoLastRename();
    ASSERT_EQ(s.platform.questions.size(), 1u);
    EXPECT_EQ(s.platform.questions[0].text, "Give back the old names of " + tip + "?");
    EXPECT_EQ(s.Files(), (Contents{{"Intro.txt", "a.txt"}, {"Song.txt", "b.txt"}}));
    EXPECT_EQ(s.platform.renames.size(), renamesBefore);
    EXPECT_TRUE(s.view.undoEnabled);

    s.platform.answer = nullptr;
    s.logic->UndoLastRename();
    EXPECT_EQ(s.platform.questions.size(), 2u);
    EXPECT_EQ(s.Files(), (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
    EXPECT_EQ(s.logic->UndoLastRenameTip(), "");
}

TEST(HistoryFlow, ABatchWhoseEntryIsGoneIsStillNamedByItsFiles) {
    Session s;
    s.List({"a.txt"});
    s.logic->Rename("Intro");
    std::filesystem::remove_all(FsPath(HistoryFolder(s.state.PathOf("morvane"))));
    s.Start();
    EXPECT_EQ(s.logic->UndoLastRenameTip(), "1 file in " + s.FolderName());
}

TEST(HistoryFlow, SaveAsCsvAsksWhereAndSavesTheMovesOrSaysWhyNot) {
    Session s;
    TwoPasses(s);
    HistoryWindow history = s.logic->OpenHistory();
    history.Select(1);
    const TempFolder records;
    const std::size_t alertsBefore = s.platform.alerts.size();

    // Cancelled: nothing is written.
    s.logic->SaveMoves(history);
    ASSERT_EQ(s.platform.saveDialogs.size(), 1u);
    EXPECT_EQ(s.platform.saveDialogs[0].fileName, history.ExportFileName());
    EXPECT_EQ(s.platform.saveDialogs[0].extension, "csv");
    EXPECT_TRUE(records.Names().empty());

    s.platform.savePath = [&](const SaveQuestion&) {
        return std::optional(records.PathOf("first pass.csv"));
    };
    s.logic->SaveMoves(history);
    const std::string csv = records.Read("first pass.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Old path,New path,Time");
    EXPECT_NE(csv.find(s.place.PathOf("a.txt") + "," + s.place.PathOf("Intro.txt") + ","),
              std::string::npos)
        << csv;
    EXPECT_EQ(s.platform.alerts.size(), alertsBefore) << s.LastAlert();

    s.platform.savePath = [&](const SaveQuestion&) {
        return std::optional(records.PathOf("no such folder") + kPathSeparator + "x.csv");
    };
    s.logic->SaveMoves(history);
    EXPECT_EQ(s.platform.alerts.back().kind, AlertKind::Error);
    EXPECT_NE(s.LastAlert().find("The renames could not be saved in this file"), std::string::npos);
}

}  // namespace
}  // namespace morvane
