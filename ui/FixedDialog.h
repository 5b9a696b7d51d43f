#pragma once
// What the About, Help and Clear Options windows have in common: a fixed client size, a title bar
// with only the close box, one font, and children placed at exact pixel positions.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

#include "ui/Look.h"
#include "window/MainWindowDesign.h"

inline void SetUpFixedDialog(QDialog& dialog, const char* objectName, const QString& caption,
                             const morvane::WindowDesign& design) {
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(design.client.width, design.client.height);
    dialog.setFont(DesignPointFont(design.font));
}

template <typename Widget>
Widget* AddChild(QWidget& parent, const char* objectName, QRect geometry) {
    auto* child = new Widget(&parent);
    child->setObjectName(objectName);
    child->setGeometry(geometry);
    return child;
}
