// Speed of the core on large batches, and of a rename batch against bare system renames.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/BatchRights.h"
#include "core/Companions.h"
#include "core/FileList.h"
#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/RenameBatch.h"
#include "core/TidyTitles.h"
#include "core/TitleColumns.h"
#include "core/TitleReview.h"
#include "tests/support/CompiledLocale.h"

namespace morvane {
namespace {

constexpr std::size_t kDropSize = 100'000;
constexpr std::size_t kBatchSize = 10'000;

std::string Numbered(const char* pattern, std::size_t number) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// Paths spread over folders, as a drop from a photo library gives them.
std::vector<std::string> DistinctPaths(std::size_t count) {
    std::vector<std::string> paths;
    paths.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        paths.push_back(Numbered("/home/ann/Pictures/%zu/", i / 1000) +
                        Numbered("Holiday photo IMG_%06zu.JPG", i));
    }
    return paths;
}

void BM_AddPathsOfDistinctFiles(benchmark::State& state) {
    const std::vector<std::string> paths = DistinctPaths(kDropSize);
    for (auto _ : state) {
        auto list = std::make_unique<FileList>();
        benchmark::DoNotOptimize(list->AddPaths(paths));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddPathsOfDistinctFiles)->Unit(benchmark::kMillisecond);

void BM_AddPathsOfListedFiles(benchmark::State& state) {
    const std::vector<std::string> paths = DistinctPaths(kDropSize);
    FileList list;
    list.AddPaths(paths);
    for (auto _ : state) benchmark::DoNotOptimize(list.AddPaths(paths));
}
BENCHMARK(BM_AddPathsOfListedFiles)->Unit(benchmark::kMillisecond);

// Sorts in the classic locale, in C.UTF-8, and in en_US.UTF-8, compiled for the run where it is
// not installed.
void BM_SortByName(benchmark::State& state, const char* localeName) {
    const CompiledLocale compiled(localeName);
    if (!compiled.Locale()) {
        state.SkipWithError("locale neither installed nor compiled: install Debian's locales");
        return;
    }
    const std::locale locale = *compiled.Locale();
    std::vector<std::string> paths = DistinctPaths(kDropSize);
    std::shuffle(paths.begin(), paths.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        FileList list;
        list.AddPaths(paths);
        state.ResumeTiming();
        list.SortByName(locale);
        state.PauseTiming();
        list.ClearFiles();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SortByName, classic, "C")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortByName, c_utf8, "C.UTF-8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortByName, en_us_utf8, "en_US.UTF-8")->Unit(benchmark::kMillisecond);

// A title of its own for each number: its digits spelled as letters.
std::string OwnTitle(std::size_t number) {
    std::string title = "Song ";
    for (const char digit : std::to_string(number)) title += static_cast<char>('a' + digit - '0');
    return title + ".flac";
}

// Sort Naturally on 100,000 shuffled names: target under 150 ms. Names of a series numbered
// without leading zeros repeat their texts; names of their own each bring theirs.
void BM_SortNaturally(benchmark::State& state, const char* localeName, bool series) {
    const CompiledLocale compiled(localeName);
    if (!compiled.Locale()) {
        state.SkipWithError("locale neither installed nor compiled: install Debian's locales");
        return;
    }
    const std::locale locale = *compiled.Locale();
    std::vector<std::string> paths;
    paths.reserve(kDropSize);
    for (std::size_t i = 0; i < kDropSize; ++i) {
        paths.push_back(Numbered("/home/ann/Music/%zu/", i / 1000) +
                        (series ? Numbered("Track %zu.flac", i) : OwnTitle(i)));
    }
    std::shuffle(paths.begin(), paths.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        FileList list;
        list.AddPaths(paths);
        state.ResumeTiming();
        list.SortNaturally(locale);
        state.PauseTiming();
        list.ClearFiles();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SortNaturally, series_c_utf8, "C.UTF-8", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortNaturally, series_en_us_utf8, "en_US.UTF-8", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortNaturally, own_names_en_us_utf8, "en_US.UTF-8", false)
    ->Unit(benchmark::kMillisecond);

// Reads every line of a pasted list of 100,000 titles.
void BM_TitleLines(benchmark::State& state) {
    std::string text;
    for (std::size_t i = 0; i < kDropSize; ++i) text += Numbered("Holiday photo %06zu\r\n", i);
    for (auto _ : state) {
        const TitleLines titles(text);
        for (std::size_t i = 0; i < titles.Count(); ++i) benchmark::DoNotOptimize(titles.Line(i));
    }
}
BENCHMARK(BM_TitleLines)->Unit(benchmark::kMillisecond);

// Renames for real, each name from its held folder as the shell does, and shows nothing, so the
// batch's own work is all that is added.
class SilentPlatform : public Platform {
public:
    std::error_code RenameFile(const std::string& from, const std::string& to,
                               const FileIdentity& file) override {
        return folders_.RenameIfStill(from, to, file);
    }
    void EndRenames() override { folders_.Release(); }
    std::vector<std::optional<FileIdentity>> IdentifyFiles(
        const std::vector<std::string_view>& paths) override {
        return morvane::IdentifyFiles(paths);
    }
    void BatchProgress(std::size_t, std::size_t) override {}

private:
    HeldFolders folders_;
};

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::perror("mkdtemp");
        root_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(root_); }
    std::string PathOf(const std::string& name) const { return root_ + "/" + name; }
    void CreateEmptyFile(const std::string& name) const {
        if (std::FILE* file = std::fopen(PathOf(name).c_str(), "w")) std::fclose(file);
    }

private:
    std::string root_;
};

double SecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The title of file i on one side of a round trip; each round renames one side to the other.
using TitleOnSide = std::string (*)(std::size_t side, std::size_t i);

// Every file gets a name no file of the batch had: the plan finds no chain.
std::string FreshTitle(std::size_t side, std::size_t i) {
    return Numbered(side == 0 ? "batch_a_%05zu" : "batch_b_%05zu", i);
}

// file1..file10000 to file2..file10001 and back: one chain through the whole batch.
std::string ShiftedTitle(std::size_t side, std::size_t i) {
    return Numbered("batch_%05zu", i + side);
}

std::string TitlesText(TitleOnSide titleOf, std::size_t side) {
    std::string text;
    for (std::size_t i = 0; i < kBatchSize; ++i) text += titleOf(side, i) + "\n";
    return text;
}

// Each round renames the batch's files from one side's titles to the other's through
// RenameBatch, checks and plan included, and as many other files in the same folder with a bare
// loop of renameat2 calls; the next round renames both back. A journaled batch keeps its journal
// in the same file system as its files, and the time spent waiting for the disk to take the
// journal and the renames is counted apart.
void BM_RenameBatchAgainstBareLoop(benchmark::State& state, TitleOnSide titleOf, const char* label,
                                   bool journaled) {
    ScratchFolder folder;
    ScratchFolder journalFolder;
    JournalStore journal(journalFolder.PathOf("morvane"));
    FileList files;
    std::vector<std::string> batchPaths;
    std::vector<std::string> barePaths[2];
    for (std::size_t i = 0; i < kBatchSize; ++i) {
        folder.CreateEmptyFile(titleOf(0, i) + ".jpg");
        batchPaths.push_back(folder.PathOf(titleOf(0, i) + ".jpg"));
        folder.CreateEmptyFile(Numbered("bare_a_%05zu.jpg", i));
        barePaths[0].push_back(folder.PathOf(Numbered("bare_a_%05zu.jpg", i)));
        barePaths[1].push_back(folder.PathOf(Numbered("bare_b_%05zu.jpg", i)));
    }
    files.AddPaths(batchPaths);
    const TitleLines titles[2] = {TitleLines(TitlesText(titleOf, 1)),
                                  TitleLines(TitlesText(titleOf, 0))};
    SilentPlatform platform;
    double batchSeconds = 0;
    double bareSeconds = 0;
    std::size_t round = 0;
    for (auto _ : state) {
        const std::size_t side = round++ % 2;
        const auto runBatch = [&] {
            return SecondsOf([&] {
                RenameBatch(files, titles[side], platform, kNativeNameCase,
                            journaled ? &journal : nullptr);
            });
        };
        const auto runBareLoop = [&] {
            const std::vector<std::string>& from = barePaths[side];
            const std::vector<std::string>& to = barePaths[1 - side];
            return SecondsOf([&] {
                for (std::size_t i = 0; i < kBatchSize; ++i) {
                    renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE);
                }
            });
        };
        // Alternating which goes first keeps warm caches from favouring either.
        double batch = 0;
        if (side == 0) {
            batch = runBatch();
            bareSeconds += runBareLoop();
        } else {
            bareSeconds += runBareLoop();
            batch = runBatch();
        }
        batchSeconds += batch;
        state.SetIterationTime(batch);
    }
    if (files.Entries().front().name != titleOf(round % 2, 0) + ".jpg") {
        state.SkipWithError("the batch did not rename its files");
    }
    const double rounds = static_cast<double>(round);
    const double flushSeconds = std::chrono::duration<double>(journal.FlushTime()).count();
    state.counters["batch_ms"] = batchSeconds * 1000 / rounds;
    state.counters["bare_loop_ms"] = bareSeconds * 1000 / rounds;
    state.counters["ratio"] = batchSeconds / bareSeconds;
    state.counters["flush_ms"] = flushSeconds * 1000 / rounds;
    state.counters["flush_share"] = flushSeconds / batchSeconds;
    std::printf(
        "%zu files, %s: batch %.1f ms (flushes %.1f ms), bare renameat2 loop %.1f ms, ratio "
        "%.2f\n",
        kBatchSize, label, batchSeconds * 1000 / rounds, flushSeconds * 1000 / rounds,
        bareSeconds * 1000 / rounds, batchSeconds / bareSeconds);
}
BENCHMARK_CAPTURE(BM_RenameBatchAgainstBareLoop, fresh_titles, &FreshTitle, "fresh titles", false)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenameBatchAgainstBareLoop, shifted_numbers, &ShiftedTitle, "shifted numbers",
                  false)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
