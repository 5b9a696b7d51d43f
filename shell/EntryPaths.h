#pragma once
// The files and folders a command line names, made the paths the window lists: the same road for
// the window's start and for a batch run from a shell.

#include <string>
#include <unordered_map>

namespace morvane {

struct EntryPath {
    std::string path;     // as a drop of the entry would carry it
    std::string failure;  // why it cannot be listed, when it cannot
};

// Takes an argument as a file URL or a path from the current folder. The folder part becomes the
// real folder; the last part stays the entry itself, so a link is listed as the link. Trailing
// separators go, as "photos/" from a shell's completion names "photos".
class EntryResolver {
public:
    // Unchecked, an entry that is not there is the batch's to refuse, which looks at every file
    // anyway.
    explicit EntryResolver(bool checkExistence = true) : checkExistence_(checkExistence) {}

    EntryPath Resolve(const std::string& argument);

private:
    std::string EntryOf(const std::string& named);
    const std::string& RealFolder(const std::string& spelling);

    bool checkExistence_;
    // The real path of each folder spelling met so far: a batch names thousands of files in one.
    std::unordered_map<std::string, std::string> realFolders_;
};

}  // namespace morvane
