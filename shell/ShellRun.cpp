#include "shell/ShellRun.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "core/BatchJournal.h"
#include "core/FsPath.h"
#include "core/StopSignals.h"
#include "core/TitleReview.h"
#include "shell/EntryPaths.h"
#include "shell/ShellPlatform.h"
#include "window/BatchFlow.h"
#include "window/DropTarget.h"
#include "window/TitleFile.h"

#ifdef __linux__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace morvane {
namespace {

// What the window would draw of a batch: here only the title line a refusal names, and whether
// there is a batch to undo.
class ShellView : public BatchView {
public:
    void ShowStatus(const std::string&) override {}
    void EnableUndoLastRename(bool enabled) override { undoable = enabled; }
    void FilesMayHaveChanged() override {}
    void ShowTitleLine(std::size_t line) override { refusedLine = line; }

    bool undoable = false;
    std::optional<std::size_t> refusedLine;
};

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The whole of a stream, read in large blocks.
std::string ReadStream(std::istream& in) {
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The whole of a file, or of standard input for "-"; waits for a pipe's writer to finish.
std::optional<std::string> ReadAll(const std::string& path, Streams io) {
    if (path == "-") return ReadStream(io.in);
    std::ifstream file(FsPath(path), std::ios::binary);
    if (file.is_open()) {
        std::string bytes = ReadStream(file);
        if (!file.bad()) return bytes;
    }
    io.err << "morvane: cannot read '" << path
           << "': " << std::error_code(errno, std::generic_category()).message() << '\n';
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reports go to out, errors to err, a refusal with the title line it names.
void Print(const std::vector<ShownAlert>& alerts, Streams io,
           std::optional<std::size_t> line = std::nullopt) {
    for (const ShownAlert& alert : alerts) {
        if (alert.kind == AlertKind::Information) {
            io.out << Trimmed(alert.text) << '\n';
            continue;
        }
        io.err << "morvane: ";
        if (line) io.err << "line " << *line + 1 << ": ";
        io.err << Trimmed(alert.text) << '\n';
    }
}

bool AnyError(const std::vector<ShownAlert>& alerts) {
    for (const ShownAlert& alert : alerts) {
        if (alert.kind == AlertKind::Error) return true;
    }
    return false;
}

// An error before any rename refused the run; one after it reports files that kept their names.
int StatusOf(const std::vector<ShownAlert>& alerts, const ShellPlatform& platform) {
    if (!AnyError(alerts)) return kExitDone;
    return platform.RenamesTried() ? kExitPartly : kExitRefused;
}

// A run a stop signal ended leaves its journal, as the window's does.
std::optional<int> StoppedStatus(Streams io) {
    const int signal = StopSignal();
    if (signal == 0) return std::nullopt;
    io.err << "morvane: stopped by signal " << signal
           << "; the batch is left for --recover or the next start to answer\n";
    return 128 + signal;
}

// The paths of the operands and of the list, each resolved as the window's command line
// resolves it; nothing when one cannot be listed, each such one named. A file that is not there
// is left to the batch, whose first look at the files refuses it.
std::optional<std::vector<std::string>> ListedPaths(const ShellOptions& options, Streams io) {
    std::vector<std::string> named = options.operands;
    if (!options.filesFrom.empty()) {
        const std::optional<std::string> list = ReadAll(options.filesFrom, io);
        if (!list) return std::nullopt;
        const char end = options.nulSeparated ? '\0' : '\n';
        for (std::size_t at = 0; at < list->size();) {
            std::size_t stop = list->find(end, at);
            if (stop == std::string::npos) stop = list->size();
            std::string_view path = std::string_view(*list).substr(at, stop - at);
#ifdef _WIN32
            if (!options.nulSeparated && path.ends_with('\r')) path.remove_suffix(1);
#endif
            if (!path.empty()) named.emplace_back(path);
            at = stop + 1;
        }
    }
    EntryResolver resolver(false);
    std::vector<std::string> paths;
    paths.reserve(named.size());
    bool listable = true;
    for (const std::string& argument : named) {
        EntryPath entry = resolver.Resolve(argument);
        if (entry.failure.empty()) {
            paths.push_back(std::move(entry.path));
            continue;
        }
        io.err << "morvane: cannot list '" << argument << "': " << entry.failure << '\n';
        listable = false;
    }
    if (!listable) return std::nullopt;
    return paths;
}

// The warnings the window's marks give the titles that the batch renames as typed.
void PrintWarnings(const FileList& files, const TitleLines& titles, Streams io) {
    TitleReview review;
    review.SetFiles(files.Entries(), ReadFolderEntries(FoldersOf(files.Entries())));
    std::vector<std::string> lines;
    lines.reserve(titles.Count());
    for (std::size_t i = 0; i < titles.Count(); ++i) lines.push_back(titles.Line(i));
    review.ReplaceLines(0, 0, std::move(lines));
    for (std::size_t i = 0; i < review.LineCount(); ++i) {
        const TitleIssue issue = review.Issue(i);
        if (issue == TitleIssue::None || IsRefusal(issue)) continue;
        io.out << "line " << i + 1 << ": warning: " << Trimmed(TextAsWritten(review.Reason(i)))
               << '\n';
    }
}

// The batch's checks and plan without a journal, through a platform that renames nothing.
int DryRun(FileList& files, const std::string& titleText, ShellPlatform& platform, Streams io) {
    const TitleLines titles(titleText);
    const BatchResult result = RenameBatch(files, titles, platform, kNativeNameCase, nullptr);
    if (result.report) ShowAlert(*result.report, {}, platform);
    std::vector<ShownAlert> alerts = platform.TakeAlerts();
    if (AnyError(alerts)) {
        Print(alerts, io, result.refusedLine);
        return kExitRefused;
    }
    for (const RenamedFile& renamed : result.renamed)
        io.out << renamed.oldPath << " -> " << renamed.newPath << '\n';
    PrintWarnings(files, titles, io);
    return kExitDone;
}

// A batch cut short is answered first, as at the window's start; unanswered, it is described and
// nothing else runs.
std::optional<int> OfferRecovery(BatchFlow& flow, ShellPlatform& platform, Streams io) {
    flow.OfferRecovery();
    Print(platform.TakeAlerts(), io);
    if (platform.Unanswered().empty()) return std::nullopt;
    for (const std::string& question : platform.Unanswered())
        io.err << "morvane: " << question << '\n';
    io.err << "morvane: answer with --recover put-back or --recover finish\n";
    return kExitRecoveryPending;
}

#ifdef __linux__
// A batch of many files touches hundreds of megabytes afresh, and every page touched is a fault:
// the heap is grown in one large step, asked to be given in huge pages, and kept once freed.
void GrowHeapInHugePages() {
    constexpr std::size_t kHugePage = 2 << 20;
    constexpr std::size_t kGrowth = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kGrowth));
    mallopt(M_TOP_PAD, static_cast<int>(kGrowth));
    // The heap grows by the pad at its next growth, which this block needs.
    void* const block = std::malloc(kHugePage);
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    if (block && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}
#endif

int RunBatch(const ShellOptions& options, Streams io) {
#ifdef __linux__
    GrowHeapInHugePages();
#endif
    const std::optional<std::string> titleBytes = ReadAll(options.titles, io);
    if (!titleBytes) return kExitUsage;
    std::optional<std::vector<std::string>> paths = ListedPaths(options, io);
    if (!paths) return kExitUsage;
    ShellPlatform platform(std::nullopt, options.dryRun);
    FileList files;
    AddDroppedFiles(files, IntakePaths(std::move(*paths)), platform, {});
    Print(platform.TakeAlerts(), io);
    const std::string titleText = TitleFileText(*titleBytes);
    if (options.dryRun) return DryRun(files, titleText, platform, io);

    ShellView view;
    BatchFlow flow(JournalFolder(), files, platform, platform, view);
    flow.RunOneBatchOnly();
    if (const std::optional<int> pending = OfferRecovery(flow, platform, io)) return *pending;
    flow.Rename(titleText);
    if (const std::optional<int> stopped = StoppedStatus(io)) return *stopped;
    const std::vector<ShownAlert> alerts = platform.TakeAlerts();
    Print(alerts, io, view.refusedLine);
    return StatusOf(alerts, platform);
}

int RunUndo(Streams io) {
    ShellPlatform platform(std::nullopt, false);
    FileList files;
    ShellView view;
    BatchFlow flow(JournalFolder(), files, platform, platform, view);
    if (const std::optional<int> pending = OfferRecovery(flow, platform, io)) return *pending;
    if (!view.undoable) {
        io.err << "morvane: no batch to undo: none was kept, or an open window holds the last "
                  "one\n";
        return kExitRefused;
    }
    flow.UndoLastRename();
    if (const std::optional<int> stopped = StoppedStatus(io)) return *stopped;
    const std::vector<ShownAlert> alerts = platform.TakeAlerts();
    Print(alerts, io);
    return StatusOf(alerts, platform);
}

int RunRecover(RecoveryChoice answer, Streams io) {
    ShellPlatform platform(answer, false);
    FileList files;
    ShellView view;
    BatchFlow flow(JournalFolder(), files, platform, platform, view);
    flow.OfferRecovery();
    if (const std::optional<int> stopped = StoppedStatus(io)) return *stopped;
    const std::vector<ShownAlert> alerts = platform.TakeAlerts();
    Print(alerts, io);
    if (platform.Answered() == 0) io.out << "No batch was cut short: nothing to recover.\n";
    return StatusOf(alerts, platform);
}

}  // namespace

int RunShellCommand(const ShellOptions& options, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    const Streams io{in, out, err};
    CatchStopSignals();
    switch (options.command) {
        case ShellCommand::Batch:
            return RunBatch(options, io);
        case ShellCommand::Undo:
            return RunUndo(io);
        case ShellCommand::Recover:
            return RunRecover(*options.recover, io);
        default:
            return kExitUsage;
    }
}

}  // namespace morvane
