/*
 * Runs batches of renames on a folder of files and checks both the names left in it and the order
 * of what the user is shown. Session feeds the platform's rename hook and the view's calls into
 * one log, so each expected list is a single sequence. Taking the log also empties it, so a test
 * takes it after each step it wants to see on its own.
 */
#include "window/BatchFlow.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "tests/core/TempFolder.h"
#include "tests/support/ListedFiles.h"
#include "tests/support/RecordingPlatform.h"

namespace morvane {
namespace {

// Records what the flow shows and the renames the platform does, in one order.
struct RecordingView : BatchView {
    std::vector<std::string> log;

    void ShowStatus(const std::string& text) override { log.push_back("status \"" + text + "\""); }
    void EnableUndoLastRename(bool enabled) override {
        log.push_back(enabled ? "undo on" : "undo off");
    }
    void FilesMayHaveChanged() override { log.push_back("review"); }
    void ShowTitleLine(std::size_t line) override { log.push_back("line " + std::to_string(line)); }
};

// A folder of files and the window's journals beside it; each Start is the program started anew.
struct Session : ListedFiles {
    TempFolder state;
    RecordingPlatform platform;
    RecordingView view;
    // Declared last, so it is destroyed before the platform and the view it was given.
    std::unique_ptr<BatchFlow> flow;

    Session() {
        platform.beforeRename = [this](const std::string&) { view.log.push_back("rename"); };
        Start();
    }
    void Start() {
        // The folder, the file list and the journal path outlive the old flow, which is what makes
        // this a restart and not a fresh session.
        flow =
            std::make_unique<BatchFlow>(state.PathOf("morvane"), files, platform, platform, view);
    }
    std::vector<std::string> TakeLog() { return std::exchange(view.log, {}); }
};

using Log = std::vector<std::string>;

TEST(BatchFlow, ABatchClearsTheStatusFirstAndOffersItsUndoWhichPutsTheNamesBack) {
    Session s;
    s.ListFiles({"a.jpg", "b.jpg"});
    s.flow->Rename("Beach\nSea");
    EXPECT_EQ(s.folder.Names(), (std::set<std::string>{"Beach.jpg", "Sea.jpg"}));
    EXPECT_EQ(s.TakeLog(),
              (Log{"undo off", "status \"\"", "rename", "rename", "review", "undo on"}));

    s.flow->UndoLastRename();
    EXPECT_EQ(s.folder.Names(), (std::set<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(s.TakeLog(),
              (Log{"status \"\"", "undo off", "rename", "rename", "undo off", "review"}));
}

TEST(BatchFlow, ARefusedBatchShowsItsLineAndLeavesTheLastBatchToUndo) {
    Session s;
    s.ListFiles({"a.jpg", "b.jpg"});
    s.flow->Rename("One\nTwo");
    s.TakeLog();

    s.flow->Rename("Three\nx?y");
    EXPECT_EQ(s.folder.Names(), (std::set<std::string>{"One.jpg", "Two.jpg"}));
    EXPECT_EQ(s.TakeLog(), (Log{"status \"\"", "review", "line 1"}));

    s.flow->UndoLastRename();
    EXPECT_EQ(s.folder.Names(), (std::set<std::string>{"a.jpg", "b.jpg"}));
}

TEST(BatchFlow, TheLastBatchIsUndoneAfterARestartAndRecoveryIsOfferedOnce) {
    Session s;
    s.ListFiles({"a.jpg"});
    s.flow->OfferRecovery();
    s.flow->Rename("Beach");
    s.Start();
    s.TakeLog();

    s.flow->OfferRecovery();
    s.flow->OfferRecovery();
    // The second offer adds nothing to the log; with two offers answered, "undo on" would stand
    // here twice.
    EXPECT_EQ(s.TakeLog(), (Log{"undo on"}));
    s.flow->UndoLastRename();
    EXPECT_EQ(s.folder.Names(), (std::set<std::string>{"a.jpg"}));
    EXPECT_EQ(s.TakeLog(), (Log{"status \"\"", "undo off", "rename", "undo off", "review"}));
}

}  // namespace
}  // namespace morvane
