// Morvane: renames a batch of files to a list of new titles.

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>

#include "app/CommandLine.h"
#include "app/WindowMain.h"
#include "shell/ShellOptions.h"

namespace {

// The folder this program was started from.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

// Loads the window's module, beside the program in its build folder or where it is installed,
// and runs it.
int OpenWindow(int argc, char* argv[], const std::vector<std::string>& paths) {
    const std::string folder = ProgramFolder();
    void* module = nullptr;
    for (const std::string& candidate :
         {folder + "morvane-window.so",
          folder + MORVANE_INSTALLED_MODULE_DIR "/morvane-window.so"}) {
        module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) break;
    }
    const auto start =
        module ? reinterpret_cast<WindowMainFunction>(dlsym(module, "MorvaneWindowMain")) : nullptr;
    if (!start) {
        std::cerr << "morvane: the window cannot open: " << dlerror() << '\n';
        return morvane::kExitNoDisplay;
    }
    // Never unloaded: the toolkit's own ending runs at the program's exit.
    return start(argc, argv, paths);
}

}  // namespace

int main(int argc, char* argv[]) {
    const StartRequest request =
        ReadCommandLine({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
    if (request.exitStatus) return *request.exitStatus;
    return OpenWindow(argc, argv, request.paths);
}
