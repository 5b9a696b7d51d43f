#include "win32/DropIntake.h"

#include <utility>

#include "win32/Look.h"

namespace {

FORMATETC FileDropFormat() {
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

std::vector<std::string> DroppedPaths(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        // However long the path: no cut path may reach the list, where a title would rename it.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
        paths.push_back(Narrow(path));
    }
    return paths;
}

DropIntake::DropIntake(HWND window, std::function<void(POINT)> pointerAt,
                       std::function<void(std::vector<std::string>)> take)
    : window_(window), pointerAt_(std::move(pointerAt)), take_(std::move(take)) {}

HRESULT DropIntake::QueryInterface(REFIID id, void** object) {
    if (id == IID_IUnknown || id == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Only files can be listed or read: links and plain text are refused.
HRESULT DropIntake::DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) {
    FORMATETC format = FileDropFormat();
    carriesFiles_ = data->QueryGetData(&format) == S_OK;
    return DragOver(keys, at, effect);
}

// A drag passing over the window moves the pointer as a mouse move does.
HRESULT DropIntake::DragOver(DWORD, POINTL at, DWORD* effect) {
    *effect = DROPEFFECT_NONE;
    if (!carriesFiles_) return S_OK;
    POINT client{at.x, at.y};
    ScreenToClient(window_, &client);
    pointerAt_(client);
    *effect = DROPEFFECT_COPY;  // the dropped files stay where they are
    return S_OK;
}

HRESULT DropIntake::DragLeave() {
    carriesFiles_ = false;
    return S_OK;
}

HRESULT DropIntake::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    *effect = DROPEFFECT_NONE;
    if (!std::exchange(carriesFiles_, false)) return S_OK;
    FORMATETC format = FileDropFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK) return S_OK;
    std::vector<std::string> paths = DroppedPaths(static_cast<HDROP>(medium.hGlobal));
    ReleaseStgMedium(&medium);
    *effect = DROPEFFECT_COPY;
    take_(std::move(paths));
    return S_OK;
}
