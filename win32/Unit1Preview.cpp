// The two panels as one view of the batch: they scroll together with row i level with line i,
// each title shows the extension its file keeps, titles the batch would refuse are marked, and the
// status bar counts files and titles. The program draws every mark itself.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "win32/Unit1.h"
#include "window/FileRowMarks.h"
#include "window/StatusBar.h"
#include "window/TitleLineMarks.h"

namespace {

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Places a control only where it moves, so scrolling does not repaint the panels twice.
void PlaceIfMoved(HWND parent, HWND control, const RECT& rect) {
    RECT now{};
    GetWindowRect(control, &now);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &rect)) return;
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Whichever panel scrolls, the other shows the same first row. A control scrolls only as far as
// its last row or line at its bottom: where the other panel goes further, the control ends as far
// down as its rows or lines go, its last one level with the other's row or line, and the panel's
// paper shows below it.
void TForm1::ScrollPanelsTo(int top) {
    scrolling_ = true;
    top_ = std::max(0, top);
    PlacePanels();
    scrolling_ = false;
}

// Places a panel's control to show its rows or lines from top on, at this pitch; true when it
// ends above its panel's bottom.
bool TForm1::PlaceScrolled(HWND control, RECT area, int count) const {
    const int shown = std::max(1, Height(area) / linePitch_);
    const bool shortened = top_ > std::max(0, count - shown);
    if (shortened) area.bottom = area.top + std::max(0, count - top_) * linePitch_;
    PlaceIfMoved(window_, control, area);
    return shortened;
}

void TForm1::PlacePanels() {
    if (!ListBox1) return;
    const bool wasScrolling = std::exchange(scrolling_, true);
    const int rowCount = static_cast<int>(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0));
    PlaceScrolled(ListBox1, places_.listArea, rowCount);
    if (rowCount > 0) SendMessageW(ListBox1, LB_SETTOPINDEX, std::min(top_, rowCount - 1), 0);
    const int lineCount = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
    editorPastEnd_ = PlaceScrolled(RichEdit1, places_.editorLines, lineCount);
    const int first = static_cast<int>(SendMessageW(RichEdit1, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int wanted = std::min(top_, lineCount - 1);
    if (wanted != first) SendMessageW(RichEdit1, EM_LINESCROLL, 0, wanted - first);
    scrolling_ = wasScrolling;
}

void TForm1::FollowList() {
    if (scrolling_) return;
    const int top = static_cast<int>(SendMessageW(ListBox1, LB_GETTOPINDEX, 0, 0));
    if (top != top_) ScrollPanelsTo(top);
}

void TForm1::FollowEditor() {
    if (scrolling_) return;
    // Shortened to nothing, the editor shows no line to follow.
    if (top_ >= SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0)) return;
    const int top = static_cast<int>(SendMessageW(RichEdit1, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (top != top_) ScrollPanelsTo(top);
}

void TForm1::BringEditorBack() {
    if (!editorPastEnd_) return;
    const int lineCount = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
    const int shown = std::max(1, Height(places_.editorLines) / linePitch_);
    ScrollPanelsTo(std::max(0, lineCount - shown));
}

// The wheel scrolls both panels as far as the longer one goes.
void TForm1::ScrollByWheel(WPARAM wParam) {
    wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ %= WHEEL_DELTA;
    if (notches == 0) return;
    UINT perNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    const int shown = std::max(1, Height(places_.listArea) / linePitch_);
    const int rowCount = static_cast<int>(SendMessageW(ListBox1, LB_GETCOUNT, 0, 0));
    const int lineCount = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
    const int last = std::max({0, rowCount - shown, lineCount - shown, top_});
    ScrollPanelsTo(std::clamp(top_ - notches * static_cast<int>(perNotch), 0, last));
}

void TForm1::ReviewWhenSettled() {
    PostMessageW(window_, kReviewFilesMessage, 0, 0);
}

void TForm1::WatchFolders(const std::vector<std::string>& folders) {
    folderWatch_->Watch(folders);
}

void TForm1::StartFolderSettling() {
    folderWatch_->StartSettling();
}

// Reads again the lines an edit touched in the editor's new text: the text between what it kept
// at either end. The review re-checks them and the lines they can collide with.
void TForm1::ReviewTitleEdit(std::wstring text) {
    const std::wstring& before = reviewedText_;
    const std::size_t shorter = std::min(before.size(), text.size());
    std::size_t kept = 0;
    while (kept < shorter && before[kept] == text[kept]) ++kept;
    if (kept == before.size() && kept == text.size()) return;
    std::size_t keptAtEnd = 0;
    while (keptAtEnd < shorter - kept &&
           before[before.size() - 1 - keptAtEnd] == text[text.size() - 1 - keptAtEnd])
        ++keptAtEnd;

    const auto breaks = [](const std::wstring& in, std::size_t from, std::size_t to) {
        return static_cast<std::size_t>(std::count(in.begin() + static_cast<std::ptrdiff_t>(from),
                                                   in.begin() + static_cast<std::ptrdiff_t>(to),
                                                   L'\n'));
    };
    const std::size_t first = breaks(text, 0, kept);
    const morvane::LinesReplaced replaced = morvane::LinesReplacedBy(
        first, first + breaks(text, kept, text.size() - keptAtEnd),
        static_cast<std::size_t>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0)),
        review_.LineCount());
    std::size_t start = 0;
    if (replaced.first == first && kept > 0) {
        const std::size_t lastBreak = text.rfind(L'\n', kept - 1);
        if (lastBreak != std::wstring::npos) start = lastBreak + 1;
    }
    std::vector<std::string> lines;
    lines.reserve(replaced.added);
    while (lines.size() < replaced.added && start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::size_t shownEnd = end;
        if (shownEnd > start && text[shownEnd - 1] == L'\r') --shownEnd;
        lines.push_back(Narrow(std::wstring_view(text).substr(start, shownEnd - start)));
        start = end + 1;
    }
    reviewedText_ = std::move(text);
    logic_.TitlesEdited(replaced.first, replaced.removed, std::move(lines));
}

