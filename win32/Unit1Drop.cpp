// The main window as the drop target, drawn with the Windows API: the window logic
// (window/DropTarget.h) decides what a drop adds; here OLE drags and WM_DROPFILES become paths,
// and the parts of the window become pointer places.

#include <utility>

#include "win32/Unit1.h"

std::unique_ptr<DropIntake> TForm1::MakeDropIntake() {
    return std::make_unique<DropIntake>(
        window_, [this](POINT at) { NotePointerAt(at); },
        [this](std::vector<std::string> paths) { TakeDrop(std::move(paths)); });
}

// Explorer drops through OLE; older senders post WM_DROPFILES. Where both are offered, the
// system delivers a drop once.
void TForm1::RegisterDrops() {
    RegisterDragDrop(window_, dropIntake_.get());
    DragAcceptFiles(window_, TRUE);
}

void TForm1::WithdrawDrops() {
    RevokeDragDrop(window_);
    DragAcceptFiles(window_, FALSE);
}

// Rows, lines and the bottom bar count wherever their panels are, whatever the controls show
// there; headers, borders and the status bar leave the region as it was.
void TForm1::NotePointerAt(POINT client) {
    std::optional<morvane::PointerPlace> place;
    if (PtInRect(&places_.listArea, client)) place = morvane::PointerPlace::FileList;
    if (PtInRect(&places_.editorArea, client)) place = morvane::PointerPlace::TitleEditor;
    if (PtInRect(&places_.bottomBar, client)) place = morvane::PointerPlace::BottomBar;
    if (place) logic_.PointerOver(*place);
}

// Handled once the drag has ended, so an alert does not keep the dragging program waiting.
void TForm1::TakeDrop(std::vector<std::string> paths) {
    if (paths.empty()) return;
    pendingDrops_.push_back(std::move(paths));
    PostMessageW(window_, kDropMessage, 0, 0);
}

void TForm1::TakeDroppedFiles(HDROP drop) {
    std::vector<std::string> paths = DroppedPaths(drop);
    DragFinish(drop);
    TakeDrop(std::move(paths));
}

void TForm1::HandleDrops() {
    for (std::vector<std::string>& paths : std::exchange(pendingDrops_, {}))
        logic_.Drop(std::move(paths));
}

// The loaded lines replace the titles in one edit, which one Undo takes back.
void TForm1::ShowTitleFile(const std::string& text) {
    editor_->Replace(0, -1, AsEditorLines(Wide(text)));
    SendMessageW(RichEdit1, EM_SETSEL, 0, 0);
    SendMessageW(RichEdit1, EM_SCROLLCARET, 0, 0);
}

void TForm1::ShowTitleFileFailure(const std::string& text) {
    UpdateWindow(window_);
    platform_.ShowErrorBox(text);
}

// The paths take the drop's own road, so they are kept, refused and reported as dropped files are,
// and a duplicate's alert stands over the window as after a real drop.
void TForm1::ListAtStart(std::vector<std::string> paths) {
    startPaths_ = std::move(paths);
}
