/*
 * Runs one tooltip control for a button with a fixed text and for panels whose text depends on the
 * item under the pointer. Show stores the panel, item and reason, and Notify hands the reason over
 * when the control asks for it.
 */
#include "win32/Tips.h"

#include <commctrl.h>

#include "win32/Look.h"

// Owned by no window: under Wine, an owned topmost popup keeps its owner from being made topmost.
Tips::Tips(HINSTANCE instance, HWND window, HWND button, const std::wstring& buttonTip,
           std::initializer_list<HWND> panels)
    : tips_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr)) {
    const auto add = [this, window](HWND control, const wchar_t* text) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // The tool is the control's whole window, named by its handle in uId, and the tooltip
        // subclasses it to see the mouse by itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = const_cast<wchar_t*>(text);
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    add(button, buttonTip.c_str());
    // The callback text makes the tooltip send TTN_GETDISPINFOW to window, which must pass it on
    // to Notify.
    for (HWND panel : panels) add(panel, LPSTR_TEXTCALLBACKW);
}

Tips::~Tips() {
    if (tips_) DestroyWindow(tips_);
}

void Tips::WrapAt(int pixels) {
    // Setting a width also lets a tip break into several lines.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, pixels);
}

void Tips::Show(HWND panel, int item, const std::string& reason) {
    if (panel == panel_ && item == item_) return;
    panel_ = panel;
    item_ = item;
    text_ = Wide(reason);
    // Takes down the tip of the former item, so that the next one asks for its text again.
    SendMessageW(tips_, TTM_POP, 0, 0);
}

void Tips::Notify(LPARAM lParam) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.hwndFrom != tips_ || header.code != TTN_GETDISPINFOW) return;
    auto& tip = *reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // text_ is a member, so the pointer stays valid after this returns. A panel other than the
    // last one shown gets an empty text.
    tip.lpszText =
        reinterpret_cast<HWND>(tip.hdr.idFrom) == panel_ ? text_.data() : const_cast<wchar_t*>(L"");
}
