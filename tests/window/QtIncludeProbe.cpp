// Compiled with the window logic's settings only; it must not find Qt.
#include <QtWidgets/QWidget>

int main() {
    return QWidget().isVisible();
}
