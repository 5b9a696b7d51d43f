// The Windows front-end's tests: windows need COM set up on their thread (pictures, the shell), as
// the program has it.

#include <gtest/gtest.h>
#include <ole2.h>
#include <shellapi.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/FsPath.h"
#include "core/WideText.h"
#include "tests/win32/SelectionChild.h"
#include "win32/ExplorerSelection.h"

namespace morvane {

// Splits the process's own command line in its wide form, so it needs no argv from main; when the
// switch is absent it returns false before any file is opened.
bool RunSelectionChild() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(argv, argv + count);
    LocalFree(argv);
    // Needs the switch and the output path both present, which also makes begin() + 3 valid below;
    // with exactly three arguments PathsToList gets an empty list.
    if (arguments.size() < 3 || arguments[1] != kSelectionChildSwitch) return false;
    const std::optional<std::vector<std::wstring>> listed =
        PathsToList({arguments.begin() + 3, arguments.end()});
    std::ofstream out(FsPath(Utf8FromWide(arguments[2])), std::ios::binary);
    if (!listed) {
        out << kHandedOver << '\n';
        return true;
    }
    out << "listed\n";
    for (const std::wstring& path : *listed) out << Utf8FromWide(path) << '\n';
    return true;
}

}  // namespace morvane

int main(int argc, char** argv) {
    // Comes before COM and GoogleTest are set up, so a child run executes no tests.
    if (morvane::RunSelectionChild()) return 0;
    OleInitialize(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
