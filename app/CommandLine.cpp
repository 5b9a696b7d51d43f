/*
 * Settles a run in three steps: mistakes first, then the command, then the operands as paths. Only
 * the window command reaches the last step, and a result without an exit status tells the caller
 * to open the window.
 */
#include "app/CommandLine.h"

#include <ostream>

#include "shell/EntryPaths.h"
#include "shell/ShellOptions.h"
#include "shell/ShellRun.h"
#include "window/AboutText.h"

StartRequest ReadCommandLine(const std::vector<std::string>& arguments, std::istream& in,
                             std::ostream& out, std::ostream& err) {
    using namespace morvane;
    const ShellOptions options = ReadShellOptions(arguments);
    if (!options.mistakes.empty()) {
        for (const std::string& mistake : options.mistakes) err << "morvane: " << mistake << '\n';
        err << "Try 'morvane --help' for more information.\n";
        return {kExitUsage, {}};
    }
    switch (options.command) {
        case ShellCommand::Help:
            out << HelpText();
            return {kExitDone, {}};
        case ShellCommand::Version:
            out << "Morvane " << kVersionText << '\n';
            return {kExitDone, {}};
        case ShellCommand::Window:
            break;
        default:
            // Whatever status the command returns is set here, even zero, so no window follows.
            return {RunShellCommand(options, in, out, err), {}};
    }
    StartRequest request;
    EntryResolver resolver;
    for (const std::string& argument : options.operands) {
        EntryPath entry = resolver.Resolve(argument);
        if (entry.failure.empty()) {
            request.paths.push_back(std::move(entry.path));
            continue;
        }
        // Every path that cannot be listed is named before the run ends.
        err << "morvane: cannot list '" << argument << "': " << entry.failure << '\n';
        // The loop goes on, so a good, a bad and a good operand leave two paths beside this
        // status; callers must test the status first.
        request.exitStatus = kExitUsage;
    }
    return request;
}
