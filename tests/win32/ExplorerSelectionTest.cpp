// Explorer starts one process per selected item; the first gathers them all. The processes here
// are this test program itself, started in the child role that TestMain.cpp gives it.

#include "win32/ExplorerSelection.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/WideText.h"
#include "tests/core/TempFolder.h"
#include "tests/win32/SelectionChild.h"

namespace morvane {
namespace {

// Checks that a selection which starts many processes ends up as one list. The first test calls
// PathsToList in this process, without the switch, and bounds how long it may take. The second
// starts six children of this program, each with one item and its own output file, waits for them
// to exit and then reads the files. One file must hold the whole selection, and the others the
// mark of a child that handed its item over.
TEST(ExplorerSelection, WithoutTheSwitchTheArgumentsAreListedAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::wstring> arguments = {L"C:\\a.jpg", L"C:\\b.jpg"};

    EXPECT_EQ(PathsToList(arguments), arguments);
    EXPECT_EQ(PathsToList({}), std::vector<std::wstring>{});

    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
}

// Nothing is escaped, so the text must hold no quote and must not end in a backslash.
std::wstring QuotedArgument(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

TEST(ExplorerSelection, ProcessesStartedForOneSelectionListItAllInOneWindow) {
    TempFolder folder;
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    constexpr int kItems = 6;
    std::vector<PROCESS_INFORMATION> processes;
    std::set<std::wstring> items;
    for (int i = 0; i < kItems; ++i) {
        // The spaces would split an unquoted argument, and the accented letters must survive the
        // trip through the child's UTF-8 file.
        const std::wstring item = L"C:\\Photos\\IMG \u00e9t\u00e9 " + std::to_wstring(i) + L".jpg";
        items.insert(item);
        std::wstring command = QuotedArgument(program) + L" " + kSelectionChildSwitch + L" " +
                               QuotedArgument(*WideFromUtf8(folder.PathOf(std::to_string(i)))) +
                               L" " + kSelectionSwitch + L" " + QuotedArgument(item);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into its command line, hence the mutable buffer.
        ASSERT_TRUE(CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        processes.push_back(process);
    }
    for (const PROCESS_INFORMATION& process : processes) {
        // Waiting for the exit comes before any reading, so that the files are complete.
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // Each child wrote what it would list, a line per path, or nothing when it handed its own on.
    std::vector<std::vector<std::wstring>> lists;
    for (int i = 0; i < kItems; ++i) {
        std::ifstream in(FsPath(folder.PathOf(std::to_string(i))), std::ios::binary);
        ASSERT_TRUE(in) << "child " << i << " wrote nothing";
        std::string line;
        std::getline(in, line);
        if (line == kHandedOver) continue;
        std::vector<std::wstring> list;
        for (std::string path; std::getline(in, path);) list.push_back(*WideFromUtf8(path));
        lists.push_back(list);
    }
    ASSERT_EQ(lists.size(), 1u) << "the selection went to more than one window";
    EXPECT_EQ(std::set<std::wstring>(lists[0].begin(), lists[0].end()), items);
    // The set above hides repeats, so the count catches an item listed twice.
    EXPECT_EQ(lists[0].size(), items.size());
}

}  // namespace
}  // namespace morvane
