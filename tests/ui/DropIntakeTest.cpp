// Files dropped on the main window: title files over the editor, everything else into the list.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "tests/ui/MainWindowHarness.h"

namespace {

// Plays file drags over the main window and checks where a drop ends up: in the title editor,
// whose text is replaced by the content of one title file, or in the file list, which gains a row
// for a path it does not hold yet. Tests that need real files make them in the fixture's folder;
// others drop bare paths, since listing does not need the file to exist. After a drop they read
// three things: the editor's text, the rows, and the events the scripted platform recorded. An
// empty event list means that no error box, sound or alert came up.
constexpr char kDuplicateAlert[] = "One or more dropped files were already on the list.";

// Finds the child by its object name, so that the parameter tables, which are built before any
// window exists, can name widgets as plain strings.
QWidget& Widget(TForm1& window, const char* name) {
    QWidget* widget = window.findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// Keeps the order of the names, which matters to the caller: the drag passes over the widgets in
// this order and is dropped on the last.
std::vector<const QWidget*> Widgets(TForm1& window, const std::vector<const char*>& names) {
    std::vector<const QWidget*> widgets;
    for (const char* name : names) widgets.push_back(&Widget(window, name));
    return widgets;
}

// The row text expected for a path: what follows the last slash, decoded as Qt decodes file names.
// "/x/list.txt" gives "list.txt"; a path without a slash is taken whole, because npos + 1 wraps to
// 0.
QString NameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
}

struct RoutingCase {
    const char* name;
    std::vector<const char*> mouseOver;  // plain pointer moves before the drag
    std::vector<const char*> dragOver;   // the drag's way; it drops on the last one
    std::vector<std::string> files;
    // True when the editor must take the file's text and the list stay empty; false when the files
    // must become rows and the editor keep its text.
    bool loadsTitles;
};

// googletest finds this overload through the argument's type and prints the case by name instead
// of dumping its bytes.
void PrintTo(const RoutingCase& c, std::ostream* out) {
    *out << c.name;
}

class DropRouting : public MainWindowFixture, public testing::WithParamInterface<RoutingCase> {};

TEST_P(DropRouting, SendsTheDropToTheTitlesOrTheFileList) {
    const RoutingCase& c = GetParam();
    std::vector<std::string> paths;
    // The files get the same content whatever their names, so only the name, the number of files
    // and the pointer's way can decide where the drop goes.
    for (const std::string& file : c.files) paths.push_back(MakeFile(file, "One\nTwo\n"));
    // A marker text: it survives when the drop goes to the list and is replaced when titles are
    // loaded.
    RichEdit1(form1)->setPlainText("typed");
    for (const char* name : c.mouseOver) MoveMouseOver(Widget(form1, name));

    // Both destinations report a copy, so the returned action cannot tell them apart; the checks
    // below do.
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), Widgets(form1, c.dragOver)), Qt::CopyAction);

    if (c.loadsTitles) {
        EXPECT_EQ(RichEdit1(form1)->toPlainText(), "One\nTwo\n");
        EXPECT_TRUE(Rows().isEmpty());
    } else {
        EXPECT_EQ(RichEdit1(form1)->toPlainText(), "typed");
        QStringList names;
        // Rows are expected in the order of the drop.
        for (const std::string& path : paths) names << NameOf(path);
        EXPECT_EQ(Rows(), names);
    }
    EXPECT_TRUE(platform.events.empty());
}

