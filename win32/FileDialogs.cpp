// The file and folder dialogs of Add Files… and Add Folder…: the system's own IFileOpenDialog,
// owned by the main window.

#include <shobjidl.h>

#include "core/WideText.h"
#include "win32/Win32Platform.h"

namespace {

// Releases a COM object when it goes.
template <typename Object>
struct Owned {
    Object* object = nullptr;
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (object) object->Release();
    }
    Object* operator->() const { return object; }
};

// The file system path an item names; nothing for an item that is no file (a library, a phone).
std::optional<std::string> PathOf(IShellItem& item) {
    wchar_t* path = nullptr;
    if (FAILED(item.GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
    std::string utf8 = morvane::Utf8FromWide(path);
    CoTaskMemFree(path);
    return utf8;
}

// Shows the dialog with these options added; false when it was cancelled or could not be shown.
bool ShowDialog(IFileOpenDialog& dialog, HWND owner, FILEOPENDIALOGOPTIONS added,
                const wchar_t* title) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.GetOptions(&options);
    dialog.SetOptions(options | added | FOS_FORCEFILESYSTEM);
    dialog.SetTitle(title);
    return SUCCEEDED(dialog.Show(owner));
}

// Makes the dialog into dialog; false when the system has none.
bool MakeDialog(Owned<IFileOpenDialog>& dialog) {
    return SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&dialog.object)));
}

}  // namespace

std::vector<std::string> Win32Platform::AskForFiles() {
    std::vector<std::string> paths;
    Owned<IFileOpenDialog> dialog;
    if (!MakeDialog(dialog) ||
        !ShowDialog(*dialog.object, mainWindow_, FOS_ALLOWMULTISELECT, L"Add Files"))
        return paths;
    Owned<IShellItemArray> chosen;
    if (FAILED(dialog->GetResults(&chosen.object))) return paths;
    DWORD count = 0;
    chosen->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        Owned<IShellItem> item;
        if (FAILED(chosen->GetItemAt(i, &item.object))) continue;
        if (std::optional<std::string> path = PathOf(*item.object)) paths.push_back(*path);
    }
    return paths;
}

std::optional<std::string> Win32Platform::AskForFolder() {
    Owned<IFileOpenDialog> dialog;
    if (!MakeDialog(dialog) ||
        !ShowDialog(*dialog.object, mainWindow_, FOS_PICKFOLDERS, L"Add Folder"))
        return std::nullopt;
    Owned<IShellItem> chosen;
    if (FAILED(dialog->GetResult(&chosen.object))) return std::nullopt;
    return PathOf(*chosen.object);
}
