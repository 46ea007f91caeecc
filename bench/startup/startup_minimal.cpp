// A minimal Qt Widgets program: shows one window and ends once it has been
// painted, the same point at which startup_tarvelo ends. With --text the
// window shows one line of text, and so builds the font database first, as
// every window with text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "bench/startup/ExitWhenPainted.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("One line of text"), &window))->move(20, 20);
    window.installEventFilter(new tarvelo::ExitWhenPainted(&window));
    window.show();
    return QApplication::exec();
}
