// Compiled with the core library's settings only; it must not find Qt.
#include <QtCore/QString>

int main() {
    return QString().size();
}
