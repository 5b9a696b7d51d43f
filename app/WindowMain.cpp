// Morvane's window on Linux, a module the program loads only when a window is to open: the
// commands run from a shell start without loading the toolkit.

#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <iostream>

#include "app/WindowMain.h"
#include "core/StopSignals.h"
#include "shell/ShellOptions.h"
#include "ui/QtPlatform.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

// Asked to stop between batches, the program ends at once, with 128 and the signal's number as
// its status; a batch stops at its next safe point first and leaves its journal for the next start.
void EndOnStopSignals(QCoreApplication& application) {
    const int stopRequests = morvane::CatchStopSignals();
    if (stopRequests < 0) return;
    auto* notifier = new QSocketNotifier(stopRequests, QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::exit(128 + morvane::StopSignal());
    });
}

// While the toolkit looks for a display, its complaints are held back: when it finds none, one
// line says so and the program ends with its own status instead of the toolkit's abort.
void QuietWhileFindingDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    std::cerr << "morvane: the window needs a graphical display and none could be reached (is "
                 "DISPLAY or WAYLAND_DISPLAY set?); --titles, --undo and --recover need none\n";
    std::_Exit(morvane::kExitNoDisplay);
}

}  // namespace

extern "C" int MorvaneWindowMain(int argc, char* argv[], const std::vector<std::string>& paths) {
    const QtMessageHandler defaultHandler = qInstallMessageHandler(QuietWhileFindingDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(defaultHandler);
    EndOnStopSignals(application);
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Morvane"));
    QtPlatform platform;
    // The main window first; the other three live hidden until their menu items show them.
    TForm1 form1(platform);
    TForm2 form2(platform, &form1);
    TForm3 form3(&form1);
    TForm4 form4(&form1);
    form1.AttachWindows(form2, form3, form4);
    form1.ListAtStart(paths);
    form1.show();
    return application.exec();
}
