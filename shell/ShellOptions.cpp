/*
 * Turns the arguments after the program's name into a ShellOptions: one pass fills in values,
 * operands and mistakes, then what was seen decides the command. ReadShellOptions lets an
 * OptionReader write straight into the options it returns, while the reader keeps aside the flags
 * that matter only to the choice of a command. ChooseCommand runs last, and only on arguments read
 * without a mistake, because it judges combinations that a half-read line would distort. A mistake
 * does not stop the pass, so several can be reported at once. HelpText stands apart and has to be
 * kept in step with the options by hand.
 */
#include "shell/ShellOptions.h"

#include <algorithm>
#include <array>

#include "window/AboutText.h"

namespace morvane {
namespace {

// Qt's options that take a value, and those that do not: the window's toolkit reads them from
// the same command line.
constexpr std::array<std::string_view, 13> kQtValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
// Compared with the whole option, so "-reverse" is passed over while "-reverse=1" counts as
// unknown.
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Walks the arguments with one shared position, next_: ReadAll takes an argument, and whatever
// reads it may take the following one as its value. It holds references to the arguments and the
// options, so both have to outlive it.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& arguments, ShellOptions& options)
        : arguments_(arguments), options_(options) {}

    void ReadAll() {
        bool optionsEnded = false;
        // The loop has no step of its own, because Value and ReadShort move next_ too: of
        // "--titles t.txt a.jpg" the first round takes two arguments, and the second starts at
        // a.jpg.
        for (next_ = 0; next_ < arguments_.size();) {
            const std::string& argument = arguments_[next_++];
            if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
                // A lone "-" is an operand, and after "--" so is everything else, a second "--"
                // included.
                options_.operands.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.starts_with("--")) {
                ReadLong(std::string_view(argument).substr(2));
            } else {
                ReadShort(std::string_view(argument).substr(1));
            }
        }
    }

    bool helpAsked = false;
    bool versionAsked = false;
    // Kept apart from the text of titles, which may be empty: "--titles=" still asks for a batch.
    bool titlesGiven = false;
    bool undoAsked = false;

private:
    void ReadLong(std::string_view option) {
        // Only the first '=' divides: "--titles=a=b" has the name titles and the value a=b.
        // Without one, find gives npos and the name is the whole option.
        const std::size_t equals = option.find('=');
        const std::string_view name = option.substr(0, equals);
        std::optional<std::string> inline_;
        if (equals != std::string_view::npos) inline_ = std::string(option.substr(equals + 1));
        if (name == "titles") {
            if (const auto value = Value(name, inline_)) {
                options_.titles = *value;
                titlesGiven = true;
            }
        } else if (name == "files-from") {
            if (const auto value = Value(name, inline_)) options_.filesFrom = *value;
        } else if (name == "recover") {
            if (const auto value = Value(name, inline_)) ReadAnswer(*value);
        } else if (inline_ && Flag(name)) {
            // Flag has already set the option here, as for "--undo=1"; the mistake is what keeps
            // ChooseCommand from acting on it.
            Mistake("The option '--" + std::string(name) + "' takes no value.");
        } else if (!Flag(name)) {
            // An unknown name with a value, such as "--colour=1", ends here too, after Flag has
            // turned it down twice.
            Mistake("Unknown option '" + std::string(name) + "'.");
        }
    }

    void ReadShort(std::string_view option) {
        const std::string_view name = option.substr(0, option.find('='));
        // The lengths tell the two forms apart: in "-style fusion" name and option are equally
        // long and the next argument is skipped, in "-style=fusion" nothing more is. A value
        // missing at the very end is not reported.
        if (Among(kQtValueOptions, name)) {
            // The value follows, or is joined by '=': Qt takes it, not this program.
            if (name.size() == option.size() && next_ < arguments_.size()) ++next_;
            return;
        }
        if (Among(kQtFlags, option)) return;
        // Matched whole, so short options cannot be bundled: "-h0" is unknown.
        const std::string_view longName = option == "h"   ? "help"
                                          : option == "v" ? "version"
                                          : option == "0" ? "null"
                                                          : "";
        if (!Flag(longName)) Mistake("Unknown option '" + std::string(option) + "'.");
    }

    // Sets a flag option; false when there is none of this name.
    bool Flag(std::string_view name) {
        // Each of these returns assigns and yields true, so asking for a flag also sets it.
        if (name == "help") return helpAsked = true;
        if (name == "version") return versionAsked = true;
        if (name == "null") return options_.nulSeparated = true;
        if (name == "dry-run") return options_.dryRun = true;
        if (name == "undo") return undoAsked = true;
        return false;
    }

    // A value joined by '=' comes first, otherwise the next argument is taken whatever it looks
    // like, which lets "-" name standard input. It returns nothing only when the arguments have
    // run out, and the mistake is then already noted.
    std::optional<std::string> Value(std::string_view name,
                                     const std::optional<std::string>& given) {
        if (given) return given;
        if (next_ < arguments_.size()) return arguments_[next_++];
        Mistake("Missing value after '--" + std::string(name) + "'.");
        return std::nullopt;
    }