// The rights a batch asks for before its first rename, on files in one folder, against one bare
// renameat2 per file. The folder is asked once; each file is asked for its immutable and
// append-only marks where its file system keeps them.
void BM_CheckRights(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ScratchFolder folder;
    std::vector<PlannedMove> moves;
    std::vector<FileEntry> entries;
    std::vector<std::string> renamed;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = Numbered("rights_%06zu.jpg", i);
        folder.CreateEmptyFile(name);
        moves.push_back({folder.PathOf(name), folder.PathOf("x" + name), {}, {}, false});
        entries.push_back({name, folder.PathOf(name)});
        renamed.push_back(folder.PathOf("y" + name));
    }
    const BatchFolders folders(entries, kNativeNameCase);
    const auto renameAll = [&](bool back) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& from = back ? renamed[i] : moves[i].from;
            const std::string& to = back ? moves[i].from : renamed[i];
            renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        }
    };
    double checkSeconds = 0;
    double bareSeconds = 0;
    std::size_t round = 0;
    for (auto _ : state) {
        ++round;
        const double check =
            SecondsOf([&] { benchmark::DoNotOptimize(FirstMissingRight(moves, folders)); });
        bareSeconds += SecondsOf([&] { renameAll(false); });
        renameAll(true);
        checkSeconds += check;
        state.SetIterationTime(check);
    }
    const double rounds = static_cast<double>(round);
    state.counters["check_ms"] = checkSeconds * 1000 / rounds;
    state.counters["bare_loop_ms"] = bareSeconds * 1000 / rounds;
    state.counters["share_of_bare"] = checkSeconds / bareSeconds;
}
BENCHMARK(BM_CheckRights)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The program's own batch: its journal on the disk before the first rename, and the folders
// flushed before "All Done". TMPDIR picks the file system (/dev/shm for tmpfs).
BENCHMARK_CAPTURE(BM_RenameBatchAgainstBareLoop, journaled_fresh_titles, &FreshTitle,
                  "fresh titles, journaled", true)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenameBatchAgainstBareLoop, journaled_shifted_numbers, &ShiftedTitle,
                  "shifted numbers, journaled", true)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// 100,000 rows of an episode table pasted from a web page, or a plain list of as many titles.
