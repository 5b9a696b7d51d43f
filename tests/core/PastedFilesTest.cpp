/*
 * Checks how text pasted from a file manager becomes native paths. PathOfFileUrl decodes a single
 * URL, FilesOfUriList reads a list of them, and FilesOfCopiedFiles reads a list headed by a line
 * saying copy or cut. The helpers Url and Native build a URL and its expected path from the same
 * tail, so most cases run on Windows and elsewhere alike.
 */
#include "core/PastedFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

using Paths = std::vector<std::string>;

#ifdef _WIN32
// URLs are built on kHome, with forward slashes on both platforms; expected paths are built on
// kNativeHome.
const char* const kHome = "C:/Users/ann";
const char* const kNativeHome = "C:\\Users\\ann";
const char* const kSep = "\\";
#else
const char* const kHome = "/home/ann";
const char* const kNativeHome = "/home/ann";
const char* const kSep = "/";
#endif

std::string Url(const std::string& path) {
#ifdef _WIN32
    // A drive path has no leading slash, so the third slash, which ends the empty host, is added
    // here; elsewhere the path brings its own.
    return "file:///" + path;
#else
    return "file://" + path;
#endif
}

std::string Native(const std::string& rest) {
    std::string path = std::string(kNativeHome) + kSep + rest;
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

TEST(PastedFiles, FileUrlsGiveTheirPathsBytes) {
    struct UrlCase {
        std::string url;
        std::optional<std::string> path;
    };
    const std::string home = kHome;
    const std::vector<UrlCase> cases = {
        {Url(home + "/a%20b.mkv"), Native("a b.mkv")},
        {Url(home + "/Caf%C3%A9.srt"), Native("Caf\xC3\xA9.srt")},
    // A name that is not UTF-8 keeps its bytes (Windows names are always UTF-8).
#ifndef _WIN32
        {Url(home + "/%FF%fe.bin"), Native("\xFF\xFE.bin")},
#endif
        {Url(home + "/100%.txt"), Native("100%.txt")},
        {Url(home + "/50%2.txt"), Native("50%2.txt")},
        {Url(home + "/%23hash%3F.txt"), Native("#hash?.txt")},
        {Url(home + "/plain.txt?query#fragment"), Native("plain.txt")},
        {"FILE://localhost" + Url(home + "/x.mkv").substr(7), Native("x.mkv")},
        {"file://LocalHost" + Url(home + "/x.mkv").substr(7), Native("x.mkv")},
        {"file://server" + Url(home + "/x.mkv").substr(7), std::nullopt},
        {"file://localhostx" + Url(home + "/x.mkv").substr(7), std::nullopt},
        {Url(home + "/nul%00.txt"), std::nullopt},
        {"https://example.org/a.mkv", std::nullopt},
        {"file:relative.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const UrlCase& c : cases) EXPECT_EQ(PathOfFileUrl(c.url), c.path) << c.url;
}

#ifndef _WIN32
// Without a double slash there is no host, and the path starts right after the colon.
TEST(PastedFiles, AFileUrlWithOneSlashNamesALocalFile) {
    EXPECT_EQ(PathOfFileUrl("file:/tmp/a.mkv"), "/tmp/a.mkv");
}

// The path a URL names is the same however a file manager spells the URL: percent-escapes
// decoded to the exact bytes, a stray percent sign kept, another host's file refused.
TEST(PastedFiles, EverySpellingOfALocalFileUrlGivesThePathsBytes) {
    // Escapes are decoded once: %25%2F gives "%/", and the decoded percent sign starts no new
    // escape.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"file:///home/u/a.jpg", "/home/u/a.jpg"},
        {"file:///home/u/Holiday%202024/a%20b.jpg", "/home/u/Holiday 2024/a b.jpg"},
        {"file:///home/u/caf%C3%A9%FF.jpg", "/home/u/caf\xC3\xA9\xFF.jpg"},
        {"file:///home/u/100%25%2Fx", "/home/u/100%/x"},
        {"file:///home/u/50%off", "/home/u/50%off"},
        {"file:///home/u/a b.jpg", "/home/u/a b.jpg"},
        {"file:///home/u/(1)+[2]!$&'*,;=:@~_-.jpg", "/home/u/(1)+[2]!$&'*,;=:@~_-.jpg"},
        {"file:///home/u/caf\xC3\xA9.jpg", "/home/u/caf\xC3\xA9.jpg"},
        {"file:///home/u/a.jpg?x#y", "/home/u/a.jpg"},
        {"file:/home/u/a.jpg", "/home/u/a.jpg"},
        {"FILE:///home/u/a.jpg", "/home/u/a.jpg"},
        {"file://localhost/home/u/a.jpg", "/home/u/a.jpg"},
        {"file:///", "/"},
        {"file://far/home/u/a.jpg", std::nullopt},
        {"https://example.org/a.jpg", std::nullopt},
        {"/home/u/a.jpg", std::nullopt},
    };
    for (const auto& [url, path] : cases) EXPECT_EQ(PathOfFileUrl(url), path) << url;
}
#endif

TEST(PastedFiles, UriListSkipsCommentsAndEmptyLinesAndCountsOtherUrls) {
    const std::string home = kHome;
    // The last URL has no line end and must still be read.
    const std::string payload = "# copied from the file manager\r\n" + Url(home + "/e01.mkv") +
                                "\r\n\r\n" + "http://example.org/x\r\n" + Url(home + "/e02.mkv");
    const PastedFiles files = FilesOfUriList(payload);
    EXPECT_EQ(files.paths, (Paths{Native("e01.mkv"), Native("e02.mkv")}));
    // Only the http URL counts as skipped; the comment and the empty line do not.
    EXPECT_EQ(files.skipped, 1u);
    EXPECT_FALSE(files.cut);
    EXPECT_EQ(FilesOfUriList(""), PastedFiles{});
}

TEST(PastedFiles, CopiedFilesSayCopyOrCutFirst) {
    const std::string home = kHome;
    const std::string urls = Url(home + "/a.mkv") + "\n" + Url(home + "/b%20c.mkv");
    const std::optional<PastedFiles> copied = FilesOfCopiedFiles("copy\n" + urls);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->paths, (Paths{Native("a.mkv"), Native("b c.mkv")}));
    EXPECT_FALSE(copied->cut);

    // The first line may end in CRLF while the URLs end in LF, and a line end after the last URL
    // adds no file.
    const std::optional<PastedFiles> cut = FilesOfCopiedFiles("cut\r\n" + urls + "\n");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->paths, (Paths{Native("a.mkv"), Native("b c.mkv")}));
    EXPECT_TRUE(cut->cut);

    // The word alone is a valid list of no files, unlike the texts below, which give no result: an
    // empty one, another word, URLs without a word, and "Copy" with a capital.
    EXPECT_EQ(FilesOfCopiedFiles("copy"), PastedFiles{});
    for (const std::string& bad : {std::string(), "move\n" + urls, urls, "Copy\n" + urls})
        EXPECT_FALSE(FilesOfCopiedFiles(bad)) << bad;
}

}  // namespace
}  // namespace morvane