void TForm1::ShowReview() {
    InvalidateRect(RichEdit1, nullptr, TRUE);
    InvalidateRect(ListBox1, nullptr, FALSE);
    ShowCounts();
    tips_->Forget();  // a reason may have changed under the pointer
}

void TForm1::ShowCounts() {
    if (status_)
        status_->ShowCounts(
            morvane::CountsFieldOf(files_.Count(), files_.CompanionCount(), review_.TitleCount()),
            fonts_.status.get(), dpi_);
}

// A row shows its file's name from the entry itself, so a batch's renames show at its next frame.
// Rows that no title line renames are drawn muted, and rows the batch would refuse whatever their
// titles are marked.
void TForm1::DrawRow(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& box = item.rcItem;
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= files_.Count()) {
        SetDCBrushColor(dc, kPaper);
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
        return;
    }
    const std::size_t row = item.itemID;
    const morvane::FileRowLook look = morvane::FileRowLookOf(review_, row);
    const bool selected = item.itemState & ODS_SELECTED;
    SetDCBrushColor(dc, selected ? AsColorRef(morvane::kSelectionColour) : kPaper);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const Selected font(dc, fonts_.panel.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? kPaper : look.muted ? AsColorRef(morvane::kMutedColour) : kInk);
    const std::wstring name = Wide(morvane::FileRowText(files_.Entries()[row]));
    RECT text{box.left + Scale(morvane::kRowTextInset), box.top, box.right, box.bottom};
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (look.marked) {
        const int width = std::max(TextWidth(dc, name), Scale(morvane::kShortestWave));
        DrawMarkWave(dc, text.left, text.left + width, box.bottom - Scale(2),
                     AsColorRef(morvane::kRefusalColour), dpi_);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
}

int TForm1::EditorLineAt(int y) const {
    RECT lines{};
    SendMessageW(RichEdit1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lines));
    if (y < lines.top || y >= lines.bottom) return -1;
    const int first = static_cast<int>(SendMessageW(RichEdit1, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int line = first + (y - lines.top) / linePitch_;
    return line < SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0) ? line : -1;
}

