/*
 * Runs a modal form in which an edit goes through the model and back to the controls.
 * OnNotification gathers the fields into a choice, WithChoice makes a new model from it, and Show
 * writes that model into the fields and the preview, with drawing_ raised so that these writes do
 * not count as edits. The kFields table drives the number boxes in the constructor and in both of
 * these methods. The result leaves through choice_, which stays empty unless the user confirms,
 * and AskNumbering returns it once ShowModal ends.
 */
#include "win32/NumberTitlesDialog.h"

#include <commctrl.h>

#include <array>

#include "core/WideText.h"
#include "win32/ControlIds.h"
#include "win32/FixedWindow.h"
#include "win32/Look.h"
#include "window/KeepColumn.h"

namespace {

namespace ids = win32ids;

// One row of the form: the ids of its label and box, the range for its arrows, the member of the
// choice that it edits, and its top edge in the design's units.
struct NumberField {
    int label;
    int box;
    const char* caption;
    std::size_t least;
    std::size_t most;
    std::size_t morvane::NumberingChoice::*value;
    int top;
};

// A further number needs a row here and its ids; the loops over this table then create, read and
// show it.
constexpr std::array<NumberField, 3> kFields = {{
    {ids::StartLabel, ids::StartBox, morvane::kNumberStartLabel, 0, morvane::kLargestStart,
     &morvane::NumberingChoice::start, 56},
    {ids::DigitsLabel, ids::DigitsBox, morvane::kNumberWidthLabel, 1, morvane::kWidestDigits,
     &morvane::NumberingChoice::width, 82},
    {ids::SeasonLabel, ids::SeasonBox, morvane::kNumberSeasonLabel, 0, morvane::kLargestSeason,
     &morvane::NumberingChoice::season, 108},
}};

class NumberTitlesForm : public FixedWindow {
public:
    // The model is kept as the form's own, since edits replace it, but lines is held by reference
    // and must outlive the form.
    NumberTitlesForm(HWND owner, morvane::NumberTitlesDialog model,
                     const std::vector<std::string>& lines)
        : FixedWindow(owner, {L"NumberTitlesDialog", Wide(morvane::kNumberTitlesCaption),
                              morvane::kNumberTitlesWindow, Placement::OverOwner}),
          model_(std::move(model)),
          lines_(lines) {
        AddControl(L"STATIC", morvane::WideForDisplay(model_.scope), 0, {8, 8, 292, 22},
                   ids::ScopeLabel);
        // Each label comes before its field, which a screen reader names after it.
        AddControl(L"STATIC", morvane::WideForDisplay(morvane::kNumberStyleLabel), 0,
                   {8, 33, 84, 47}, ids::StyleLabel);
        // The list has no sorting style, so an entry's index is its index in kNumberStyles, on
        // which OnNotification and Show rely. The rectangle's height of 100 takes in the list when
        // it is dropped down.
        style_ = AddControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                            {88, 29, 220, 129}, ids::StyleBox);
        for (const morvane::StyleOption& option : morvane::kNumberStyles) {
            SendMessageW(style_, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Wide(option.label).c_str()));
        }
        for (const NumberField& field : kFields) {
            AddControl(L"STATIC", morvane::WideForDisplay(field.caption), 0,
                       {8, field.top + 4, 84, field.top + 18}, field.label);
            const HWND box = AddControl(L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_NUMBER,
                                        {88, field.top, 150, field.top + 20}, field.box);
            // The arrows write their number into the box, which reports it with EN_CHANGE just as
            // typing does. Without UDS_NOTHOUSANDS, 1000 would get a separator, and GetDlgItemInt
            // would not read it as that number. The id is the box's plus a fixed offset, so that
            // Show can find the arrows again.
            const HWND arrows =
                AddControl(UPDOWN_CLASSW, L"",
                           UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                           {150, field.top, 166, field.top + 20}, field.box + ids::kArrowsOfBox);
            SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(box), 0);
            // This range binds the arrows; a number typed into the box goes to WithChoice as it
            // stands.
            SendMessageW(arrows, UDM_SETRANGE32, field.least, field.most);
        }
        AddControl(L"STATIC", morvane::WideForDisplay(morvane::kNumberPreviewLabel), 0,
                   {8, 136, 292, 150}, ids::PreviewLabel);
        preview_ = AddControl(L"STATIC", L"", SS_NOPREFIX, {8, 150, 292, 164}, ids::PreviewText);
        AddControl(L"BUTTON", Wide(morvane::kNumberButton),
                   BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {136, 168, 211, 191},
                   ids::NumberButton);
        AddControl(L"BUTTON", Wide(morvane::kCancelButton), BS_PUSHBUTTON | WS_TABSTOP,
                   {218, 168, 293, 191}, ids::NumberCancelButton);
    }

    std::optional<morvane::NumberingChoice> Choice() const { return choice_; }

