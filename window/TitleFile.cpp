/*
 * Turns a file's or a paste's bytes into title text, or into a failure or a question. A file is
 * read whole or just past the size limit, decoded to UTF-8 by its byte-order mark, zero bytes or
 * validity, checked for control characters, and only then given uniform line ends and counted. A
 * paste is already text, so it goes through the checks alone. No state is kept between calls:
 * after a question, the file is read again from the start.
 */
#include "window/TitleFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "core/SortKeys.h"
#include "core/Utf8.h"

#ifdef _WIN32
#include <cstdio>

#include "core/FsPath.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace morvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An unset bytes means the read failed and failure says why; an empty file has bytes set to an
// empty string.
struct FileBytes {
    std::optional<std::string> bytes;
    std::error_code failure;  // when not read
};

// Reading stops past this many bytes where the size is to be asked about.
constexpr std::size_t kWholeFile = SIZE_MAX;

// Reads errno, so it must run before any other call that could change it.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32

FileBytes ReadWholeFile(const std::string& path, std::size_t most) {
    std::FILE* file = _wfopen(FsPath(path).c_str(), L"rb");
    if (!file) return {std::nullopt, LastError()};
    std::string bytes;
    char buffer[65536];
    std::size_t read = 0;
    // The size is tested before each read, so the result may pass most by up to one buffer. That
    // excess is how the caller learns that the file is larger; a file of exactly most bytes does
    // not exceed it.
    while (bytes.size() <= most && (read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const bool failed = std::ferror(file);
    // Taken before fclose, which may set errno itself; it counts only when failed is true.
    const std::error_code failure = LastError();
    std::fclose(file);
    if (failed) return {std::nullopt, failure};
    return {std::move(bytes), {}};
}

#else

// Opened without waiting: a named pipe would otherwise hold the window until some program writes
// to it.
FileBytes ReadWholeFile(const std::string& path, std::size_t most) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return {std::nullopt, LastError()};
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= most) {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before any byte came, so it is tried again.
        if (read < 0 && errno == EINTR) continue;
        if (read < 0 && errno != EAGAIN) {
            const std::error_code failure = LastError();
            ::close(descriptor);
            return {std::nullopt, failure};
        }
        if (read <= 0) break;  // the end, or nothing written to a pipe yet
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(descriptor);
    return {std::move(bytes), {}};
}

#endif

std::string Utf8FromLatin1(std::string_view bytes) {
    std::string text;
    // A Latin-1 byte is its own code point and takes at most two bytes in UTF-8: 0xE9 becomes C3
    // A9.
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(text, static_cast<unsigned char>(byte));
    }
    return text;
}

enum class Endian { Little, Big };

// UTF-16 as UTF-8; a surrogate without its partner becomes a replacement character, and an odd
// last byte is dropped.
std::string Utf8FromUtf16(std::string_view bytes, Endian endian) {
    const auto unit = [bytes, endian](std::size_t at) {
        // Without the cast to unsigned, a byte from 0x80 up could be negative and spoil the
        // combined unit.
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(endian == Endian::Little ? first | second << 8
                                                              : first << 8 | second);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t point = unit(at);
        // A pair needs four bytes from here on, so the bound is checked before the second unit is
        // read.
        if (point >= 0xD800 && point < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (point >= 0xD800 && point < 0xE000) {
            // Only this unit is replaced; the one after it is decoded on its own in the next
            // round.
            point = 0xFFFD;
        }
        AppendUtf8(text, point);
    }
    return text;
}

// UTF-16 without a byte-order mark shows by its zero bytes: the high byte of every Latin
// character, space and line break, all on one side of each pair. Zero bytes on both sides are
// some other file's.
std::optional<Endian> Utf16ByZeroBytes(std::string_view bytes) {
    constexpr std::size_t kSample = 1 << 16;
    const std::string_view sample = bytes.substr(0, kSample);
    std::size_t zeros[2] = {0, 0};
    for (std::size_t at = 0; at < sample.size(); ++at) {
        if (sample[at] == '\0') ++zeros[at % 2];
    }
    const std::size_t pairs = sample.size() / 2;
    if (bytes.size() % 2 != 0 || pairs == 0) return std::nullopt;
    for (const Endian endian : {Endian::Little, Endian::Big}) {
        // The high byte is the second of each pair in little-endian order, so its zeros fall on
        // odd offsets.
        const std::size_t high = zeros[endian == Endian::Little ? 1 : 0];
        const std::size_t low = zeros[endian == Endian::Little ? 0 : 1];
        // At least two zeros, in at least 5% of the pairs, with the other side at most 2% as many.
        // In 100 pairs, 5 high zeros suffice, but then a single low zero rules the order out.
        if (high >= 2 && high * 20 >= pairs && low * 50 <= high) return endian;
    }
    return std::nullopt;
}

// Text holds hardly a control character but its line breaks and tabs; a file that holds more
// than one in ten is some other kind of file.
bool MostlyControls(std::string_view text) {
    std::size_t controls = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || byte == 0x7F)
            ++controls;
    }
    // Exactly one in ten still passes: 2 controls in 20 bytes are accepted, 3 are not. Empty text
    // passes too.
    return controls * 10 > text.size();
}

