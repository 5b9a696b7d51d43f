#include "win32/Win32Platform.h"

#include "core/FileLookup.h"
#include "core/NativeRename.h"
#include "core/WideText.h"

// A first cut: alerts are not placed yet and questions take their default answer.

std::error_code Win32Platform::RenameFile(const std::string& from, const std::string& to,
                                          const morvane::FileIdentity& file) {
    return morvane::RenameIfStill(from, to, file);
}

std::vector<std::optional<morvane::FileIdentity>> Win32Platform::IdentifyFiles(
    const std::vector<std::string_view>& paths) {
    return morvane::IdentifyFiles(paths);
}

void Win32Platform::PlayAlertSound() {
    MessageBeep(MB_ICONEXCLAMATION);
}

morvane::ScreenPoint Win32Platform::AlertCentre() {
    RECT rect{};
    if (mainWindow_) GetWindowRect(mainWindow_, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void Win32Platform::CentredAlert(morvane::AlertKind kind, const std::string& text,
                                 morvane::ScreenPoint, int, int) {
    const std::wstring wide = morvane::WideFromUtf8(text).value_or(L"");
    const UINT icon = kind == morvane::AlertKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(mainWindow_, wide.c_str(), L"Morvane", MB_OK | icon);
}

std::size_t Win32Platform::Ask(const morvane::Question& question) {
    return question.defaultButton;
}

void Win32Platform::BatchProgress(std::size_t done, std::size_t total) {
    if (repaint_) repaint_(done, total);
}

void Win32Platform::SetClipboardText(const std::string&) {}

void Win32Platform::OpenWebPage(const std::string&) {}
