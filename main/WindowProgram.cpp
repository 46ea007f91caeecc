#include "main/WindowProgram.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "common/AppContext.h"
#include "common/QtServices.h"
#include "common/QtText.h"
#include "common/Version.h"
#include "main/Form1.h"
#include "main/HiddenLookup.h"
#include "lookup/ProgramOptions.h"
#include "main/ToolkitStart.h"

namespace tarvelo {

namespace {

// The desktop entry's name: the window manager and the desktop match the
// windows to the menu entry and its icon by it (the window class "Tarvelo").
constexpr const char* kDesktopId = "org.example.vemtu.Tarvelo";

// The window icon is not part of the window's own painting: its pictures (and
// the image plugins their reading looks at) are loaded once the window has
// been painted, and the window manager takes the icon when it is set.
void setWindowIcons() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tarvelo-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

// Runs a task in the event loop after the watched window's first painting.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> task)
        : QObject(&window), task_(std::move(task)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                task_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> task_;
};

}  // namespace

int runWindowProgram(int argc, char** argv, const std::function<void(QWidget&)>& beforeShow) {
    if (const auto exitCode = answerWithoutWindow(readProgramArguments(argc, argv), argv[0]))
        return *exitCode;

    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    guardToolkitStart(kNoDisplayStatus);
    QApplication app(argc, argv);
    endToolkitGuard();
    // The toolkit has taken its own options out of argc and argv; what is left
    // is read again by the same rules, and may still ask for an answer that no
    // window gives.
    const ProgramArguments arguments = readProgramArguments(argc, argv);
    if (const auto exitCode = answerWithoutWindow(arguments, argv[0])) return *exitCode;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QtServices services;
    AppContext ctx{services, {}};
    Form1 form(ctx, fromUtf8(arguments.lookupText));
    new AfterFirstPaint(form, setWindowIcons);
    if (beforeShow) beforeShow(form);
    form.show();
    return QApplication::exec();
}

}  // namespace tarvelo
