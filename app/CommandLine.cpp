#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "ui/LocalFileUrl.h"
#include "ui/Unit1.h"

namespace fs = std::filesystem;

namespace {

// The arguments that are not options, by the parser's own rule ("--" ends the options, a lone
// "-" is not one), as argv's bytes: Qt's decoding of argv would turn a name that is not valid
// UTF-8 into the name of another file.
std::vector<std::string> OperandBytes(int argc, char* argv[]) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || argument == "-" || !argument.starts_with('-'))
            operands.emplace_back(argument);
    }
    return operands;
}

struct EntryPath {
    std::string path;     // as a drop of the entry would carry it
    std::string failure;  // why it cannot be listed, when it cannot
};

// The entry an argument names: a file URL's path, or a path taken from the current folder. The
// folder part becomes the real folder; the last part stays the entry itself, so a link is listed
// as the link. Trailing separators go, as "photos/" from a shell's completion names "photos".
EntryPath ResolveEntry(const std::string& argument) {
    fs::path named(argument);
    if (argument.starts_with("file:")) {
        std::optional<std::string> local = LocalFilePath(QByteArray::fromStdString(argument));
        if (!local) return {{}, "not a file of this computer"};
        named = std::move(*local);
    }
    try {
        fs::path entry = fs::absolute(named);
        while (entry.has_relative_path() && !entry.has_filename()) entry = entry.parent_path();
        const fs::path name = entry.filename();
        // "." and ".." name a folder by its relation to another: the folder itself is listed.
        entry = name == "." || name == ".." ? fs::canonical(entry)
                                            : fs::canonical(entry.parent_path()) / name;
        if (!fs::exists(fs::symlink_status(entry)))
            throw fs::filesystem_error("",
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        return {entry.string(), {}};
    } catch (const fs::filesystem_error& failure) {
        return {{}, failure.code().message()};
    }
}

}  // namespace

StartRequest ReadCommandLine(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);  // the parser's usage line names the program
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renames a batch of files to a list of new titles: file i of the left panel takes title i "
        "of the right panel,\nin its own folder, keeping its extension. The files and folders "
        "named here are listed in the left panel\nat start, in this order, as if dropped there."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(
        QStringLiteral("FILE|FOLDER"),
        QStringLiteral("A file or folder to rename: a path, or a file:// URL."),
        QStringLiteral("[FILE|FOLDER]..."));

    if (!parser.parse(application.arguments())) {
        std::cerr << "morvane: " << parser.errorText().toStdString()
                  << "\nTry 'morvane --help' for more information.\n";
        return {kExitUsage, {}};
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return {kExitSuccess, {}};
    }
    if (parser.isSet(version)) {
        std::cout << "Morvane " << morvane::kVersionText << '\n';
        return {kExitSuccess, {}};
    }

    StartRequest request;
    for (const std::string& argument : OperandBytes(argc, argv)) {
        const EntryPath entry = ResolveEntry(argument);
        if (entry.failure.empty()) {
            request.paths.push_back(entry.path);
            continue;
        }
        // Every path that cannot be listed is named before the run ends.
        std::cerr << "morvane: cannot list '" << argument << "': " << entry.failure << '\n';
        request.exitStatus = kExitUsage;
    }
    return request;
}
