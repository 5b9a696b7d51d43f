#pragma once
// Files dragged from Explorer onto a window, through OLE: it is told where the pointer passes and
// which paths were dropped, in drop order, each as the system's UTF-16 turned into UTF-8.

#include <oleidl.h>
#include <shellapi.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The paths a drop handle carries, in order.
std::vector<std::string> DroppedPaths(HDROP drop);

class DropIntake : public IDropTarget {
public:
    // pointerAt gets the client point of window under the pointer; take gets a drop's paths.
    DropIntake(HWND window, std::function<void(POINT)> pointerAt,
               std::function<void(std::vector<std::string>)> take);
    DropIntake(const DropIntake&) = delete;
    DropIntake& operator=(const DropIntake&) = delete;
    virtual ~DropIntake() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    // The window owns it; the counts only keep COM's books.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override;

private:
    HWND window_;
    std::function<void(POINT)> pointerAt_;
    std::function<void(std::vector<std::string>)> take_;
    ULONG references_ = 1;
    bool carriesFiles_ = false;  // the drag over the window does
};
