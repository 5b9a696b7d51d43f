// Morvane: renames a batch of files to a list of new titles.

#include <QApplication>
#include <QSocketNotifier>

#include "app/CommandLine.h"
#include "core/StopSignals.h"
#include "ui/QtPlatform.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

int main(int argc, char* argv[]) {
    const StartRequest request = ReadCommandLine(argc, argv);
    if (request.exitStatus) return *request.exitStatus;

    QApplication application(argc, argv);
    // Asked to stop between batches, the program ends at once; a batch stops at its next safe
    // point first and leaves its journal for the next start.
    const int stopRequests = morvane::CatchStopSignals();
    QSocketNotifier stopNotifier(stopRequests, QSocketNotifier::Read);
    stopNotifier.setEnabled(stopRequests >= 0);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, [&stopNotifier] {
        stopNotifier.setEnabled(false);
        QCoreApplication::exit(128 + morvane::StopSignal());
    });
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Morvane"));
    QtPlatform platform;
    // The main window first; the other three live hidden until their menu items show them.
    TForm1 form1(platform);
    TForm2 form2(platform, &form1);
    TForm3 form3(&form1);
    TForm4 form4(&form1);
    form1.AttachWindows(form2, form3, form4);
    form1.ListAtStart(request.paths);
    form1.show();
    return application.exec();
}
