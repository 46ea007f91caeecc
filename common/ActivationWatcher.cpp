#include "common/ActivationWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace tarvelo {

namespace {

constexpr const char* kProgramWindowProperty = "tarveloProgramWindow";

// Follows the program's active window for every watcher: one connection to the
// application, which reports (previous, now) whenever a marked window becomes active.
class ActiveWindowTracker : public QObject {
    Q_OBJECT
public:
    static ActiveWindowTracker& instance() {
        static auto* tracker = new ActiveWindowTracker(qApp);
        return *tracker;
    }

    QPointer<QWidget> last;

    // A window that shows itself counts as the last active one from then on.
    void shown(QWidget* window) { last = window; }

signals:
    void activated(QWidget* previous, QWidget* now);

private:
    explicit ActiveWindowTracker(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow*) {
            QWidget* now = QApplication::activeWindow();
            if (!now || !isProgramWindow(now) || now == last) return;
            QWidget* previous = last;
            last = now;
            emit activated(previous, now);
        });
    }
};

}  // namespace

void markProgramWindow(QWidget* window) { window->setProperty(kProgramWindowProperty, true); }

bool isProgramWindow(const QWidget* window) {
    return window && window->property(kProgramWindowProperty).toBool();
}

ActivationWatcher::ActivationWatcher(QWidget* window, std::function<void()> onActivate)
    : QObject(window), window_(window), onActivate_(std::move(onActivate)) {
    markProgramWindow(window);
    window->installEventFilter(this);
    connect(&ActiveWindowTracker::instance(), &ActiveWindowTracker::activated, this,
            &ActivationWatcher::programWindowActivated);
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        ActiveWindowTracker::instance().shown(window_);
        // The first activation waits until the window is on screen, so that the
        // message boxes it may show open over the window, not alone before it.
        // It counts even where no window manager ever activates the window.
        exposure_ = window_->windowHandle();
        if (exposure_) exposure_->installEventFilter(this);
        else firstActivation();
    } else if (watched == exposure_ && event->type() == QEvent::Expose && exposure_->isExposed()) {
        exposure_->removeEventFilter(this);
        exposure_ = nullptr;
        // Queued: the window paints itself in this very event first.
        QMetaObject::invokeMethod(this, &ActivationWatcher::firstActivation, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ActivationWatcher::firstActivation() {
    activated_ = true;
    onActivate_();
}

void ActivationWatcher::programWindowActivated(QWidget* previous, QWidget* now) {
    if (now == window_ && activated_ && previous != window_) onActivate_();
}

}  // namespace tarvelo

#include "ActivationWatcher.moc"
