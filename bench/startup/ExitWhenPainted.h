#pragma once
// For start-up measurements: ends the program as soon as the watched window has
// been painted once, without running what it queued for later. Both programs of the start-up benchmark use it, so both are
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
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                // What a program queued for after its first painting is not
                // part of the measure: the queued calls are dropped, not run.
                QCoreApplication::removePostedEvents(nullptr, QEvent::MetaCall);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

}  // namespace tarvelo
