#pragma once
// The file-system steps a journal needs: files held under a lock while their program runs,
// written and flushed to disk, and folders flushed after the renames in them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvane {

// An open file whose lock this program holds; closing it, or the program's end in any way, lets
// the lock go.
class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile() { Close(); }
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates path, which must not exist yet, and locks it. Fails with errc::file_exists when it
    // does, and with errc::resource_unavailable_try_again when another program took the new file
    // before this one could lock it.
    static LockedFile Create(const std::string& path, std::error_code& error);
    // Opens path and locks it, for reading alone where it cannot be written; fails with
    // errc::resource_unavailable_try_again while another
    // program holds it, and with errc::no_such_file_or_directory when it has gone meanwhile.
    static LockedFile OpenExisting(const std::string& path, std::error_code& error);

    bool IsOpen() const;
    // The whole content.
    std::error_code ReadAll(std::string& bytes) const;
    // Writes bytes at the end.
    std::error_code Append(std::string_view bytes) const;
    // Returns once what was written is on the disk.
    std::error_code Flush() const;
    // Whether path names this very file.
    bool IsAt(const std::string& path) const;
    void Close();

private:
    std::intptr_t handle_ = -1;  // a descriptor, or a Windows handle
};

// Returns once the renames in folder are on the disk. Windows keeps its own journal of names, so
// there this does nothing.
std::error_code FlushFolder(const std::string& folder);
// Renames from to to, replacing whatever to names: both are the program's own journals.
std::error_code RenameOver(const std::string& from, const std::string& to);
std::error_code RemoveFile(const std::string& path);
// Removes a file, or a folder that is empty.
std::error_code RemoveEntry(const std::string& path);
// Why names in folder cannot be made, changed or removed (a read-only drive, no right to write
// there), or nothing when they can.
std::error_code CanChangeNames(const std::string& folder);
// Creates folder and the folders above it where missing, the last one private to the user.
std::error_code MakePrivateFolder(const std::string& folder);
// The names in folder, or none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace morvane
