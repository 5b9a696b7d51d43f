#include "win32/Unit4.h"

#include <array>

#include "core/WideText.h"
#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"

namespace {

constexpr std::array<int, 3> kChoiceIds = {win32ids::RadioButton1, win32ids::RadioButton2,
                                           win32ids::RadioButton3};
constexpr std::array<int, 3> kChoiceTops = {16, 40, 64};

class TForm4 : public FixedWindow {
public:
    explicit TForm4(HWND owner)
        : FixedWindow(owner, {L"TForm4", morvane::WideForDisplay(morvane::kClearOptionsCaption),
                              morvane::kClearOptionsWindow, Placement::OverOwner}) {
        for (std::size_t i = 0; i < kChoiceIds.size(); ++i) {
            const std::wstring text = morvane::WideForDisplay(morvane::kClearChoices[i].text);
            // Sized to its text: the round box, a gap, the text.
            const int width =
                GetSystemMetricsForDpi(SM_CXMENUCHECK, 96) + 6 + TextSize(text, nullptr).cx;
            const int top = kChoiceTops[i];
            choices_[i] = AddControl(L"BUTTON", text,
                                     BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                     {72, top, 72 + width, top + 17}, kChoiceIds[i]);
        }
        // Neither is the window's default: Enter presses a button only when it has the focus.
        ok_ = AddControl(L"BUTTON", L"OK", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                         {48, 104, 48 + 75, 104 + 23}, win32ids::ClearButton1);
        cancel_ = AddControl(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP,
                             {160, 104, 160 + 75, 104 + 23}, win32ids::ClearButton2);
    }

    // The choice marked when "OK" closed it; nothing when it closed another way.
    std::optional<morvane::ClearOption> Choice() const { return choice_; }

private:
    // Each showing starts from the first choice.
    void OnShow() override {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            SendMessageW(choices_[i], BM_SETCHECK, i == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        SetFocus(choices_[0]);
        choice_.reset();
    }

    void OnCommand(int id) override {
        // Enter comes as IDOK: it presses the button that has the focus, if any. Esc comes as
        // IDCANCEL and presses Cancel, as in every Windows dialog.
        const HWND focus = GetFocus();
        if (id == IDOK && focus == ok_) id = win32ids::ClearButton1;
        if (id == IDOK && focus == cancel_) id = win32ids::ClearButton2;
        if (id == IDCANCEL) id = win32ids::ClearButton2;
        if (id == win32ids::ClearButton1) {
            choice_ = Marked();
            Close();
        } else if (id == win32ids::ClearButton2) {
            Close();
        }
    }

    morvane::ClearOption Marked() const {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            if (SendMessageW(choices_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
                return morvane::kClearChoices[i].option;
            }
        }
        return morvane::kClearChoices[0].option;
    }

    std::array<HWND, 3> choices_{};
    HWND ok_ = nullptr;
    HWND cancel_ = nullptr;
    std::optional<morvane::ClearOption> choice_;
};

}  // namespace

std::optional<morvane::ClearOption> AskClearOption(HWND owner) {
    TForm4 clearOptions(owner);
    clearOptions.ShowModal();
    return clearOptions.Choice();
}
