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

int main(int argc, char* argv[]) {
    const StartRequest request = ReadCommandLine(argc, argv);
    if (request.exitStatus) return *request.exitStatus;

    QApplication application(argc, argv);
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
    form1.ListAtStart(request.paths);
    form1.show();
    return application.exec();
}