// The file's text as UTF-8; nothing where it is no text.
std::optional<std::string> DecodedText(std::string_view bytes) {
    std::string text;
    if (bytes.starts_with("\xFF\xFE")) {
        text = Utf8FromUtf16(bytes.substr(2), Endian::Little);
    } else if (bytes.starts_with("\xFE\xFF")) {
        // Asked before IsUtf8, since a zero byte is valid UTF-8 and would let UTF-16 without a
        // mark through as such.
        text = Utf8FromUtf16(bytes.substr(2), Endian::Big);
    } else if (bytes.find('\0') != std::string_view::npos) {
        const std::optional<Endian> endian = Utf16ByZeroBytes(bytes);
        if (!endian) return std::nullopt;
        text = Utf8FromUtf16(bytes, *endian);
    } else if (!IsUtf8(bytes)) {
        text = Utf8FromLatin1(bytes);
    } else {
        if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        text = bytes;
    }
    // Checked on the decoded text, so the zero halves of UTF-16 characters don't count as
    // controls.
    if (MostlyControls(text)) return std::nullopt;
    return text;
}

// A last line without a line break counts as well: "a\nb" is 2 lines, "a\n" is 1 and empty text is
// 0.
std::size_t LineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.empty() || text.back() == '\n' ? 0 : 1);
}

std::string WithLineFeeds(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            lines.push_back(text[at]);
            continue;
        }
        lines.push_back('\n');
        // Skips the LF of a CR LF, so the pair ends one line and not two: "a\r\nb\rc" becomes
        // "a\nb\nc".
        if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    }
    return lines;
}

}  // namespace

TitleFile ReadTitleFile(const std::string& path, LargeFiles large) {
    const std::string quoted = "\"" + path + "\"";
    const FileBytes file =
        ReadWholeFile(path, large == LargeFiles::Ask ? kLargeTitleBytes : kWholeFile);
    if (!file.bytes)
        return {std::nullopt, "Cannot open file " + quoted + ". " + file.failure.message(), {}};
    // Must return before decoding, because under Ask the bytes may stop partway through the file.
    if (file.bytes->size() > kLargeTitleBytes && large == LargeFiles::Ask)
        return {std::nullopt, {}, quoted + " is more than 16 MB. Load it all as titles?"};
    std::optional<std::string> text = DecodedTitleText(*file.bytes);
    if (!text)
        return {std::nullopt, "Cannot load titles from " + quoted + ". It is not a text file.", {}};
    std::string lines = std::move(*text);
    // Counted after the line ends are made uniform, since LineCount sees only '\n' and would take
    // a file with CR alone for one line.
    const std::size_t count = LineCount(lines);
    if (count > kManyTitleLines && large == LargeFiles::Ask)
        return {std::nullopt,
                {},
                quoted + " holds " + std::to_string(count) + " lines. Load them all as titles?"};
    return {std::move(lines), {}, {}};
}

TitleFile CheckPastedText(std::string_view text) {
    if (MostlyControls(text))
        return {std::nullopt,
                "The pasted text is not a list of titles: it is mostly control characters.",
                {}};
    const std::size_t count = LineCount(text);
    if (text.size() > kLargeTitleBytes)
        return {std::nullopt, {}, "The pasted text is more than 16 MB. Paste it all as titles?"};
    if (count > kManyTitleLines)
        return {
            std::nullopt,
            {},
            "The pasted text holds " + std::to_string(count) + " lines. Paste them all as titles?"};
    return {};
}

Question LargeTitlesQuestion(const TitleFile& titles, LargeTitles what) {
    return {
        "Morvane", titles.question, {what == LargeTitles::File ? "Load" : "Paste", "Cancel"}, 0, 1};
}

std::optional<std::string> DecodedTitleText(std::string_view bytes) {
    const std::optional<std::string> text = DecodedText(bytes);
    if (!text) return std::nullopt;
    // Line ends are changed only after decoding, as in UTF-16 a 0x0D byte may be half of another
    // character.
    return WithLineFeeds(*text);
}

std::string TitleFileText(std::string_view bytes) {
    if (std::optional<std::string> text = DecodedTitleText(bytes)) return std::move(*text);
    // Reached only by bytes refused above. They are taken as they stand, so zero bytes and control
    // characters stay in the text.
    return WithLineFeeds(IsUtf8(bytes) ? std::string(bytes) : Utf8FromLatin1(bytes));
}

}  // namespace morvane
