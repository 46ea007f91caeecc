#pragma once
// Brings a window to the front and waits (bounded) until it is the program's
// active window; false when it never became active. showWindow only shows it and
// waits until it is on screen. Both return once the window's first activation,
// which waits for the window to be on screen, has run.
#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace tarvelo::test {

inline bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents();
        QThread::msleep(5);
    }
    // Calls queued by then, and the calls they queue in turn.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    return true;
}

inline bool showWindow(QWidget& window) {
    window.show();
    return waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

inline bool activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return waitFor(
        [&] { return QApplication::activeWindow() == &window && window.windowHandle()->isExposed(); });
}

}  // namespace tarvelo::test
