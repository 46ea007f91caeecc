#include "main/WindowProgram.h"

#include <QApplication>
#include <QIcon>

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
    guardToolkitStart(kNoDisplayStatus);
    QApplication app(argc, argv);
    endToolkitGuard();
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