// Titles load when a single file whose name ends in exactly ".txt" is dropped with the editor as
// the place last reached. The two drops on Panel6 show that this place is remembered: with no
// earlier move over the editor, list.txt becomes a row, but after one it loads, since Panel6
// itself does not change the choice. SpeedButton1 does change it, so a drag that goes on from the
// editor to the button ends in the list.
INSTANTIATE_TEST_SUITE_P(
    TitleFileOrFiles, DropRouting,
    testing::Values(
        RoutingCase{"BeforeThePointerReachedTheEditor", {}, {"Panel6"}, {"list.txt"}, false},
        RoutingCase{"OverTheList", {}, {"ListBox1"}, {"list.txt"}, false},
        RoutingCase{"DraggedOnToTheEditor", {}, {"ListBox1", "RichEdit1"}, {"list.txt"}, true},
        RoutingCase{"NameNotUtf8OverTheEditor", {}, {"RichEdit1"}, {"caf\xe9.txt"}, true},
        RoutingCase{"UpperCaseEndingOverTheEditor", {}, {"RichEdit1"}, {"list.TXT"}, false},
        RoutingCase{"TwoTextFilesOverTheEditor", {}, {"RichEdit1"}, {"a.txt", "b.txt"}, false},
        RoutingCase{"OtherFileOverTheEditor", {}, {"RichEdit1"}, {"photo.jpg"}, false},
        RoutingCase{"EndingInTxtWithoutTheDot", {}, {"RichEdit1"}, {"listtxt"}, false},
        RoutingCase{
            "PointerLastOverTheEditorThenTheHeader", {"RichEdit1"}, {"Panel6"}, {"list.txt"}, true},
        RoutingCase{"FromTheEditorOnToTheBottomBar",
                    {},
                    {"RichEdit1", "SpeedButton1"},
                    {"list.txt"},
                    false}),
    [](const testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

using DropIntake = MainWindowFixture;

// A byte order mark is dropped, bytes that form valid UTF-8 are read as such, and anything else is
// read as Latin-1. The line endings \r\n, \r and \n each become one \n.
TEST_F(DropIntake, TitleFilesAreReadAsUtf8OrLatin1WithAnyLineEnding) {
    struct Case {
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "Caf\xC3\xA9\r\nNa\xC3\xAFve\r\n",
         QString::fromUtf8("Caf\u00e9\nNa\u00efve\n")},
        {"Caf\xE9\nNa\xEFve", QString::fromUtf8("Caf\u00e9\nNa\u00efve")},
        {"ends cut \xC3", QString::fromUtf8("ends cut \u00c3")},
        {"a\r\nb\nc\rd\r", "a\nb\nc\nd\n"},
        {"\n\nthird", "\n\nthird"},
        {"", ""},
    };
    MoveMouseOver(*RichEdit1(form1));
    // The drops follow one another in the same window, so each text must replace the one before.
    // The empty file comes last and has to clear "third" away.
    for (const Case& c : cases) {
        const std::string file = MakeFile("titles.txt", c.bytes);
        ASSERT_EQ(DragAndDrop(form1, *FileDrag({file}), {RichEdit1(form1)}), Qt::CopyAction);
        EXPECT_EQ(RichEdit1(form1)->toPlainText(), c.text) << c.bytes;
    }
    EXPECT_TRUE(platform.events.empty());
}

// A way to put something at a path that cannot be read as a title file, with the system error this
// must lead to.
struct UnreadableCase {
    const char* name;
    // Gets the path that will be dropped. It may leave nothing there, as "Vanished" does.
    std::function<void(const std::string& path)> make;
    std::error_code reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableTitleFile : public MainWindowFixture,
                            public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTitleFile, ShowsTheSystemsReasonAndLeavesTheEditorCleared) {
    const UnreadableCase& c = GetParam();
    // The superuser may read a file whatever its mode, so the chmod in "NotPermitted" would not
    // make reading fail.
    if (c.reason == std::errc::permission_denied && geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    const std::string path = PathIn("titles.txt");
    c.make(path);
    RichEdit1(form1)->setPlainText("typed");

    // The drop is still accepted as a copy: the failure shows in the error box, not in the drag's
    // result.
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({path}), {RichEdit1(form1)}), Qt::CopyAction);

    EXPECT_TRUE(RichEdit1(form1)->toPlainText().isEmpty());
    // A title file that cannot be read does not fall back to being listed.
    EXPECT_TRUE(Rows().isEmpty());
    // Has to be an ASSERT, because front() below needs a non-empty list.
    ASSERT_EQ(platform.events, std::vector{ScriptedPlatform::Event::ErrorBox});
    const QString message = platform.errorBoxes.front();
    EXPECT_TRUE(message.contains(QString::fromStdString(path))) << message.toStdString();
    // The box must carry the system's own wording for the error, beside the full path checked
    // above.
    EXPECT_TRUE(message.contains(QString::fromStdString(c.reason.message())))
        << message.toStdString();
}

