#pragma once
// What the file list shows of each row besides its name: muted while no title line renames the
// file, marked where the batch would refuse the file whatever its title, and why.

#include <cstddef>
#include <string>

#include "core/FileList.h"
#include "core/TitleReview.h"

namespace morvane {

// What a row without a title says of itself, hovered or read out.
inline constexpr char kNoTitleYet[] = "No title for this file yet.";

struct FileRowLook {
    bool muted = false;   // no title line renames the file
    bool marked = false;  // the batch refuses the file whatever its title
    bool operator==(const FileRowLook&) const = default;
};

FileRowLook FileRowLookOf(const TitleReview& review, std::size_t row);

// Why the row is marked, as the alert shows it: shown when the pointer rests on the row and read
// as its description. "" when the row is not marked.
std::string FileRowReason(const TitleReview& review, std::size_t row);

// The row's text: its file's name, then the suffixes of the companions renamed with it.
std::string FileRowText(const FileEntry& entry);

// What the row tells when the pointer rests on it and reads as its description: why it is
// marked, then the companions renamed with it, then that a folder's title renames the folder
// (kFolderRowNote; asks the file system). "" for none.
std::string FileRowTip(const TitleReview& review, const FileList& files, std::size_t row);

}  // namespace morvane
