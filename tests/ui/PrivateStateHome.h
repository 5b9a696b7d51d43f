#pragma once
// Points $XDG_STATE_HOME, where the program keeps its journals, at a fresh temporary folder for
// as long as this lives, so that no test reads or writes the real one, nor another test's.

#include <QTemporaryDir>
#include <QtGlobal>

class PrivateStateHome {
public:
    PrivateStateHome() : before_(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", folder_.path().toLocal8Bit());
    }
    ~PrivateStateHome() { qputenv("XDG_STATE_HOME", before_); }
    PrivateStateHome(const PrivateStateHome&) = delete;
    PrivateStateHome& operator=(const PrivateStateHome&) = delete;

    QString Path() const { return folder_.path(); }
    // Where the program keeps its journals under it.
    QString JournalFolder() const { return folder_.path() + "/morvane"; }

private:
    QTemporaryDir folder_;
    QByteArray before_;
};
