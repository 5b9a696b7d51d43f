#include "win32/ExplorerSelection.h"

#include <windows.h>

namespace {

// Held while a process looks for the first one, and while the first one stops gathering, so that
// no item goes to a process that has stopped.
constexpr wchar_t kMutexName[] = L"Local\\Morvane.Selection";
constexpr wchar_t kGathererClass[] = L"Morvane.Selection";
// Tells the gatherer's WM_COPYDATA from any other.
constexpr ULONG_PTR kItemsTag = 0x4D534C31;  // "MSL1"
// Explorer starts the processes one after another; the gathering ends once none arrived for this
// long. Started by hand, with no switch, the program never waits.
constexpr ULONGLONG kQuietMs = 500;
// A first process that does not answer within this long is taken to be gone.
constexpr UINT kSendTimeoutMs = 5000;

// Waits for the mutex while still answering the items other processes send meanwhile.
void Lock(HANDLE mutex) {
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_ABANDONED_0) return;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The items, each ended by a zero.
std::wstring Packed(const std::vector<std::wstring>& items) {
    std::wstring packed;
    for (const std::wstring& item : items) packed.append(item).push_back(L'\0');
    return packed;
}

void Unpack(const wchar_t* packed, std::size_t length, std::vector<std::wstring>& items) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (packed[at] != L'\0') continue;
        items.emplace_back(packed + start, at - start);
        start = at + 1;
    }
}

struct Gathering {
    std::vector<std::wstring> items;
    ULONGLONG lastArrival = 0;
};

LRESULT CALLBACK GathererProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        auto* gathering = reinterpret_cast<Gathering*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!gathering || data->dwData != kItemsTag) return FALSE;
        Unpack(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t),
               gathering->items);
        gathering->lastArrival = GetTickCount64();
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Hands the items to the first process; false when there is none or it did not take them.
bool HandOver(HWND first, const std::vector<std::wstring>& items) {
    const std::wstring packed = Packed(items);
    COPYDATASTRUCT data{kItemsTag, static_cast<DWORD>(packed.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(packed.data())};
    DWORD_PTR taken = FALSE;
    return SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG, kSendTimeoutMs, &taken) &&
           taken;
}

HWND MakeGatherer(Gathering& gathering) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = GathererProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kGathererClass;
    RegisterClassExW(&windowClass);
    const HWND gatherer = CreateWindowExW(0, kGathererClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(gatherer, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&gathering));
    return gatherer;
}

// Answers the items sent until none arrived for the quiet time.
void GatherUntilQuiet(Gathering& gathering) {
    for (;;) {
        const ULONGLONG since = GetTickCount64() - gathering.lastArrival;
        if (since >= kQuietMs) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(kQuietMs - since),
                                  QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

std::optional<std::vector<std::wstring>> PathsToList(std::vector<std::wstring> arguments) {
    if (arguments.empty() || arguments.front() != kSelectionSwitch) return arguments;
    arguments.erase(arguments.begin());
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (!mutex) return arguments;
    Lock(mutex);
    const HWND first = FindWindowExW(HWND_MESSAGE, nullptr, kGathererClass, nullptr);
    if (first && HandOver(first, arguments)) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
        return std::nullopt;
    }
    Gathering gathering{std::move(arguments), GetTickCount64()};
    const HWND gatherer = MakeGatherer(gathering);
    ReleaseMutex(mutex);
    GatherUntilQuiet(gathering);
    Lock(mutex);
    DestroyWindow(gatherer);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return std::move(gathering.items);
}