std::vector<std::string> PastedRows(bool table) {
    std::vector<std::string> rows;
    rows.reserve(kDropSize + 1);
    if (table) rows.emplace_back("No.\tTitle\tDirected by\tWritten by\tOriginal air date");
    for (std::size_t i = 0; i < kDropSize; ++i) {
        rows.push_back(table ? Numbered("%zu\t", i + 1) + Numbered("\"Episode %zu\"\t", i) +
                                   "Jane Doe\tJohn Roe\tSeptember 22, 2004"
                             : Numbered("Episode title %zu", i));
    }
    return rows;
}

// What the window does on a paste (are there columns?) and then Keep One Column.
void BM_KeepOneColumn(benchmark::State& state, bool table) {
    const std::vector<std::string> rows = PastedRows(table);
    for (auto _ : state) {
        const TitleColumns columns = FindColumns(rows);
        if (table) benchmark::DoNotOptimize(KeepColumn(columns, columns.suggested, false));
    }
}
BENCHMARK_CAPTURE(BM_KeepOneColumn, episode_table, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepOneColumn, plain_titles, false)->Unit(benchmark::kMillisecond);

// A numbered track list with quotes and durations, or one that needs nothing.
void BM_TidyTitles(benchmark::State& state, bool pasted) {
    std::vector<std::string> lines;
    lines.reserve(kDropSize);
    for (std::size_t i = 0; i < kDropSize; ++i) {
        lines.push_back(pasted ? Numbered("%zu. ", i + 1) + Numbered("\"Song: %zu\" (3:45)", i)
                               : Numbered("Song %zu", i));
    }
    for (auto _ : state) benchmark::DoNotOptimize(TidyTitles(lines));
}
BENCHMARK_CAPTURE(BM_TidyTitles, pasted_track_list, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TidyTitles, tidy_titles, false)->Unit(benchmark::kMillisecond);