// The link points to itself, so resolving it runs into the system's limit on links. The folder is
// named titles.txt like the others, so its name alone sends it to the editor, where reading it
// fails.
INSTANTIATE_TEST_SUITE_P(
    TitleFiles, UnreadableTitleFile,
    testing::Values(
        UnreadableCase{"Vanished", [](const std::string&) {},
                       std::make_error_code(std::errc::no_such_file_or_directory)},
        UnreadableCase{"FolderNamedLikeATextFile",
                       [](const std::string& path) { std::filesystem::create_directory(path); },
                       std::make_error_code(std::errc::is_a_directory)},
        UnreadableCase{"LinkToItself",
                       [](const std::string& path) { std::filesystem::create_symlink(path, path); },
                       std::make_error_code(std::errc::too_many_symbolic_link_levels)},
        UnreadableCase{"NotPermitted",
                       [](const std::string& path) {
                           // The temporary stream is closed at the end of this statement, so the
                           // content is written before chmod takes the permissions away.
                           std::ofstream(path) << "secret";
                           ::chmod(path.c_str(), 0);
                       },
                       std::make_error_code(std::errc::permission_denied)}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Opening a named pipe for reading waits for a program to write to it, which may never come.
TEST_F(DropIntake, ANamedPipeNamedLikeATitleFileLoadsNothingAndKeepsNoOneWaiting) {
    const std::string pipe = PathIn("list.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    RichEdit1(form1)->setPlainText("typed");
    MoveMouseOver(*RichEdit1(form1));
    // Should the window wait all the same, a writer comes along after a while, so the test ends.
    std::mutex guard;
    std::condition_variable dropHandled;
    bool handled = false;
    bool writerNeeded = false;
    // Waits up to five seconds for the drop to be handled. If that does not happen, it opens the
    // pipe for writing, which releases a reader blocked in open, and closes it again, which gives
    // that reader end of file.
    std::thread writer([&] {
        std::unique_lock lock(guard);
        // The predicate covers both a wake-up without cause and a drop that was handled before
        // this thread began to wait.
        if (dropHandled.wait_for(lock, std::chrono::seconds(5), [&] { return handled; })) return;
        writerNeeded = true;
        // With O_NONBLOCK the open fails at once when nobody is reading the pipe, so this thread
        // cannot get stuck and join() below returns.
        const int descriptor = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (descriptor >= 0) ::close(descriptor);
    });

    // The action is only stored here and checked after join(): an ASSERT that returned early would
    // destroy a running std::thread, which ends the whole program.
    const Qt::DropAction action = DragAndDrop(form1, *FileDrag({pipe}), {RichEdit1(form1)});
    {
        // Set under the mutex, so that the writer cannot miss the change between testing the
        // predicate and going to sleep.
        const std::lock_guard lock(guard);
        handled = true;
    }
    dropHandled.notify_one();
    writer.join();

    EXPECT_EQ(action, Qt::CopyAction);
    // Read without the lock, which is fine once join() has returned. It is true only if the window
    // was still busy after five seconds.
    EXPECT_FALSE(writerNeeded);
    EXPECT_TRUE(RichEdit1(form1)->toPlainText().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(platform.events.empty());
}

// One or two drops on the list, and what must be there afterwards. File names are relative to the
// fixture's folder.
struct DuplicateCase {
    const char* name;
    // May be empty; then the first drop is left out and the second one meets an empty list.
    std::vector<std::string> firstDrop;
    std::vector<std::string> secondDrop;
    // The rows after both drops, in list order.
    QStringList rows;
    bool alert;
};

void PrintTo(const DuplicateCase& c, std::ostream* out) {
    *out << c.name;
}

class DuplicateDrop : public MainWindowFixture,
                      public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateDrop, AddsTheNewFilesThenSoundsAndShowsTheAlert) {
    const DuplicateCase& c = GetParam();
    auto inFolder = [this](const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(PathIn(name));
        return paths;
    };
    // Folders for the case with one name in two places. The files themselves are not created; the
    // drags carry just their paths.
    std::filesystem::create_directories(PathIn("a"));
    std::filesystem::create_directories(PathIn("b"));
    if (!c.firstDrop.empty()) {
        ASSERT_EQ(DragAndDrop(form1, *FileDrag(inFolder(c.firstDrop)), {ListBox1(form1)}),
                  Qt::CopyAction);
    }
    QStringList rowsDuringAlert;
    // Copies the rows while the alert is up. Compared with the final rows below, this proves that
    // the new files are added before the alert and not after it.
    platform.duringAlert = [&] { rowsDuringAlert = Rows(); };

    ASSERT_EQ(DragAndDrop(form1, *FileDrag(inFolder(c.secondDrop)), {ListBox1(form1)}),
              Qt::CopyAction);

    EXPECT_EQ(Rows(), c.rows);
    if (!c.alert) {
        EXPECT_TRUE(platform.events.empty());
        return;
    }
    using Event = ScriptedPlatform::Event;
    // A single sound and a single alert, in this order, however many duplicates the drop held:
    // "AllAlreadyListed" has two.
    EXPECT_EQ(platform.events, (std::vector{Event::Sound, Event::Alert}));
    ASSERT_EQ(platform.alerts.size(), 1u);
    const morvane::RecordedAlert& alert = platform.alerts.front();
    EXPECT_EQ(alert.kind, morvane::AlertKind::Error);
    EXPECT_EQ(alert.text, kDuplicateAlert);
    EXPECT_EQ(alert.dx, 161);
    EXPECT_EQ(alert.dy, 60);
    EXPECT_EQ(rowsDuringAlert, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DuplicateDrop,
    testing::Values(
        DuplicateCase{"OneOfThreeAlreadyListed",
                      {"a.jpg"},
                      {"b.jpg", "a.jpg", "c.jpg"},
                      {"a.jpg", "b.jpg", "c.jpg"},
                      true},
        DuplicateCase{"SameFileTwiceInOneDrop", {}, {"d.jpg", "d.jpg"}, {"d.jpg"}, true},
        DuplicateCase{
            "AllAlreadyListed", {"a.jpg", "b.jpg"}, {"b.jpg", "a.jpg"}, {"a.jpg", "b.jpg"}, true},
        DuplicateCase{"CaseDiffers", {"x.txt"}, {"X.txt"}, {"x.txt", "X.txt"}, false},
        DuplicateCase{
            "SameNameInAnotherFolder", {"a/p.jpg"}, {"b/p.jpg"}, {"p.jpg", "p.jpg"}, false}),
    [](const testing::TestParamInfo<DuplicateCase>& info) { return info.param.name; });

// The same file is dropped first on the list, where it becomes a row, and then on the editor.
// Loading titles does not add to the list, so the path already there raises no alert and the row
// stays single.
TEST_F(DropIntake, ATitleFileAlreadyListedLoadsWithoutTheDuplicateAlert) {
    const std::string list = MakeFile("list.txt", "Title\n");
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({list}), {ListBox1(form1)}), Qt::CopyAction);
    ASSERT_EQ(DragAndDrop(form1, *FileDrag({list}), {RichEdit1(form1)}), Qt::CopyAction);
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "Title\n");
    EXPECT_EQ(Rows(), QStringList({"list.txt"}));
    EXPECT_TRUE(platform.events.empty());
}

TEST_F(DropIntake, RefusesDragsThatCarryNoLocalFile) {
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
    };
    // None of these is a file on this machine: a web address, a path given as mere text rather
    // than as a URL, and a file URL that names another host.
    const Case cases[] = {
        {"web link", [](QMimeData& m) { m.setUrls({QUrl("https://example.org/a.jpg")}); }},
        {"plain text", [](QMimeData& m) { m.setText("/tmp/a.jpg"); }},
        {"file of another host",
         [](QMimeData& m) { m.setData("text/uri-list", "file://far/a.jpg\r\n"); }},
    };
    RichEdit1(form1)->setPlainText("typed");
    for (const Case& c : cases) {
        QMimeData mime;
        c.fill(mime);
        // Both destinations are tried, since a refusal must not depend on where the pointer is.
        for (const QWidget* over :
             std::initializer_list<const QWidget*>{ListBox1(form1), RichEdit1(form1)})
            EXPECT_EQ(DragAndDrop(form1, mime, {over}), Qt::IgnoreAction) << c.name;
    }
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(RichEdit1(form1)->toPlainText(), "typed");
}