    // An unknown answer leaves recover as it was; of several good ones the last counts.
    void ReadAnswer(const std::string& answer) {
        if (answer == "put-back") {
            options_.recover = RecoveryChoice::PutBack;
        } else if (answer == "finish") {
            options_.recover = RecoveryChoice::FinishBatch;
        } else {
            Mistake("Unknown answer '" + answer + "' to --recover: put-back or finish.");
        }
    }

    void Mistake(std::string text) { options_.mistakes.push_back(std::move(text)); }

    const std::vector<std::string>& arguments_;
    ShellOptions& options_;
    std::size_t next_ = 0;
};

// The command the options ask for, and the mistakes of options that do not go together.
void ChooseCommand(const OptionReader& read, ShellOptions& options) {
    auto& mistakes = options.mistakes;
    // Help and version are not counted, since they override the other commands below.
    const int commands = int(read.titlesGiven) + int(read.undoAsked) + int(bool(options.recover));
    if (commands > 1) mistakes.push_back("Only one of --titles, --undo and --recover at a time.");
    if (read.titlesGiven) {
        options.command = ShellCommand::Batch;
        // The titles would use up the stream and leave nothing for the list.
        if (options.titles == "-" && options.filesFrom == "-")
            mistakes.push_back("--titles and --files-from cannot both read standard input.");
    } else {
        // Only a batch reads these three, so without --titles they are reported rather than
        // silently ignored.
        if (options.dryRun) mistakes.push_back("--dry-run goes with --titles.");
        if (!options.filesFrom.empty()) mistakes.push_back("--files-from goes with --titles.");
        if (options.nulSeparated) mistakes.push_back("-0 goes with --files-from.");
    }
    // The branch above handles -0 without --titles, so this message appears at most once.
    if (read.titlesGiven && options.nulSeparated && options.filesFrom.empty())
        mistakes.push_back("-0 goes with --files-from.");
    if (read.undoAsked) options.command = ShellCommand::Undo;
    if (options.recover) options.command = ShellCommand::Recover;
    if ((read.undoAsked || options.recover) && !options.operands.empty())
        mistakes.push_back("--undo and --recover take no files.");
    // Assigned last so that they win: "--undo --help" shows the help, and help wins over version.
    if (read.versionAsked) options.command = ShellCommand::Version;
    if (read.helpAsked) options.command = ShellCommand::Help;
}

}  // namespace

ShellOptions ReadShellOptions(const std::vector<std::string>& arguments) {
    ShellOptions options;
    OptionReader reader(arguments, options);
    reader.ReadAll();
    // After a reading mistake the command stays Window whatever was asked, so a caller has to look
    // at mistakes before command.
    if (options.mistakes.empty()) ChooseCommand(reader, options);
    return options;
}

std::string HelpText() {
    // The adjoining literals are one text with its line breaks set by hand, and the version closes
    // it. The statuses 0 to 5 repeat the kExit constants, and 128+N is what a run ended by a stop
    // signal returns.
    return std::string(
               "Usage: morvane [options] [FILE|FOLDER]...\n"
               "       morvane --titles TITLES [--dry-run] [--files-from LIST [-0]] "
               "[FILE|FOLDER]...\n"
               "       morvane --undo | --recover put-back|finish\n"
               "\n"
               "Renames a batch of files to a list of new titles: file i takes title i, in "
               "its own folder,\nkeeping its extension. Without --titles the files and "
               "folders named are listed in the\nwindow's left panel at start, in this "
               "order, as if dropped there. With --titles the batch\nruns here, with the "
               "window's checks and journal, and needs no display.\n"
               "\n"
               "Options:\n"
               "  -h, --help                 Show this help and exit.\n"
               "  -v, --version              Show the version and exit.\n"
               "  --titles TITLES            Rename the files to the lines of the text "
               "file TITLES\n"
               "                             (- reads standard input), without a window.\n"
               "  --dry-run                  Print each old and new path and the titles' "
               "warnings;\n"
               "                             rename nothing.\n"
               "  --files-from LIST          Also rename the files LIST names, one a line "
               "(- reads\n"
               "                             standard input).\n"
               "  -0, --null                 The paths in LIST end with a zero byte, not a "
               "line break.\n"
               "  --undo                     Put back the last batch, the window's or the "
               "shell's.\n"
               "  --recover put-back|finish  Answer a batch cut short: give its files their "
               "old names,\n"
               "                             or finish renaming them.\n"
               "  --                         End the options.\n"
               "\n"
               "The window's toolkit reads its own options too: -platform NAME, -style "
               "NAME,\n-stylesheet FILE, -platformtheme NAME, -display DISPLAY, "
               "-geometry GEOMETRY, -reverse.\n"
               "\n"
               "Arguments:\n"
               "  FILE|FOLDER                A file or folder to rename: a path, or a "
               "file:// URL.\n"
               "\n"
               "Exit status:\n"
               "  0  done: the window closed, or every file was renamed (or, with "
               "--dry-run, would be)\n"
               "  1  refused: a check failed, or nothing was left to undo; nothing was "
               "renamed\n"
               "  2  a mistake on the command line, or a file that cannot be listed\n"
               "  3  partly renamed: the report names the files that kept their names\n"
               "  4  a batch cut short waits for an answer: --recover put-back|finish\n"
               "  5  the window needs a graphical display and found none\n"
               "  128+N  stopped by signal N\n"
               "\nMorvane ") +
           kVersionText + "\n";
}

}  // namespace morvane
