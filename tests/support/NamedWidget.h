#pragma once
// A window's widget, menu or item found by its object name, as a screen reader's tools find it,
// rather than through the window class's members.

#include <gtest/gtest.h>

#include <QObject>

template <typename Widget>
Widget* FindNamed(const QObject& window, const char* name) {
    Widget* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
