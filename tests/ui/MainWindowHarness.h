#pragma once
// The four windows as the program builds them, on a recording platform, and the user's ways of
// reaching the main window: pointer moves, drags from a file manager, files in a temporary folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/NamedWidget.h"
#include "tests/ui/DragAndDrop.h"
#include "tests/ui/PrivateStateHome.h"
#include "tests/ui/ScriptedPlatform.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

// A menu item of the window, found by its object name as a screen reader's tools find it.
inline QAction* ItemNamed(const QWidget& window, const char* name) {
    QAction* item = window.findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
}

// Runs `open`, which should show a window modally, and `step` on that window while it waits for
// the user. The step is expected to close the window.
inline void WhileModal(const std::function<void()>& open,
                       const std::function<void(QDialog&)>& step) {
    bool stepRan = false;
    QTimer timer;  // owned here, so it cannot fire after this call when nothing opened
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        stepRan = true;
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) {
            ADD_FAILURE() << "no modal window is open";
            return;
        }
        step(*modal);
        if (modal->isVisible()) {
            ADD_FAILURE() << modal->objectName().toStdString() << " is still open";
            modal->reject();
        }
    });
    timer.start(0);
    open();
    EXPECT_TRUE(stepRan) << "nothing waited for the user";
}

// The main window's widgets and menus, found by their object names.
inline QFrame* Bevel1(const QWidget& window) {
    return FindNamed<QFrame>(window, "Bevel1");
}
inline QFrame* Bevel2(const QWidget& window) {
    return FindNamed<QFrame>(window, "Bevel2");
}
inline QMenu* Help1(const QWidget& window) {
    return FindNamed<QMenu>(window, "Help1");
}
inline QLabel* Label3(const QWidget& window) {
    return FindNamed<QLabel>(window, "Label3");
}
inline QLabel* Label4(const QWidget& window) {
    return FindNamed<QLabel>(window, "Label4");
}
inline QListWidget* ListBox1(const QWidget& window) {
    return FindNamed<QListWidget>(window, "ListBox1");
}
inline QMenuBar* MainMenu1(const QWidget& window) {
    return FindNamed<QMenuBar>(window, "MainMenu1");
}
inline QFrame* Panel2(const QWidget& window) {
    return FindNamed<QFrame>(window, "Panel2");
}
inline QFrame* Panel3(const QWidget& window) {
    return FindNamed<QFrame>(window, "Panel3");
}
inline QLabel* Panel5(const QWidget& window) {
    return FindNamed<QLabel>(window, "Panel5");
}
inline QLabel* Panel6(const QWidget& window) {
    return FindNamed<QLabel>(window, "Panel6");
}
inline QMenu* PopupMenu1(const QWidget& window) {
    return FindNamed<QMenu>(window, "PopupMenu1");
}
inline QMenu* PopupMenu2(const QWidget& window) {
    return FindNamed<QMenu>(window, "PopupMenu2");
}
inline QMenu* Project1(const QWidget& window) {
    return FindNamed<QMenu>(window, "Project1");
}
inline QPlainTextEdit* RichEdit1(const QWidget& window) {
    return FindNamed<QPlainTextEdit>(window, "RichEdit1");
}
inline QFrame* Shape1(const QWidget& window) {
    return FindNamed<QFrame>(window, "Shape1");
}
inline QToolButton* SpeedButton1(const QWidget& window) {
    return FindNamed<QToolButton>(window, "SpeedButton1");
}
inline QSplitter* Splitter1(const QWidget& window) {
    return FindNamed<QSplitter>(window, "Splitter1");
}
inline QStatusBar* StatusBar1(const QWidget& window) {
    return FindNamed<QStatusBar>(window, "StatusBar1");
}

// Failure messages show Qt's texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '"' << texts.join("\", \"").toStdString() << '"';
}

class MainWindowFixture : public testing::Test {
protected:
    MainWindowFixture() { form1.AttachWindows(form2, form3, form4); }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    }

    // A path in the temporary folder; the name is raw bytes, as the file system keeps it.
    std::string PathIn(const std::string& name) const {
        return folder.path().toStdString() + "/" + name;
    }

    std::string MakeFile(const std::string& name, const std::string& content = {}) const {
        const std::string path = PathIn(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Lists files of these names (made in the temporary folder) by dropping them on the list.
    std::vector<std::string> ListFiles(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(MakeFile(name));
        EXPECT_EQ(DragAndDrop(form1, *FileDrag(paths), {ListBox1(form1)}), Qt::CopyAction);
        return paths;
    }

    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < ListBox1(form1)->count(); ++i) rows << ListBox1(form1)->item(i)->text();
        return rows;
    }

    QTemporaryDir folder;
    PrivateStateHome stateHome;  // before the window, which finds its journals there
    ScriptedPlatform platform;
    TForm1 form1{platform};
    TForm2 form2{platform, &form1};
    TForm3 form3{&form1};
    TForm4 form4{&form1};
};

// The main window active, as it is under the user's hands.
class ActiveWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        form1.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    }
};

// Moves the pointer across the widget. Qt drops a move to where the pointer already is, so the
// pointer passes a corner of the widget on its way to the middle.
inline void MoveMouseOver(QWidget& widget) {
    QTest::mouseMove(&widget, QPoint(1, 1));
    QTest::mouseMove(&widget, widget.rect().center());
}
