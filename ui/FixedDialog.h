#pragma once
// What the About, Help and Clear Options windows have in common: a fixed client size, a title bar
// with only the close box, one font, and children placed at exact pixel positions.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

inline void SetUpFixedDialog(QDialog& dialog, const char* objectName, const QString& caption,
                             QSize clientSize, const QFont& font) {
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(clientSize);
    dialog.setFont(font);
}

template <typename Widget>
Widget* AddChild(QWidget& parent, const char* objectName, QRect geometry) {
    auto* child = new Widget(&parent);
    child->setObjectName(objectName);
    child->setGeometry(geometry);
    return child;
}
