#pragma once
// Tells a window when it becomes the program's active window in the sense the
// windows rely on: at its first showing, once the window is on screen, and each
// time it becomes active after another window *of the program* was active.
// Coming back from another application, or from a message box, does not count:
// only windows marked with markProgramWindow() take part.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace tarvelo {

// Marks a top-level window as one of the program's own windows (Form1, Form2, ...).
void markProgramWindow(QWidget* window);
bool isProgramWindow(const QWidget* window);

class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    ActivationWatcher(QWidget* window, std::function<void()> onActivate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void programWindowActivated(QWidget* previous, QWidget* now);
    void firstActivation();

    QWidget* window_;
    std::function<void()> onActivate_;
    bool shown_ = false;
    bool activated_ = false;      // the first activation has run
    QPointer<QWindow> exposure_;  // watched for the first exposure
};

}  // namespace tarvelo
