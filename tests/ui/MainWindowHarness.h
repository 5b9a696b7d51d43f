#pragma once
// The four windows as the program builds them, on a recording platform, and the user's ways of
// reaching the main window: pointer moves, drags from a file manager, files in a temporary folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
        EXPECT_EQ(DragAndDrop(form1, *FileDrag(paths), {form1.ListBox1}), Qt::CopyAction);
        return paths;
    }

    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < form1.ListBox1->count(); ++i) rows << form1.ListBox1->item(i)->text();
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
