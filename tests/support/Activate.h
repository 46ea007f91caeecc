#pragma once
// Brings a window to the front and waits (bounded) until it is the program's
// active window; false when it never became active.
#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

namespace tarvelo::test {

inline bool activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != &window) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents();
        QThread::msleep(5);
    }
    QApplication::processEvents();
    return true;
}

}  // namespace tarvelo::test
