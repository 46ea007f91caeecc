/*
 * Guards the toolkit's start with a message handler. A fatal message becomes one line on standard
 * error and an immediate exit with the status given to guardToolkitStart. Messages in qt.qpa
 * categories are dropped, and the rest go to the handler that was installed before.
 * endToolkitGuard puts that earlier handler back once start-up is over.
 */
#include "main/ToolkitStart.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

#include "common/PosixIo.h"
#include "lookup/ProgramOptions.h"

namespace tarvelo {

namespace {

QtMessageHandler toolkitDefault = nullptr;
int startFailureStatus = 0;
// The toolkit looked for its Wayland platform and did not find it.
bool waylandPluginMissing = false;

void onToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // _exit ends the process at once, before the toolkit's own fatal handling can abort.
        writeAll(STDERR_FILENO, noDisplayLine(waylandPluginMissing));
        ::_exit(startFailureStatus);
    }
    const QByteArrayView category(context.category ? context.category : "");
    // Remembered so that a later fatal line can tell that the Wayland platform was missing.
    if (category == "qt.qpa.plugin" && text.contains(QLatin1String("platform plugin \"wayland\"")))
        waylandPluginMissing = true;
    if (!category.startsWith("qt.qpa") && toolkitDefault) toolkitDefault(type, context, text);
}

}  // namespace

void guardToolkitStart(int failureStatus) {
    startFailureStatus = failureStatus;
    toolkitDefault = qInstallMessageHandler(onToolkitMessage);
}

void endToolkitGuard() { qInstallMessageHandler(toolkitDefault); }

}  // namespace tarvelo
