#pragma once
// For start-up measurements: ends the program as soon as the watched window has
// been painted once. Both programs of the start-up benchmark use it, so both are
// measured to the same point.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace tarvelo {

class ExitWhenPainted : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

}  // namespace tarvelo
