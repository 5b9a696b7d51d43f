// Add Files… and Add Folder… in the system's own dialog, and the files Explorer copies, under the
// real Windows API: the dialogs are typed into as a keyboard user does.

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/WideText.h"
#include "tests/core/TempFolder.h"
#include "tests/win32/ModalDriver.h"
#include "win32/CopiedFiles.h"
#include "win32/Win32Platform.h"

namespace morvane {
namespace {

using Paths = std::vector<std::string>;

// Typed into the box that has the focus. Wine's dialog takes no posted characters, so the box
// is given the text that typing would leave; the keys that follow are pressed.
void TypeText(const std::string& text) {
    SetWindowTextW(GetFocus(), WideFromUtf8(text).value().c_str());
}

class FileDialogs : public ::testing::Test {
protected:
    FileDialogs() { platform.SetMainWindow(owner.Handle()); }

    // Answers the next dialog by typing the text and pressing Enter, or Esc for none.
    Paths ChooseFiles(const std::string& typed) {
        const WhenShown driver(L"#32770", [&](HWND) {
            if (typed.empty()) {
                PressKey(VK_ESCAPE);
                return;
            }
            TypeText(typed);
            PressKey(VK_RETURN);
        });
        return platform.AskForFiles();
    }

    TempFolder temp;
    OwnerWindow owner{{300, 200, 300 + 615, 200 + 413}};
    Win32Platform platform;
};

TEST_F(FileDialogs, AddFilesGivesTheFileTypedInTheDialogAndEscGivesNone) {
    const std::string episode = temp.CreateFile("Pilot episode.mkv", "v");
    EXPECT_EQ(ChooseFiles(episode), Paths{episode});
    EXPECT_EQ(ChooseFiles(""), Paths{});
}

TEST_F(FileDialogs, AddFilesTakesManyFilesOfOneFolder) {
    const std::string a = temp.CreateFile("a.mkv", "a");
    const std::string b = temp.CreateFile("b.mkv", "b");
    EXPECT_EQ(ChooseFiles("\"" + b + "\" \"" + a + "\""), (Paths{b, a}));
}

TEST_F(FileDialogs, AddFolderGivesTheFolderTyped) {
    const std::string season = temp.CreateFolder("Season 1");
    const WhenShown driver(L"#32770", [&](HWND) {
        TypeText(season);
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(platform.AskForFolder(), season);
}

// Explorer's Copy puts a drop handle on the clipboard: its paths, in order; text is no file.
TEST(CopiedFiles, ThePathsOfTheClipboardsDropHandleInOrder) {
    const std::vector<std::wstring> paths = {L"C:\\Users\\ann\\b.mkv",
                                             L"C:\\Users\\ann\\caf\u00e9 a.srt"};
    std::size_t chars = 1;
    for (const std::wstring& path : paths) chars += path.size() + 1;
    const HGLOBAL memory =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* at = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& path : paths) {
        std::memcpy(at, path.c_str(), path.size() * sizeof(wchar_t));
        at += path.size() + 1;
    }
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, memory);
    CloseClipboard();
    EXPECT_EQ(CopiedFilePaths(nullptr),
              (Paths{"C:\\Users\\ann\\b.mkv", "C:\\Users\\ann\\caf\xC3\xA9 a.srt"}));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(CopiedFilePaths(nullptr), Paths{});
}

}  // namespace
}  // namespace morvane