private:
    void OnShow() override {
        Show(true);
        SetFocus(style_);
    }

    // Enter (IDOK) numbers the titles, as "Number" does; Esc (IDCANCEL) cancels.
    void OnCommand(int id) override {
        if (id == IDOK || id == ids::NumberButton) {
            // The one place that sets choice_, so closing the form in another way returns nothing.
            choice_ = model_.choice;
            Close();
        } else if (id == IDCANCEL || id == ids::NumberCancelButton) {
            Close();
        }
    }

    // Each change of a field goes to the model, which the fields then show; a field left empty
    // keeps its number until it holds one again.
    void OnNotification(int id, int code) override {
        // Other controls and codes are ignored, and so is whatever the form causes itself while
        // Show is writing.
        if (drawing_ || !((id == ids::StyleBox && code == CBN_SELCHANGE) ||
                          ((id == ids::StartBox || id == ids::DigitsBox || id == ids::SeasonBox) &&
                           code == EN_CHANGE)))
            return;
        // Starts from the model's choice, so whatever cannot be read below keeps its value: with a
        // width of 3 and the digits box just emptied, the width stays 3.
        morvane::NumberingChoice choice = model_.choice;
        const LRESULT style = SendMessageW(style_, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives a negative value when nothing is selected, which must not be used as
        // an index.
        if (style >= 0)
            choice.style = morvane::kNumberStyles[static_cast<std::size_t>(style)].style;
        for (const NumberField& field : kFields) {
            BOOL read = FALSE;
            const UINT value = GetDlgItemInt(Handle(), field.box, &read, FALSE);
            if (read) choice.*field.value = value;
        }
        // The old model is moved in and replaced by the result, so nothing may use model_ between
        // the two.
        model_ = morvane::WithChoice(std::move(model_), choice, lines_);
        Show(false);
    }

    // Every field, or only those whose number the model changed.
    void Show(bool every) {
        // SetDlgItemInt sends EN_CHANGE before it returns; without the flag OnNotification would
        // run again in the middle of the loop and read fields that are only partly updated.
        drawing_ = true;
        const morvane::NumberingChoice& choice = model_.choice;
        // Looks up the index by style, so the styles' values need not match their places in the
        // list.
        for (std::size_t i = 0; i < std::size(morvane::kNumberStyles); ++i) {
            if (morvane::kNumberStyles[i].style == choice.style)
                SendMessageW(style_, CB_SETCURSEL, i, 0);
        }
        for (const NumberField& field : kFields) {
            BOOL read = FALSE;
            // Setting a box's text moves its caret to the start, so a box that already shows the
            // right number is left alone while the user types. One that is empty fails to read and
            // stays empty, unless every field is asked for.
            const UINT shown = GetDlgItemInt(Handle(), field.box, &read, FALSE);
            if (every || (read && shown != choice.*field.value))
                SetDlgItemInt(Handle(), field.box, static_cast<UINT>(choice.*field.value), FALSE);
        }
        // The label, box and arrows go together. A hidden box still holds its number, and
        // OnNotification goes on reading it.
        for (const int id : {ids::SeasonLabel, ids::SeasonBox, ids::SeasonBox + ids::kArrowsOfBox})
            ShowWindow(GetDlgItem(Handle(), id), model_.seasonShown ? SW_SHOWNA : SW_HIDE);
        SetWindowTextW(preview_, Wide(model_.preview).c_str());
        drawing_ = false;
    }

    morvane::NumberTitlesDialog model_;
    const std::vector<std::string>& lines_;
    HWND style_ = nullptr;
    HWND preview_ = nullptr;
    bool drawing_ = false;  // the fields are being set, and their changes are no input
    std::optional<morvane::NumberingChoice> choice_;
};

}  // namespace

std::optional<morvane::NumberingChoice> AskNumbering(HWND owner,
                                                     const morvane::NumberTitlesDialog& model,
                                                     const std::vector<std::string>& lines) {
    NumberTitlesForm form(owner, model, lines);
    form.ShowModal();
    return form.Choice();
}
