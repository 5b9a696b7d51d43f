// The Windows platform's own windows and services, shown for real and driven as a person would.

#include "win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AlertPlacement.h"
#include "core/WideText.h"
#include "tests/win32/ModalDriver.h"

namespace morvane {
namespace {

// The static that holds a message box's text.
constexpr int kMessageBoxText = 0xFFFF;

// Filled by the driver while the box is up and read after it has closed, when the box can no
// longer be asked. ownerEnabled starts as true, so a driver that never ran fails the check for a
// disabled owner.
struct ShownAlert {
    std::wstring caption;
    std::wstring text;
    POINT topLeft{};
    bool ownerEnabled = true;
};

// Shows the alert and closes it with key, telling what it showed.
ShownAlert ShowAlert(Win32Platform& platform, HWND owner, AlertKind kind, const std::string& text,
                     int dx, int dy, UINT key) {
    ShownAlert shown;
    // The driver has to stand before CentredAlert is called, because that call returns only once
    // the box is closed. #32770 is the system's window class for dialogs, message boxes among
    // them.
    const WhenShown driver(L"#32770", [&](HWND box) {
        RECT frame{};
        GetWindowRect(box, &frame);
        // Everything is read before the key is pressed, as the key ends the box and its handle
        // with it.
        shown = {TextOf(box),
                 TextOf(GetDlgItem(box, kMessageBoxText)),
                 {frame.left, frame.top},
                 IsWindowEnabled(owner) != FALSE};
        PressKey(key);
    });
    platform.CentredAlert(kind, text, platform.AlertCentre(), dx, dy);
    return shown;
}

// The owner is declared before the platform, so it is made first and destroyed last; the platform
// never holds the handle of a window already gone.
class Win32PlatformTest : public ::testing::Test {
protected:
    Win32PlatformTest() { platform.SetMainWindow(owner.Handle()); }