// After each title, the extension its file keeps; under a title the batch would refuse, or one
// it takes as typed although it may surprise, a wave; in the strip left of the text, a mark where
// no file pairs with the line. Drawn over what the editor painted.
void TForm1::PaintLineMarks() {
    RECT lines{};
    SendMessageW(RichEdit1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lines));
    RECT client{};
    GetClientRect(RichEdit1, &client);
    const int first = static_cast<int>(SendMessageW(RichEdit1, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int count = static_cast<int>(SendMessageW(RichEdit1, EM_GETLINECOUNT, 0, 0));
    const int last = std::min(count, first + Height(client) / linePitch_ + 1);
    // Lines start where the editor has scrolled them to, which the first character shown tells.
    int origin = lines.left;
    for (int line = first; line < last; ++line) {
        const auto start = SendMessageW(RichEdit1, EM_LINEINDEX, line, 0);
        if (SendMessageW(RichEdit1, EM_LINELENGTH, start, 0) == 0) continue;
        origin = static_cast<short>(LOWORD(SendMessageW(RichEdit1, EM_POSFROMCHAR, start, 0)));
        break;
    }

    HideCaret(RichEdit1);
    HDC dc = GetDC(RichEdit1);
    const int savedDc = SaveDC(dc);
    SelectObject(dc, fonts_.panel.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SetBkMode(dc, TRANSPARENT);
    for (int line = first; line < last; ++line) {
        const morvane::TitleLineLook look =
            morvane::TitleLineLookOf(review_, static_cast<std::size_t>(line));
        const int top = lines.top + (line - first) * linePitch_;
        if (look.withoutFile) {
            const RECT strip{Scale(2), top + 1, Scale(morvane::kLineMarksWidth - 2),
                             top + linePitch_ - 1};
            SetDCBrushColor(dc, AsColorRef(morvane::kMutedColour));
            FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        }
        if (!look.title) continue;
        const std::wstring title = editor_->Line(static_cast<std::size_t>(line));
        const int end =
            origin + static_cast<int>(LOWORD(GetTabbedTextExtentW(
                         dc, title.c_str(), static_cast<int>(title.size()), 0, nullptr)));
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, lines.left, client.top, client.right, client.bottom);
        if (!look.extension.empty()) {
            const std::wstring extension = Wide(look.extension);
            SetTextColor(dc, AsColorRef(morvane::kMutedColour));
            TextOutW(dc, end, top, extension.c_str(), static_cast<int>(extension.size()));
        }
        if (look.mark != morvane::LineMark::None) {
            const int waveAt = std::min(top + static_cast<int>(metrics.tmAscent) + Scale(3),
                                        top + linePitch_ - Scale(2));
            DrawMarkWave(
                dc, origin, std::max(end, origin + Scale(morvane::kShortestWave)), waveAt,
                AsColorRef(look.mark == morvane::LineMark::Refusal ? morvane::kRefusalColour
                                                                   : morvane::kWarningColour),
                dpi_);
        }
        RestoreDC(dc, saved);
    }
    RestoreDC(dc, savedDc);
    ReleaseDC(RichEdit1, dc);
    ShowCaret(RichEdit1);
}

// A pointer resting on a marked row or line shows why it is marked; a row without a title or of a
// folder says so.
void TForm1::ShowReasonAt(HWND control, POINT at) {
    int item = -1;
    std::string reason;
    if (control == ListBox1) {
        const LRESULT hit = SendMessageW(ListBox1, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
        const std::size_t row = LOWORD(hit);
        if (HIWORD(hit) == 0 && row < files_.Count()) {
            item = static_cast<int>(row);
            reason = morvane::FileRowTip(review_, files_, row);
            if (reason.empty() && morvane::FileRowLookOf(review_, row).muted)
                reason = morvane::kNoTitleYet;
        }
    } else {
        item = EditorLineAt(at.y);
        if (item >= 0) reason = morvane::TitleLineReason(review_, static_cast<std::size_t>(item));
    }
    tips_->Show(control, item, reason);
}