TEST_F(DropIntake, TakesOnlyTheLocalFilesOfAMixedDrag) {
    const std::string file = MakeFile("a.jpg");
    QMimeData mime;
    // Entries of a text/uri-list end in \r\n. The web address comes first, so the local file has
    // to be found behind an entry that is passed over.
    mime.setData("text/uri-list",
                 "https://example.org/b.jpg\r\n" + FileDrag({file})->data("text/uri-list"));
    EXPECT_EQ(DragAndDrop(form1, mime, {ListBox1(form1)}), Qt::CopyAction);
    EXPECT_EQ(Rows(), QStringList({"a.jpg"}));
}

// A file manager may end a folder's URL with separators; the folder is listed by its name all
// the same, and its row's title renames the folder itself, not something inside it.
TEST_F(DropIntake, AFolderIsListedLikeAFileWhateverSeparatorsEndItsPath) {
    const std::string folderPath = PathIn("Holiday 2024");
    std::filesystem::create_directory(folderPath);
    for (const char* ending : {"", "/", "//"}) {
        SCOPED_TRACE(std::string("ending \"") + ending + "\"");
        // Empties the list before each round; otherwise the second ending would meet the folder
        // already listed and count as a duplicate.
        ItemNamed(form1, "ClearLeftPanel1")->trigger();
        ASSERT_EQ(DragAndDrop(form1, *FileDrag({folderPath + ending}), {ListBox1(form1)}),
                  Qt::CopyAction);
        ASSERT_EQ(form1.Files().Count(), 1u);
        // The stored path has no separator at its end, whichever ending was dropped, so name and
        // location agree for the rename below.
        EXPECT_EQ(form1.Files().Entries()[0], (morvane::FileEntry{"Holiday 2024", folderPath}));
        EXPECT_EQ(Rows(), QStringList({"Holiday 2024"}));
    }
    // Works on the entry left by the last round, the one dropped with "//" at its end.
    RichEdit1(form1)->setPlainText("Summer");
    QTest::mouseClick(SpeedButton1(form1), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::is_directory(PathIn("Summer")));
}

// The paths are dropped without creating the files. Checking the last row by text and by location
// shows that rows and stored files still match at index 9999, the last of 10000 counted from 0.
TEST_F(DropIntake, TenThousandFilesInOneDropAreAllListed) {
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) paths.push_back(PathIn("file " + std::to_string(i) + ".jpg"));
    ASSERT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
    ASSERT_EQ(ListBox1(form1)->count(), 10000);
    EXPECT_EQ(ListBox1(form1)->item(9999)->text(), "file 9999.jpg");
    EXPECT_EQ(form1.Files().Location(9999), paths.back());
}

}  // namespace