    OwnerWindow owner{{300, 200, 300 + 615, 200 + 413}};
    Win32Platform platform;
};

// The sides are odd, so the halves show the rounding: 615 / 2 gives 307 and 413 / 2 gives 206,
// which puts the centre at (607, 406).
TEST_F(Win32PlatformTest, TheAlertCentreIsTheMiddleOfTheMainWindowsOuterRectangle) {
    EXPECT_EQ(platform.AlertCentre(), (ScreenPoint{300 + 307, 200 + 206}));
}

TEST_F(Win32PlatformTest, AnAlertLandsAtItsOffsetWithItsCaptionAndTextAndEitherKeyClosesIt) {
    struct Case {
        AlertKind kind;
        std::string text;
        int dx;
        int dy;
        UINT key;
        std::wstring caption;
        std::wstring shownText;
    };
    // The texts show what the box does to a string. A doubled ampersand shows as one and a single
    // one vanishes, so "Drop && drag &files" reads "Drop & drag files"; the spaces around "All
    // Done" stay; the \r after \n is gone; and the UTF-8 bytes c3 a9 arrive as U+00E9.
    const Case cases[] = {
        {AlertKind::Error, "Drop && drag &files", 146, 60, VK_RETURN, L"Error",
         L"Drop & drag files"},
        {AlertKind::Information, "       All Done           ", 96, 60, VK_ESCAPE, L"Information",
         L"       All Done           "},
        {AlertKind::Error, "First line\n\rSecond \xc3\xa9t\xc3\xa9", 256, 60, VK_ESCAPE, L"Error",
         L"First line\nSecond \u00e9t\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScreenPoint centre = platform.AlertCentre();

        const ShownAlert shown =
            ShowAlert(platform, owner.Handle(), c.kind, c.text, c.dx, c.dy, c.key);

        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.text, c.shownText);
        // The offset is taken from the centre to reach the box's top left corner: with the centre
        // at (607, 406), offsets of 146 and 60 give (461, 346).
        EXPECT_EQ(shown.topLeft.x, centre.x - c.dx);
        EXPECT_EQ(shown.topLeft.y, centre.y - c.dy);
        // The owner is disabled while the box is up and has to be enabled again once CentredAlert
        // has returned, or the main window would stay dead to input.
        EXPECT_FALSE(shown.ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    }
}

// The owner's centre is at x = -500 + 307 = -193 and y = 100 + 206 = 306. Less the offsets that
// gives -339 and 246, so only the horizontal coordinate is negative and only it should be
// replaced.
TEST(Win32PlatformAlert, ACoordinateThatWouldBeNegativeIsTheScreenCentredOne) {
    // Far enough left that centre.x - dx < 0, high enough that centre.y - dy >= 0.
    const OwnerWindow owner({-500, 100, -500 + 615, 100 + 413});
    Win32Platform platform;
    platform.SetMainWindow(owner.Handle());
    const ScreenPoint centre = platform.AlertCentre();
    // Stops the test if the premise fails, since the checks below mean nothing for a coordinate
    // that is not negative.
    ASSERT_LT(centre.x - 146, 0);
    RECT frame{};
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set before the call.
    monitor.cbSize = sizeof monitor;

    const WhenShown driver(L"#32770", [&](HWND box) {
        GetWindowRect(box, &frame);
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
        PressKey(VK_RETURN);
    });
    platform.CentredAlert(AlertKind::Error, "No files", centre, 146, 60);

    const RECT& work = monitor.rcWork;
    // Centred in the work area of the box's monitor: on a work area from 0 to 1920, a box 300 wide
    // would stand at 810. The top keeps its own offset, so each coordinate is judged by itself.
    EXPECT_EQ(frame.left, work.left + (work.right - work.left - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, centre.y - 60);
}

// The recovery offer's buttons; Enter presses the default, Esc the escape one.
TEST_F(Win32PlatformTest, AQuestionShowsItsButtonsInOrderAndAnswersWithThePressedOne) {
    Question question;
    question.caption = "Morvane";
    question.text = "Renaming files was cut short.";
    question.buttons = {"Put Back", "Finish Batch", "Not Now"};
    // Both are indexes into buttons, as is the answer Ask returns: 0 is "Put Back" and 2 is "Not
    // Now".
    question.defaultButton = 0;
    question.escapeButton = 2;
    struct Case {
        const char* name;
        std::function<void(HWND)> answer;
        std::size_t pressed;
    };
    // Each way of answering with the index it must give. Closing the window counts as the escape
    // button, and Tab moves from the default button to the next, so Enter then gives 1. The
    // messages are posted rather than sent, so the question's own loop handles them after the
    // driver's callback has returned.
    const Case cases[] = {
        {"Enter", [](HWND) { PressKey(VK_RETURN); }, 0},
        {"Esc", [](HWND) { PressKey(VK_ESCAPE); }, 2},
        {"close box", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, 2},
        {"Finish Batch", [](HWND box) { PostMessageW(GetDlgItem(box, 101), BM_CLICK, 0, 0); }, 1},
        {"Tab, then Enter",
         [](HWND) {
             PressKey(VK_TAB);
             PressKey(VK_RETURN);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring caption;
        std::vector<std::wstring> labels;
        const WhenShown driver(L"MorvaneQuestion", [&](HWND box) {
            caption = TextOf(box);
            // The buttons' control ids run from 100 in the order of question.buttons, so 101,
            // clicked in the table above, is "Finish Batch".
            for (int id = 100; id < 103; ++id) labels.push_back(TextOf(GetDlgItem(box, id)));
            c.answer(box);
        });

        EXPECT_EQ(platform.Ask(question), c.pressed);

        EXPECT_EQ(caption, L"Morvane");
        EXPECT_EQ(labels, (std::vector<std::wstring>{L"Put Back", L"Finish Batch", L"Not Now"}));
    }
}

// Gives a marker text instead of failing, so a test's message tells a clipboard that could not be
// opened from one that holds no text.
std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"<not opened>";
    std::wstring text = L"<no text>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The clipboard owns the handle, so the text is copied into the string before the unlock
        // and the close, and the handle is not freed.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST_F(Win32PlatformTest, TheClipboardTakesTheTextAsUtf16WithEveryNameIntact) {
    // Names as Copy gives them: CR LF between them, one holding an unpaired surrogate.
    platform.SetClipboardText("Track 1\r\n\xc3\xa9t\xc3\xa9\r\nA \xed\xa0\xbd");
    // The bytes ed a0 bd are the three-byte form of the lone surrogate U+D83D, which strict UTF-8
    // does not allow. It must come through as that single unit and not as a replacement character,
    // or the name would change.
    EXPECT_EQ(ClipboardText(), L"Track 1\r\n\u00e9t\u00e9\r\nA \xD83D");
}

TEST_F(Win32PlatformTest, ABatchRepaintsAsItStartsAndAsItEndsAndClearsItsStatus) {
    std::vector<std::pair<std::size_t, std::size_t>> repaints;
    std::vector<std::string> statuses;
    platform.OnBatchProgress(
        [&](std::size_t done, std::size_t total) { repaints.emplace_back(done, total); });
    platform.OnBatchStatus([&](const std::string& status) { statuses.push_back(status); });

    // Reports 0, 1, 2 and 3 of 3. Only the first and last repaints are checked, so the test leaves
    // open how many come between.
    for (std::size_t done = 0; done <= 3; ++done) platform.BatchProgress(done, 3);

    ASSERT_FALSE(repaints.empty());
    EXPECT_EQ(repaints.front(), (std::pair<std::size_t, std::size_t>{0, 3}));
    EXPECT_EQ(repaints.back(), (std::pair<std::size_t, std::size_t>{3, 3}));
    ASSERT_FALSE(statuses.empty());
    // The last status must be empty, so that no progress text stays behind after the batch.
    EXPECT_EQ(statuses.back(), "");
}

// Long work, the checks before a batch as well as the batch, paints what waits to be painted and
// answers the system, dropping the keys and clicks given meanwhile; the program's own messages
// wait for the work to end.
TEST_F(Win32PlatformTest, LongWorkPaintsAndDropsTheKeysAndClicksGivenMeanwhile) {
    for (const bool checking : {true, false}) {
        SCOPED_TRACE(checking ? "checks" : "batch");
        const HWND window = owner.Handle();
        ShowWindow(window, SW_SHOWNOACTIVATE);
        // The window has to be visible to have an area waiting for paint, hence the ShowWindow
        // before this. The whole client area is then marked, and nothing here paints it before the
        // progress call.
        InvalidateRect(window, nullptr, TRUE);
        PostMessageW(window, WM_KEYDOWN, 'Z', 0);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        // A press on the close box comes as a non-client message, apart from WM_LBUTTONDOWN, so
        // dropping client clicks alone would still let the window be closed in mid-work.
        PostMessageW(window, WM_NCLBUTTONDOWN, HTCLOSE, 0);
        PostMessageW(window, WM_APP, 0, 0);

        if (checking) {
            platform.CheckProgress(0, 4);
        } else {
            platform.BatchProgress(0, 3);
        }

        // GetUpdateRect answers zero once nothing waits to be painted.
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
        MSG message;
        // Only the messages posted here: the pointer may move over the window meanwhile.
        EXPECT_FALSE(PeekMessageW(&message, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_FALSE(PeekMessageW(&message, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
        EXPECT_FALSE(PeekMessageW(&message, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
        // The program's own message must still be in the queue. PM_REMOVE also takes it out, so
        // the second round cannot pass on the first round's message.
        EXPECT_TRUE(PeekMessageW(&message, window, WM_APP, WM_APP, PM_REMOVE));
    }
}

}  // namespace
}  // namespace morvane
