// Speed and memory of the main window on long lists, on Qt's offscreen platform: a drop of
// 100,000 files, a title file of 100,000 lines, and a batch of 10,000 renames through the window
// against the same batch run by the core alone.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/RenameBatch.h"
#include "tests/ui/DragAndDrop.h"
#include "tests/ui/PrivateStateHome.h"
#include "tests/ui/ScriptedPlatform.h"
#include "ui/Unit1.h"

namespace {

// The core's batch with nothing around it: real renames, no alerts, no repaints.
class BareRenamePlatform : public morvane::Platform {
public:
    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const morvane::FileIdentity& file) override {
        return morvane::RenameIfStill(from, to, file);
    }
    std::vector<std::optional<morvane::FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override {
        return morvane::IdentifyFiles(paths);
    }
    void BatchProgress(std::size_t, std::size_t) override {}
};

// The window's widgets, found by their object names.
QListWidget* ListBox1(const QWidget& window) {
    return window.findChild<QListWidget*>("ListBox1");
}
QPlainTextEdit* RichEdit1(const QWidget& window) {
    return window.findChild<QPlainTextEdit*>("RichEdit1");
}
QToolButton* SpeedButton1(const QWidget& window) {
    return window.findChild<QToolButton*>("SpeedButton1");
}

struct ShownWindow {
    ScriptedPlatform platform;
    TForm1 window{platform};
    ShownWindow() { window.show(); }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<std::string> NumberedPaths(const std::string& folder, int count) {
    std::vector<std::string> paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths.push_back(folder + "/photo number " + std::to_string(i) + ".jpg");
    return paths;
}

std::vector<std::string> MakeFiles(const QTemporaryDir& folder, int count) {
    std::vector<std::string> paths = NumberedPaths(folder.path().toStdString(), count);
    for (const std::string& path : paths) std::ofstream(path) << 'x';
    return paths;
}

std::string NumberedTitles(int count) {
    std::string titles;
    for (int i = 0; i < count; ++i) titles += "Title " + std::to_string(i) + "\n";
    return titles;
}

// One title on every line: every line shares the key of every other.
std::string EqualTitles(int count) {
    std::string titles;
    for (int i = 0; i < count; ++i) titles += "Same title\n";
    return titles;
}

using TitlesOf = std::string (*)(int count);

// A drop of files that are there, so that no row is marked gone; with companions, each photo's
// sidecar lies beside it and follows its row.
void DropHundredThousand(benchmark::State& state, bool withCompanions) {
    QTemporaryDir folder;
    const std::vector<std::string> paths = MakeFiles(folder, 100'000);
    if (withCompanions) {
        for (const std::string& path : paths)
            std::ofstream(path.substr(0, path.size() - 4) + ".xmp") << 'x';
    }
    const auto mime = FileDrag(paths);
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownWindow>();
        state.ResumeTiming();
        DragAndDrop(shown->window, *mime, {ListBox1(shown->window)});
        state.PauseTiming();
        if (ListBox1(shown->window)->count() != 100'000) state.SkipWithError("files not listed");
        if (shown->window.Files().CompanionCount() != (withCompanions ? 100'000u : 0u))
            state.SkipWithError("companions not grouped");
        state.counters["peak_MB"] = PeakMegabytes();
        shown.reset();
        state.ResumeTiming();
    }
}

void DropHundredThousandFiles(benchmark::State& state) {
    DropHundredThousand(state, false);
}
BENCHMARK(DropHundredThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The target: under 400 ms and 200 MB.
void DropHundredThousandFilesWithCompanions(benchmark::State& state) {
    DropHundredThousand(state, true);
}
BENCHMARK(DropHundredThousandFilesWithCompanions)->Unit(benchmark::kMillisecond)->Iterations(3);

void LoadHundredThousandTitleLines(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string list = folder.path().toStdString() + "/titles.txt";
    std::ofstream(list) << NumberedTitles(100'000);
    const auto mime = FileDrag({list});
    ShownWindow shown;
    for (auto _ : state) {
        DragAndDrop(shown.window, *mime, {RichEdit1(shown.window)});
        shown.window.repaint();
    }
    if (RichEdit1(shown.window)->blockCount() != 100'001) state.SkipWithError("titles not loaded");
}
BENCHMARK(LoadHundredThousandTitleLines)->Unit(benchmark::kMillisecond)->Iterations(3);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for a while, as a window left alone does: timers fire, the folder watch
// reports.
void IdleFor(int milliseconds) {
    QEventLoop idle;
    QTimer::singleShot(milliseconds, &idle, &QEventLoop::quit);
    idle.exec();
}

// Longer than the folder watch takes to report changes.
constexpr int kIdleAfterBatchMs = 600;

// Renames 10,000 listed files with a click on the rename button, and the same number of fresh
// files with the core's batch alone. The final alert is recorded, not shown: at its moment the
// events are processed once, as the alert's own event loop does before it paints, and that
// moment counts as the alert on the screen. The CPU the window spends from then until it is idle
// again is the cost of the batch's aftermath.
void RenameTenThousandThroughTheWindow(benchmark::State& state) {
    constexpr int kFiles = 10'000;
    const std::string titles = NumberedTitles(kFiles);
    double windowSeconds = 0;
    double coreSeconds = 0;
    double afterCpuSeconds = 0;
    for (auto _ : state) {
        QTemporaryDir windowFolder;
        QTemporaryDir coreFolder;
        ShownWindow shown;
        DragAndDrop(shown.window, *FileDrag(MakeFiles(windowFolder, kFiles)),
                    {ListBox1(shown.window)});
        RichEdit1(shown.window)->setPlainText(QString::fromStdString(titles));
        IdleFor(kIdleAfterBatchMs);  // the review of the dropped files, and the watch settled
        morvane::FileList coreFiles;
        coreFiles.AddPaths(MakeFiles(coreFolder, kFiles));
        BareRenamePlatform bare;

        QElapsedTimer clock;
        double window = 0;
        double cpuAtAlert = 0;
        shown.platform.duringAlert = [&] {
            QCoreApplication::processEvents();
            window = clock.nsecsElapsed() / 1e9;
            cpuAtAlert = CpuSeconds();
        };
        clock.start();
        SpeedButton1(shown.window)->click();
        IdleFor(kIdleAfterBatchMs);
        afterCpuSeconds += CpuSeconds() - cpuAtAlert;
        clock.start();
        morvane::RenameBatch(coreFiles, morvane::TitleLines(titles), bare);
        const double core = clock.nsecsElapsed() / 1e9;

        if (shown.platform.alerts.size() != 1 ||
            shown.window.Files().Entries()[0].name != "Title 0.jpg")
            state.SkipWithError("batch did not complete");
        state.SetIterationTime(window);
        windowSeconds += window;
        coreSeconds += core;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["core_ms"] = 1000 * coreSeconds / iterations;
    state.counters["window_over_core"] = windowSeconds / coreSeconds;
    state.counters["after_cpu_ms"] = 1000 * afterCpuSeconds / iterations;
    std::printf(
        "Renaming %d files: through the window to the alert %.1f ms, core alone %.1f ms, ratio "
        "%.2f; CPU after the alert %.1f ms\n",
        kFiles, 1000 * windowSeconds / iterations, 1000 * coreSeconds / iterations,
        windowSeconds / coreSeconds, 1000 * afterCpuSeconds / iterations);
}
BENCHMARK(RenameTenThousandThroughTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// 10,000 files listed beside 10,000 titles, the caret at the end of the middle title.
struct ReviewedWindow : ShownWindow {
    static constexpr int kLines = 10'000;
    QTemporaryDir folder;

    explicit ReviewedWindow(TitlesOf titles) {
        DragAndDrop(window, *FileDrag(MakeFiles(folder, kLines)), {ListBox1(window)});
        QCoreApplication::processEvents();  // the folder is read once the rows have settled
        RichEdit1(window)->setPlainText(QString::fromStdString(titles(kLines)));
        QTextCursor caret(RichEdit1(window)->document()->findBlockByNumber(kLines / 2));
        caret.movePosition(QTextCursor::EndOfBlock);
        RichEdit1(window)->setTextCursor(caret);
        RichEdit1(window)->setFocus();
        window.repaint();
    }

    void PressKey(Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(RichEdit1(window), &press);
        QCoreApplication::sendEvent(RichEdit1(window), &release);
    }
};

// Keys pressed in a title among 10,000, alternating between the two given: the review of the lines
// they change and the lines those can collide with, and the repaint of both panels.
void TypeAmongTenThousandTitles(benchmark::State& state, TitlesOf titles, Qt::Key key,
                                const char* text) {
    ReviewedWindow shown(titles);
    bool first = true;
    for (auto _ : state) {
        if (first)
            shown.PressKey(key, text);
        else
            shown.PressKey(Qt::Key_Backspace, {});
        RichEdit1(shown.window)->viewport()->repaint();
        ListBox1(shown.window)->viewport()->repaint();
        first = !first;
    }
    if (!first) shown.PressKey(Qt::Key_Backspace, {});
    if (RichEdit1(shown.window)->blockCount() != ReviewedWindow::kLines + 1)
        state.SkipWithError("titles changed");
}
// A letter, then Backspace, at the end of the middle title.
BENCHMARK_CAPTURE(TypeAmongTenThousandTitles, letter_numbered_titles, &NumberedTitles, Qt::Key_A,
                  "a")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeAmongTenThousandTitles, letter_equal_titles, &EqualTitles, Qt::Key_A, "a")
    ->Unit(benchmark::kMicrosecond);
// Enter, then Backspace, in the middle of the text: every line after it pairs with another file.
BENCHMARK_CAPTURE(TypeAmongTenThousandTitles, enter_numbered_titles, &NumberedTitles,
                  Qt::Key_Return, "\r")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeAmongTenThousandTitles, enter_equal_titles, &EqualTitles, Qt::Key_Return,
                  "\r")
    ->Unit(benchmark::kMicrosecond);

// Pastes 10,000 titles beside 10,000 files with the editor's Paste command: the review of every
// line and the repaint.
void PasteTenThousandTitles(benchmark::State& state, TitlesOf titles) {
    ReviewedWindow shown(titles);
    QGuiApplication::clipboard()->setText(QString::fromStdString(titles(ReviewedWindow::kLines)));
    for (auto _ : state) {
        state.PauseTiming();
        RichEdit1(shown.window)->clear();
        shown.window.repaint();
        state.ResumeTiming();
        shown.window.Action(morvane::CommandId::Paste)->trigger();
        shown.window.repaint();
    }
    if (RichEdit1(shown.window)->blockCount() != ReviewedWindow::kLines + 1)
        state.SkipWithError("titles not pasted");
}
BENCHMARK_CAPTURE(PasteTenThousandTitles, numbered_titles, &NumberedTitles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(PasteTenThousandTitles, equal_titles, &EqualTitles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Sorts the 10,000 files beside 10,000 titles with the list's Sort List command: the folder read
// again, every line reviewed against its file, and the repaint.
void SortBesideTenThousandTitles(benchmark::State& state, TitlesOf titles) {
    ReviewedWindow shown(titles);
    for (auto _ : state) {
        shown.window.Action(morvane::CommandId::SortList)->trigger();
        QCoreApplication::processEvents();
        shown.window.repaint();
    }
}
BENCHMARK_CAPTURE(SortBesideTenThousandTitles, numbered_titles, &NumberedTitles)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortBesideTenThousandTitles, equal_titles, &EqualTitles)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows' journals go to a folder of the run's own.
    const PrivateStateHome stateHome;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
