// A minimal Qt Widgets program: shows one window and ends once it has been
// painted, the same point at which startup_tarvelo ends.
#include <QApplication>
#include <QWidget>

#include "bench/startup/ExitWhenPainted.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(640, 480);
    window.installEventFilter(new tarvelo::ExitWhenPainted(&window));
    window.show();
    return QApplication::exec();
}
