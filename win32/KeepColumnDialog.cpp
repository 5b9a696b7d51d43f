/*
 * Asks which column of a text to keep and, when there are header lines, whether to leave them out.
 * The form fills its lists from the model in its constructor, and OnShow sets the model's choices
 * in them. Keep reads the controls into choice_ and closes; closing in another way leaves choice_
 * empty, which AskKeepColumn returns as nothing chosen.
 */
#include "win32/KeepColumnDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/WideText.h"
#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"
#include "win32/Look.h"

namespace {

namespace ids = win32ids;

// LBS_NOTIFY makes the list report double clicks, and WS_HSCROLL lets the extent set in Fill show
// a scroll bar. LBS_NOINTEGRALHEIGHT keeps the design's height instead of shrinking it to whole
// lines.
constexpr DWORD kListStyle =
    WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

class KeepColumnForm : public FixedWindow {
public:
    KeepColumnForm(HWND owner, const morvane::KeepColumnDialog& model)
        : FixedWindow(owner, {L"KeepColumnDialog", Wide(morvane::kKeepColumnCaption),
                              morvane::kKeepColumnWindow, Placement::OverOwner}),
          model_(model) {
        // Each label comes before its list, which a screen reader names after it.
        AddControl(L"STATIC", morvane::WideForDisplay(morvane::kKeepColumnPrompt), 0,
                   {8, 8, 412, 22}, ids::ColumnsLabel);
        columns_ =
            AddControl(L"LISTBOX", L"", kListStyle | WS_GROUP, {8, 24, 412, 128}, ids::ColumnList);
        // Added in the model's order to a list that doesn't sort, so a row's index is the column's
        // index, as OnShow and Keep rely on.
        std::vector<std::string> choices;
        for (const morvane::ColumnPreview& column : model.columns)
            choices.push_back(morvane::ColumnChoiceText(column));
        Fill(columns_, choices);
        // Without header lines leaveOut_ stays null, which OnShow and Keep test before using it.
        if (!model.headerLines.empty()) {
            AddControl(L"STATIC", morvane::WideForDisplay(morvane::kHeaderLinesLabel), 0,
                       {8, 136, 412, 150}, ids::HeaderLinesLabel);
            const HWND headers = AddControl(L"LISTBOX", L"", kListStyle | LBS_NOSEL,
                                            {8, 152, 412, 226}, ids::HeaderLineList);
            Fill(headers, model.headerLines);
            leaveOut_ = AddControl(
                L"BUTTON", morvane::WideForDisplay(morvane::kLeaveOutHeaderLabel),
                BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {8, 232, 412, 250}, ids::LeaveOutBox);
        }
        AddControl(L"BUTTON", Wide(morvane::kKeepButton), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                   {250, 266, 325, 289}, ids::KeepButton);
        AddControl(L"BUTTON", Wide(morvane::kCancelButton), BS_PUSHBUTTON | WS_TABSTOP,
                   {332, 266, 407, 289}, ids::KeepCancelButton);
    }

    std::optional<morvane::KeepColumnChoice> Choice() const { return choice_; }

private:
    // The list holds the items, and scrolls sideways to the end of the longest.
    void Fill(HWND list, const std::vector<std::string>& items) {
        int widest = 0;
        for (const std::string& item : items) {
            const std::wstring text = Wide(item);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            // Measured in the window's font, which the lists use too, and in design pixels.
            widest = std::max(widest, static_cast<int>(TextSize(text, nullptr).cx));
        }
        // A list box doesn't work out this extent from its items. A widest item of 300 gives 308
        // with the margin, and 462 screen pixels at 144 dpi.
        SendMessageW(list, LB_SETHORIZONTALEXTENT, Scaled(widest + 8), 0);
    }

    void OnShow() override {
        SendMessageW(columns_, LB_SETCURSEL, model_.chosen, 0);
        if (leaveOut_)
            SendMessageW(leaveOut_, BM_SETCHECK, model_.leaveOut ? BST_CHECKED : BST_UNCHECKED, 0);
        SetFocus(columns_);
    }

    // Enter (IDOK) keeps the column, as "Keep" does; Esc (IDCANCEL) cancels.
    void OnCommand(int id) override {
        if (id == IDOK || id == ids::KeepButton) {
            Keep();
        } else if (id == IDCANCEL || id == ids::KeepCancelButton) {
            Close();
        }
    }

    // A double click on a column keeps it.
    void OnNotification(int id, int code) override {
        if (id == ids::ColumnList && code == LBN_DBLCLK) Keep();
    }

    void Keep() {
        const LRESULT chosen = SendMessageW(columns_, LB_GETCURSEL, 0, 0);
        // With no column selected the window stays open and choice_ stays empty.
        if (chosen == LB_ERR) return;
        choice_ = morvane::KeepColumnChoice{
            static_cast<std::size_t>(chosen),
            leaveOut_ ? SendMessageW(leaveOut_, BM_GETCHECK, 0, 0) == BST_CHECKED
                      : model_.leaveOut};
        Close();
    }

    // Held by reference, so the model must outlive the form; in AskKeepColumn the form is local
    // and does not outlast the call.
    const morvane::KeepColumnDialog& model_;
    HWND columns_ = nullptr;
    HWND leaveOut_ = nullptr;
    std::optional<morvane::KeepColumnChoice> choice_;
};

}  // namespace

std::optional<morvane::KeepColumnChoice> AskKeepColumn(HWND owner,
                                                       const morvane::KeepColumnDialog& model) {
    KeepColumnForm form(owner, model);
    form.ShowModal();
    // ShowModal only hides the window, and choice_ is copied out before the form is destroyed.
    return form.Choice();
}