// 10,000 titles reviewed beside 10,000 files in one folder: the review alone, without the window.
struct ReviewedTitles {
    ScratchFolder folder;
    std::vector<std::string> lines;
    TitleReview review;

    explicit ReviewedTitles(bool equal) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < kBatchSize; ++i) {
            folder.CreateEmptyFile(Numbered("photo %05zu.jpg", i));
            paths.push_back(folder.PathOf(Numbered("photo %05zu.jpg", i)));
            lines.push_back(equal ? std::string("Same title") : Numbered("Title %05zu", i));
        }
        lines.emplace_back();  // the editor's empty last line
        FileList files;
        files.AddPaths(paths);
        review.SetFiles(files.Entries(), ReadFolderEntries(FoldersOf(files.Entries())));
        review.ReplaceLines(0, 0, lines);
    }
};

// Enter, then Backspace, at the end of the middle title: every line after it pairs with another
// file and back.
void BM_ReviewLineBreak(benchmark::State& state, bool equal) {
    ReviewedTitles titles(equal);
    const std::size_t middle = kBatchSize / 2;
    const std::string title = titles.lines[middle];
    bool split = true;
    for (auto _ : state) {
        if (split)
            titles.review.ReplaceLines(middle, 1, {title, ""});
        else
            titles.review.ReplaceLines(middle, 2, {title});
        split = !split;
    }
}
BENCHMARK_CAPTURE(BM_ReviewLineBreak, numbered_titles, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReviewLineBreak, equal_titles, true)->Unit(benchmark::kMicrosecond);

// Every line replaced at once, as a paste over the whole text does.
void BM_ReviewPaste(benchmark::State& state, bool equal) {
    ReviewedTitles titles(equal);
    for (auto _ : state) titles.review.ReplaceLines(0, titles.review.LineCount(), titles.lines);
}
BENCHMARK_CAPTURE(BM_ReviewPaste, numbered_titles, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReviewPaste, equal_titles, true)->Unit(benchmark::kMillisecond);

// Tidy Titles beside the files, every tidied title checked against the others and the folder.
void BM_TidyTitlesInReview(benchmark::State& state) {
    ReviewedTitles titles(false);
    std::vector<std::string> numbered;
    for (std::size_t i = 0; i < kBatchSize; ++i)
        numbered.push_back(Numbered("%zu. ", i + 1) + titles.lines[i] + " (3:45)");
    titles.review.ReplaceLines(0, kBatchSize, numbered);
    for (auto _ : state) benchmark::DoNotOptimize(TidyTitles(numbered, 0, titles.review));
}
BENCHMARK(BM_TidyTitlesInReview)->Unit(benchmark::kMillisecond);

// A season dropped whole: 100,000 videos listed, each with a subtitle beside it that was not
// dropped. The folder read and the grouping, as the drop intake runs them.
void BM_GroupCompanionsOfDrop(benchmark::State& state) {
    ScratchFolder folder;
    std::vector<std::string> listed;
    listed.reserve(kDropSize);
    for (std::size_t i = 0; i < kDropSize; ++i) {
        folder.CreateEmptyFile(Numbered("show.s01e%06zu.720p.mkv", i));
        folder.CreateEmptyFile(Numbered("show.s01e%06zu.720p.en.srt", i));
        listed.push_back(folder.PathOf(Numbered("show.s01e%06zu.720p.mkv", i)));
    }
    // The file manager the files came from has just read the folder: its entries are cached.
    benchmark::DoNotOptimize(ReadCompanionFolders(listed).size());
    std::size_t companions = 0;
    for (auto _ : state) {
        const std::vector<CompanionRow> rows =
            GroupCompanions(listed, ReadCompanionFolders(listed));
        companions = CompanionCount(rows);
        benchmark::DoNotOptimize(rows.data());
    }
    if (companions != kDropSize) state.SkipWithError("the subtitles did not follow their videos");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GroupCompanionsOfDrop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
