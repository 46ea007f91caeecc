#include "main/WindowProgram.h"

#include <QApplication>
#include <QByteArrayView>
#include <QIcon>
#include <unistd.h>

#include "common/AppContext.h"
#include "common/PosixIo.h"
#include "common/QtServices.h"
#include "common/QtText.h"
#include "common/Version.h"
#include "main/Form1.h"
#include "main/HiddenLookup.h"
#include "lookup/ProgramOptions.h"

namespace tarvelo {

namespace {

// The desktop entry's name: the window manager and the desktop match the
// windows to the menu entry and its icon by it (the window class "Tarvelo").
constexpr const char* kDesktopId = "org.example.vemtu.Tarvelo";

QtMessageHandler toolkitDefault = nullptr;

// While the toolkit connects to the display, its own complaints are held back:
// when no display can be reached it ends the program with an abort, and the
// user gets one clear line and exit status 2 instead.
void onToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        writeAll(STDERR_FILENO, noDisplayLine());
        ::_exit(kNoDisplayStatus);
    }
    const bool platform = context.category && QByteArrayView(context.category).startsWith("qt.qpa");
    if (!platform && toolkitDefault) toolkitDefault(type, context, text);
}

void setProgramIdentity() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tarvelo-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

}  // namespace

int runWindowProgram(int argc, char** argv, const std::function<void(QWidget&)>& beforeShow) {
    if (const auto exitCode = answerWithoutWindow(readProgramArguments(argc, argv), argv[0]))
        return *exitCode;

    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    toolkitDefault = qInstallMessageHandler(onToolkitMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitDefault);
    // The toolkit has taken its own options out of argc and argv; what is left
    // is read again by the same rules, and may still ask for an answer that no
    // window gives.
    const ProgramArguments arguments = readProgramArguments(argc, argv);
    if (const auto exitCode = answerWithoutWindow(arguments, argv[0])) return *exitCode;
    setProgramIdentity();
    QtServices services;
    AppContext ctx{services, {}};
    Form1 form(ctx, fromUtf8(arguments.lookupText));
    if (beforeShow) beforeShow(form);
    form.show();
    return QApplication::exec();
}

}  // namespace tarvelo
