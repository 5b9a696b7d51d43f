// The About, Help and Clear Options windows, shown modal over a main window and driven from
// inside their loops.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/WideText.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/win32/ModalDriver.h"
#include "win32/ControlIds.h"
#include "win32/Pictures.h"
#include "win32/Resources.h"
#include "win32/Unit2.h"
#include "win32/Unit3.h"
#include "win32/Unit4.h"
#include "window/AboutText.h"
#include "window/HelpText.h"

namespace morvane {
namespace {

constexpr RECT kMainWindow{200, 150, 200 + 615, 150 + 413};

// Takes a place as left, top, width and height and gives the rectangle by its edges: Design(112,
// 28, 193, 13) is {112, 28, 305, 41}.
RECT Design(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Where frame stands centred over around.
POINT CentredOver(const RECT& frame, const RECT& around) {
    // Half the spare room is added to the near edge. A frame 329 wide over the main window, 615
    // wide from x = 200, would stand at 200 + 286 / 2 = 343.
    return {around.left + (around.right - around.left - (frame.right - frame.left)) / 2,
            around.top + (around.bottom - around.top - (frame.bottom - frame.top)) / 2};
}

// Measured while the window is open, for checking after it has closed. It holds the place the
// window would have under either rule of centring, so each test compares topLeft with the one that
// applies. mainEnabled starts as true, so a driver that never ran fails the check for a disabled
// main window.
struct Shape {
    std::wstring caption;
    SIZE client{};
    POINT topLeft{};
    POINT centredOverMain{};
    POINT centredOnScreen{};
    bool mainEnabled = true;
};

// Has to be called from inside the modal loop: before it there is no window to measure, and after
// it the main window is enabled again.
Shape ShapeOf(HWND window, HWND main) {
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT mainFrame{};
    GetWindowRect(main, &mainFrame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Uses the work area, which leaves out the taskbar, of the monitor the window stands on.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return {TextOf(window),
            ClientSizeOf(window),
            {frame.left, frame.top},
            CentredOver(frame, mainFrame),
            CentredOver(frame, monitor.rcWork),
            IsWindowEnabled(main) != FALSE};
}

// A press of the left button at a point of a control's client area, and its release at another.
void ClickAt(HWND control, POINT down, POINT up) {
    // The messages are sent, not posted, so the control has handled both by the time this returns
    // and the caller can look at the effect at once. Both points count from the control's own top
    // left corner, even when the release lies outside it.
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

TEST(About, ShowsTheVersionOverTheBannerAndItsAreaOpensTheMakersPage) {
    const OwnerWindow main(kMainWindow);
    RecordingPlatform platform;
    Shape shape;
    std::wstring version;
    std::wstring areaText;
    RECT label{};
    RECT area{};
    RECT ok{};
    // The number of pages opened so far, noted after each click, so the checks can tell which of
    // the two clicks opened the page.
    std::vector<std::string> openedByClicks;

    const WhenShown driver(L"TForm2", [&](HWND about) {
        shape = ShapeOf(about, main.Handle());
        const HWND image2 = GetDlgItem(about, win32ids::AboutImage2);
        version = TextOf(GetDlgItem(about, win32ids::AboutLabel1));
        areaText = TextOf(image2);
        label = PlaceOf(GetDlgItem(about, win32ids::AboutLabel1));
        area = PlaceOf(image2);
        ok = PlaceOf(GetDlgItem(about, win32ids::AboutButton1));
        // Released outside the area, a press opens nothing; inside, it opens the page.
        ClickAt(image2, {10, 10}, {10, 40});
        // The area is 177 by 30, so a release at y = 40 falls below it and the count stays 0; the
        // next release, at (170, 25), is still inside and makes it 1.
        openedByClicks.push_back(std::to_string(platform.openedUrls.size()));
        ClickAt(image2, {10, 10}, {170, 25});
        openedByClicks.push_back(std::to_string(platform.openedUrls.size()));
        // Clicking OK ends the window's loop, which lets ShowAbout below return.
        SendMessageW(GetDlgItem(about, win32ids::AboutButton1), BM_CLICK, 0, 0);
    });
    ShowAbout(main.Handle(), platform);

    EXPECT_EQ(shape.caption, L"About");
    EXPECT_EQ(shape.client, (SIZE{323, 139}));
    EXPECT_EQ(shape.topLeft.x, shape.centredOverMain.x);
    EXPECT_EQ(shape.topLeft.y, shape.centredOverMain.y);
    EXPECT_FALSE(shape.mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_EQ(version, L"Version 2.1");
    EXPECT_EQ(label, Design(112, 28, 193, 13));
    EXPECT_EQ(areaText, WideForDisplay(kMakerWebPage));
    EXPECT_EQ(area, Design(118, 62, 177, 30));
    EXPECT_EQ(ok, Design(128, 104, 75, 25));
    EXPECT_EQ(openedByClicks, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{kMakerWebPage});
    // The window must be gone and not merely left by its loop, or a later test could find this one
    // by its class.
    EXPECT_EQ(ShownWindowOfClass(L"TForm2"), nullptr);
}

// The colour of a pixel of a picture compiled in.
COLORREF PictureColour(int resourceId, int x, int y) {
    // The bitmap belongs to this function, which deletes it at the end.
    const HBITMAP picture = LoadPicture(resourceId);
    // Also what GetPixel gives for a point it cannot read, so either failure shows as the same
    // value.
    if (!picture) return CLR_INVALID;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(memory, picture);
    const COLORREF colour = GetPixel(memory, x, y);
    // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into
    // a device context.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
    return colour;
}

// The same coordinates are read from the window's client area and from the picture. They agree
// only if the banner is drawn from (0, 0) at its own size, with nothing over it at those points.
TEST(About, DrawsTheBannerAtItsTopLeft) {
    const OwnerWindow main(kMainWindow);
    RecordingPlatform platform;
    std::vector<COLORREF> shown;
    const std::vector<POINT> points = {{4, 4}, {60, 50}, {300, 95}};
    const WhenShown driver(L"TForm2", [&](HWND about) {
        // Makes the window paint now; otherwise its pixels could be read before the banner is
        // drawn.
        UpdateWindow(about);
        const HDC canvas = GetDC(about);
        for (const POINT& point : points) shown.push_back(GetPixel(canvas, point.x, point.y));
        ReleaseDC(about, canvas);
        PressKey(VK_ESCAPE);
    });
    ShowAbout(main.Handle(), platform);

    std::vector<COLORREF> drawn;
    for (const POINT& point : points) {
        drawn.push_back(PictureColour(IDR_BANNER_PNG, point.x, point.y));
    }
    EXPECT_EQ(shown, drawn);
    // Keeps the comparison honest: if no pixel could be read on either side, both lists would hold
    // CLR_INVALID and be equal.
    EXPECT_NE(drawn.front(), CLR_INVALID);
}

TEST(About, EnterAndEscCloseIt) {
    const OwnerWindow main(kMainWindow);
    RecordingPlatform platform;
    // The window is opened anew for each key. If a key did not close it, ShowAbout would not
    // return from that round.
    for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
        const WhenShown driver(L"TForm2", [key](HWND) { PressKey(key); });
        ShowAbout(main.Handle(), platform);
    }
    EXPECT_TRUE(platform.openedUrls.empty());
}

TEST(Help, ShowsEveryTextWhereItStandsCentredOnTheScreen) {
    const OwnerWindow main(kMainWindow);
    Shape shape;
    std::vector<std::wstring> texts;
    std::vector<RECT> places;
    RECT panel{};
    RECT ok{};

    const WhenShown driver(L"TForm3", [&](HWND help) {
        shape = ShapeOf(help, main.Handle());
        const HWND panel1 = GetDlgItem(help, win32ids::HelpPanel1);
        panel = PlaceOf(panel1);
        for (const HelpText& text : kHelpTexts) {
            // The labels are children of the panel, not of the window, so they are looked up
            // there, by the number each text carries.
            const HWND label = GetDlgItem(panel1, win32ids::HelpLabel0 + text.label);
            texts.push_back(TextOf(label));
            places.push_back(PlaceOf(label));
        }
        ok = PlaceOf(GetDlgItem(help, win32ids::HelpButton1));
        PressKey(VK_RETURN);
    });
    ShowHelp(main.Handle());

    EXPECT_EQ(shape.caption, L"Morvane - Help");
    EXPECT_EQ(shape.client, (SIZE{522, 323}));
    // Unlike About and Clear Options, Help is centred on the monitor's work area and not over the
    // main window.
    EXPECT_EQ(shape.topLeft.x, shape.centredOnScreen.x);
    EXPECT_EQ(shape.topLeft.y, shape.centredOnScreen.y);
    EXPECT_EQ(panel, Design(8, 8, 505, 265));
    EXPECT_EQ(ok, Design(224, 286, 75, 25));
    // Stops here if the counts differ, since the loop below indexes texts and places by the size
    // of kHelpTexts.
    ASSERT_EQ(texts.size(), kHelpTexts.size());
    for (std::size_t i = 0; i < kHelpTexts.size(); ++i) {
        const HelpText& text = kHelpTexts[i];
        SCOPED_TRACE(text.text);
        EXPECT_EQ(texts[i], WideForDisplay(text.text));
        EXPECT_EQ(places[i].left, text.left);
        EXPECT_EQ(places[i].top, text.top);
        // For a label fitted to its content only the corner is checked; the others must also have
        // the width and height given in the table.
        if (text.fit != HelpFit::Content) {
            EXPECT_EQ(places[i], Design(text.left, text.top, text.width, text.height));
        }
    }
}

// Which choice is marked as the window shows, and what closing it answers.
struct ClearRun {
    // Empty when the window was closed in any way other than OK.
    std::optional<ClearOption> answer;
    // Read before any choice is clicked, so it tells how the window opens.
    bool firstMarkedAtShow = false;
    bool stillOpen = false;  // after the keys that should not close it
};

// Shows the window, marks choice (1 to 3, or 0 for none), presses keys that must leave it open,
// then, once its loop has handled them and only if it is still open, closes it with close(window).
ClearRun RunClearOptions(HWND main, int choice, std::vector<UINT> harmlessKeys,
                         std::function<void(HWND)> close) {
    ClearRun run;
    // Declared outside the driver's callback, so the pending step outlives that callback and can
    // still run in the window's loop.
    std::optional<Later> afterKeys;
    const WhenShown driver(L"TForm4", [&](HWND window) {
        run.firstMarkedAtShow = SendMessageW(GetDlgItem(window, win32ids::RadioButton1),
                                             BM_GETCHECK, 0, 0) == BST_CHECKED;
        // The three choices have ids in a row, so choice 3 is RadioButton1 + 2. With 0 nothing is
        // clicked and the window keeps the choice it opened with.
        if (choice) {
            SendMessageW(GetDlgItem(window, win32ids::RadioButton1 + choice - 1), BM_CLICK, 0, 0);
        }
        for (const UINT key : harmlessKeys) PressKey(key);
        // If one of the keys closed the window, this step does not get to run, stillOpen stays
        // false and the caller's check fails. The window handle is captured by value because it is
        // a parameter of the callback, which has returned by then; run and close last as long as
        // the whole function.
        afterKeys.emplace([&run, &close, window] {
            run.stillOpen = true;
            close(window);
        });
    });
    run.answer = AskClearOption(main);
    return run;
}

// Posted, so the click is handled by the window's loop after the calling step has returned, and
// the window is not destroyed underneath that step.
void Click(HWND window, int id) {
    PostMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
}

TEST(ClearOptions, AnswersTheMarkedChoiceOnlyWhenOkClosesIt) {
    const OwnerWindow main(kMainWindow);
    struct Case {
        const char* name;
        int choice;
        std::vector<UINT> harmlessKeys;
        std::function<void(HWND)> close;
        std::optional<ClearOption> answer;
    };
    // Only OK gives an answer, whether clicked or pressed with Enter while focused; Cancel, Esc
    // and the close box give none even with a choice marked. Most cases mark a choice other than
    // the first, so an answer that ignored the mark would be noticed.
    const Case cases[] = {
        {"OK", 0, {}, [](HWND w) { Click(w, win32ids::ClearButton1); }, ClearOption::BothPanels},
        {"left only, OK",
         2,
         {},
         [](HWND w) { Click(w, win32ids::ClearButton1); },
         ClearOption::LeftPanelOnly},
        {"right only, OK",
         3,
         {},
         [](HWND w) { Click(w, win32ids::ClearButton1); },
         ClearOption::RightPanelOnly},
        {"right only, Cancel",
         3,
         {},
         [](HWND w) { Click(w, win32ids::ClearButton2); },
         std::nullopt},
        {"Enter on a choice leaves it open; the close box",
         2,
         {VK_RETURN},
         [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
         std::nullopt},
        {"Enter on the focused OK",
         3,
         {},
         [](HWND w) {
             // Enter goes to the control with the focus. On a choice it leaves the window open, so
             // the focus is moved to OK first.
             SetFocus(GetDlgItem(w, win32ids::ClearButton1));
             PressKey(VK_RETURN);
         },
         ClearOption::RightPanelOnly},
        {"right only, Esc on the focused OK closes it as Cancel",
         3,
         {},
         [](HWND w) {
             SetFocus(GetDlgItem(w, win32ids::ClearButton1));
             PressKey(VK_ESCAPE);
         },
         std::nullopt},
        {"Enter on the focused Cancel",
         3,
         {},
         [](HWND w) {
             SetFocus(GetDlgItem(w, win32ids::ClearButton2));
             PressKey(VK_RETURN);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClearRun run = RunClearOptions(main.Handle(), c.choice, c.harmlessKeys, c.close);
        // Each showing starts from the first choice, whatever the last one marked.
        EXPECT_TRUE(run.firstMarkedAtShow);
        EXPECT_TRUE(run.stillOpen);
        EXPECT_EQ(run.answer, c.answer);
    }
}

TEST(ClearOptions, StandsCentredOverTheMainWindowWithItsControlsInPlace) {
    const OwnerWindow main(kMainWindow);
    Shape shape;
    std::vector<std::wstring> texts;
    std::vector<RECT> buttons;
    std::vector<POINT> choices;
    HWND focus = nullptr;
    HWND first = nullptr;
    // Used here only to look inside the open window: no choice is clicked, no keys are pressed,
    // and the answer is ignored.
    RunClearOptions(main.Handle(), 0, {}, [&](HWND window) {
        shape = ShapeOf(window, main.Handle());
        for (const int id : {win32ids::RadioButton1, win32ids::RadioButton2, win32ids::RadioButton3,
                             win32ids::ClearButton1, win32ids::ClearButton2}) {
            texts.push_back(TextOf(GetDlgItem(window, id)));
        }
        for (const int id :
             {win32ids::RadioButton1, win32ids::RadioButton2, win32ids::RadioButton3}) {
            const RECT place = PlaceOf(GetDlgItem(window, id));
            choices.push_back({place.left, place.top});
        }
        buttons = {PlaceOf(GetDlgItem(window, win32ids::ClearButton1)),
                   PlaceOf(GetDlgItem(window, win32ids::ClearButton2))};
        // GetFocus sees only windows of the calling thread, so it is asked here, inside the
        // window's loop, and compared with the first choice afterwards.
        focus = GetFocus();
        first = GetDlgItem(window, win32ids::RadioButton1);
        // The callback has to close the window itself, or RunClearOptions would not return.
        Click(window, win32ids::ClearButton2);
    });

    EXPECT_EQ(shape.caption, L"Clear Options");
    EXPECT_EQ(shape.client, (SIZE{278, 138}));
    EXPECT_EQ(shape.topLeft.x, shape.centredOverMain.x);
    EXPECT_EQ(shape.topLeft.y, shape.centredOverMain.y);
    EXPECT_FALSE(shape.mainEnabled);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Clear both panels.", L"Clear left panel only.",
                                                L"Clear right panel only.", L"OK", L"Cancel"}));
    // Guards the indexing below. The choices stand 24 apart, at 16, 40 and 64.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].x, 72);
    EXPECT_EQ(choices[0].y, 16);
    EXPECT_EQ(choices[1].y, 40);
    EXPECT_EQ(choices[2].y, 64);
    EXPECT_EQ(buttons, (std::vector<RECT>{Design(48, 104, 75, 23), Design(160, 104, 75, 23)}));
    EXPECT_EQ(focus, first);
}

}  // namespace
}  // namespace morvane
