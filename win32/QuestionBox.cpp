/*
 * Lays out a warning icon, a wrapped text and a row of buttons, and returns the index of the
 * button chosen. The constructor measures the text and labels first, places the controls from
 * those sizes and then sets the window's size to hold them. A button's id is kFirstButton plus its
 * index, and OnCommand turns Enter and Esc into such an id before it records the index in
 * pressed_. AskQuestion reads that after ShowModal has returned.
 */
#include "win32/QuestionBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AlertPlacement.h"
#include "core/WideText.h"
#include "win32/FixedWindow.h"

namespace {

// The design's pixels, as a message box spaces them.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonPadding = 16;
constexpr int kButtonGap = 6;
// Its text wraps at half the screen's width, as an alert's does.
int WrapWidth() {
    return GetSystemMetricsForDpi(SM_CXSCREEN, 96) / 2;
}

// Keeps the buttons' ids apart from IDOK (1) and IDCANCEL (2), which stand for the keys.
constexpr int kFirstButton = 100;
// Sized once its text and buttons are laid out.
constexpr morvane::WindowDesign kSizedToItsText{{1, 1}, morvane::kWindowFont};

class QuestionBox : public FixedWindow {
public:
    // The question is held by reference, so it must live as long as the box.
    QuestionBox(HWND owner, const morvane::Question& question)
        : FixedWindow(owner, {L"MorvaneQuestion", morvane::WideForDisplay(question.caption),
                              kSizedToItsText, Placement::OverOwner}),
          question_(question) {
        const std::wstring text = morvane::WideForDisplay(morvane::AlertDisplayText(question.text));
        const SIZE textSize = TextSize(text, nullptr, WrapWidth());
        const int textLeft = kMargin + kIconSize + kMargin;
        const HWND icon =
            AddControl(L"STATIC", L"", SS_ICON,
                       {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize}, 0);
        // A stock system icon is shared, so it is not destroyed here.
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)),
                     0);
        AddControl(L"STATIC", text, SS_LEFT | SS_NOPREFIX,
                   {textLeft, kMargin, textLeft + textSize.cx, kMargin + textSize.cy}, 0);

        std::vector<std::wstring> labels;
        std::vector<int> widths;
        int row = 0;
        for (const std::string& label : question.buttons) {
            labels.push_back(morvane::WideForDisplay(label));
            // Labels 40 and 80 wide give buttons of 75, the minimum, and 96; with the gap of 6 the
            // row is 177.
            widths.push_back(std::max<int>(kButtonMinWidth,
                                           TextSize(labels.back(), nullptr).cx + kButtonPadding));
            row += widths.back() + (row ? kButtonGap : 0);
        }
        const int textBottom = kMargin + std::max<int>(kIconSize, textSize.cy);
        // The wider of text and button row decides. A text 200 wide starts at 56 and ends at 256;
        // with the row of 177 the window becomes 268 wide, the first button starts at 79 and the
        // second ends at 256, one margin from the edge.
        const int width = std::max<int>(textLeft + textSize.cx, kMargin + row) + kMargin;
        const int top = textBottom + kMargin;
        // In the order given, to the right, as a message box puts them.
        int left = width - kMargin - row;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const bool isDefault = i == question.defaultButton;
            // The first button alone carries WS_GROUP, so the row forms one group for the arrow
            // keys.
            buttons_.push_back(AddControl(
                L"BUTTON", labels[i],
                (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i ? 0 : WS_GROUP),
                {left, top, left + widths[i], top + kButtonHeight},
                kFirstButton + static_cast<int>(i)));
            left += widths[i] + kButtonGap;
        }
        SetClientSize({width, top + kButtonHeight + kMargin});
    }

    std::size_t Pressed() const { return pressed_; }

private:
    void OnShow() override {
        // Set before any button can be pressed, so a box closed without one answers as Esc does.
        pressed_ = question_.escapeButton;
        // defaultButton must be the index of a button, as at() throws otherwise.
        SetFocus(buttons_.at(question_.defaultButton));
    }

    void OnCommand(int id) override {
        if (id == IDOK) {
            // Enter: the focused button, or the default one.
            const auto focused = std::find(buttons_.begin(), buttons_.end(), GetFocus());
            // The position found in buttons_ is turned back into an id, so that the key takes the
            // same path below as a click.
            id = kFirstButton + static_cast<int>(focused != buttons_.end()
                                                     ? focused - buttons_.begin()
                                                     : question_.defaultButton);
        }
        if (id == IDCANCEL) id = kFirstButton + static_cast<int>(question_.escapeButton);
        const int index = id - kFirstButton;
        // Ids outside the row, such as the 0 of the icon and text, press nothing and leave the box
        // open.
        if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
        pressed_ = static_cast<std::size_t>(index);
        Close();
    }

    const morvane::Question& question_;
    std::vector<HWND> buttons_;
    std::size_t pressed_ = 0;
};

}  // namespace

std::size_t AskQuestion(HWND owner, const morvane::Question& question) {
    QuestionBox box(owner, question);
    box.ShowModal();
    return box.Pressed();
}
