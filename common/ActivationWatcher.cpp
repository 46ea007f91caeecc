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
        // First showing counts even where no window manager ever activates the window.
        shown_ = true;
        ActiveWindowTracker::instance().shown(window_);
        onActivate_();
    }
    return QObject::eventFilter(watched, event);
}

void ActivationWatcher::programWindowActivated(QWidget* previous, QWidget* now) {
    if (now == window_ && shown_ && previous != window_) onActivate_();
}

}  // namespace tarvelo

#include "ActivationWatcher.moc"
