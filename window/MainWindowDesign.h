#pragma once
// The main window as designed, for every front-end to draw alike: its sizes and offsets in pixels
// at 96 dots per inch, and its fixed texts.

#include "core/AlertPlacement.h"

namespace morvane {

// The caption is this and the version (AboutText.h).
inline constexpr char kCaptionPrefix[] = "Morvane v";

inline constexpr char kFileCaption[] = "         Drag the files to be renamed here:";
inline constexpr char kTitleCaption[] = "         Enter new title names here:";
inline constexpr char kRenameCaption[] = "Click here when ready";
inline constexpr char kRenameTip[] = "Renames the files to the titles (Ctrl+Return)";

// The main menu, and each panel's context menu, in the order shown.
inline constexpr char kProjectMenu[] = "Project   ";
inline constexpr char kClearItem[] = "New (Clear Panels)";
inline constexpr char kAddFilesItem[] = "Add Files\u2026";
inline constexpr char kAddFolderItem[] = "Add Folder\u2026";
inline constexpr char kUndoLastRenameItem[] = "Undo Last Rename";
inline constexpr char kStayOnTopItem[] = "Stay on top";
inline constexpr char kExitItem[] = "Exit";
inline constexpr char kHelpMenu[] = "Help     ";
inline constexpr char kHelpItem[] = "Help";
inline constexpr char kAboutItem[] = "About";

inline constexpr char kClearLeftPanelItem[] = "Clear Left Panel";
inline constexpr char kSortListItem[] = "Sort List";
inline constexpr char kSortNaturallyItem[] = "Sort Naturally";
inline constexpr char kSortByDateItem[] = "Sort by Date";
inline constexpr char kCopySelectedItem[] = "Copy";
inline constexpr char kRemoveSelectedItem[] = "Remove";
inline constexpr char kListFilesInsideItem[] = "List Files Inside";
inline constexpr char kSelectAllRowsItem[] = "Select All";
inline constexpr char kCompanionsFollowItem[] = "Companions Follow Their Files";

inline constexpr char kClearRightPanelItem[] = "Clear Right Panel";
inline constexpr char kUndoItem[] = "Undo";
inline constexpr char kCutItem[] = "Cut";
inline constexpr char kCopyItem[] = "Copy";
inline constexpr char kPasteItem[] = "Paste       ";
inline constexpr char kSelectAllItem[] = "Select All";
inline constexpr char kTidyTitlesItem[] = "Tidy Titles";

struct DesignSize {
    int width = 0;
    int height = 0;
};

struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr DesignSize kInitialOuterSize{615, 413};
inline constexpr int kLineHeight = 2;   // the lines above and below the panels
inline constexpr int kPanelBorder = 2;  // around both panels, and inside each
inline constexpr int kSplitterWidth = 2;
inline constexpr int kHeaderHeight = 24;
inline constexpr int kRowHeight = 16;  // of a file row and of a title line
inline constexpr int kInitialFilePanelWidth = 303;
// The file side of an even split is half the outer width less this.
inline constexpr int kSplitSlack = 4;
inline constexpr int kFewestRowsShown = 3;
inline constexpr int kBottomBarHeight = 38;
inline constexpr int kStatusBarHeight = 19;
// The status bar's own frame and margins leave its line of text this high.
inline constexpr int kStatusTextHeight = kStatusBarHeight - 5;
// In a header bar.
inline constexpr DesignRect kBadgeShape{10, 2, 20, 20};
inline constexpr DesignRect kBadgeDigit{14, 0, 12, 24};
// In the bottom bar; its left edge follows the window's width.
inline constexpr DesignRect kRenameButton{210, 6, 194, 26};
inline constexpr DesignSize kRenamePicture{22, 22};
// Room the flat rename button's frame takes from its caption and picture, and the gap between
// them.
inline constexpr DesignSize kRenameButtonPadding{16, 6};
inline constexpr int kRenamePictureGap = 4;

// A face at a size in pixels at 96 dots per inch, or in points.
struct FaceInPixels {
    const char* face;
    int pixels;
    bool bold = false;
};
struct FaceInPoints {
    const char* face;
    int points;
};
// Each is the largest size of its face that fits its place (a row, a header bar, a badge, the
// button), or a smaller one of a fallback face.
inline constexpr FaceInPixels kPanelFont{"Tahoma", 13};  // the rows and the title lines
inline constexpr FaceInPixels kCaptionFont{"Microsoft Sans Serif", 13, true};  // and the button's
inline constexpr FaceInPixels kBadgeFont{"MS Sans Serif", 19, true};
inline constexpr FaceInPoints kWindowFont{"Tahoma", 8};  // the menus and the status bar

// The strip left of the title lines where a line that no file pairs with is marked.
inline constexpr int kLineMarksWidth = 8;
// Where a row's text starts in its row.
inline constexpr int kRowTextInset = 3;
// The wave under a marked row or title: up and down by its height at each step, and at least
// this wide where the name or title draws narrower.
inline constexpr int kWaveStep = 2;
inline constexpr int kWaveHeight = 2;
inline constexpr int kShortestWave = 8;

// The secondary windows: their client size and font.
struct WindowDesign {
    DesignSize client;
    FaceInPoints font;
};
inline constexpr WindowDesign kAboutWindow{{323, 139}, {"MS Sans Serif", 8}};
inline constexpr WindowDesign kHelpWindow{{522, 323}, {"Tahoma", 8}};
inline constexpr FaceInPixels kHelpTextFont{"Tahoma", 13};
inline constexpr WindowDesign kClearOptionsWindow{{278, 138}, {"Tahoma", 8}};

// A design size in pixels at this many dots per inch, rounded to the nearest pixel.
int Scaled(int designPixels, int dpi);

// What follows the window's outer width, at any size: the rename button stays near the middle of
// the bottom bar, and the panels are split evenly again.
struct WidthLayout {
    int renameButtonLeft = 0;
    int filePanelWidth = 0;
    bool operator==(const WidthLayout&) const = default;
};
WidthLayout LayoutForOuterWidth(int outerWidth, int dpi = 96);

// Where the main window's outer rectangle first stands: its design size at dpi, in the middle of
// the work area. A work area too small for it takes it shrunk to fit, in the design's proportions.
WindowRect InitialOuterRect(const WindowRect& workArea, int dpi);

}  // namespace morvane
