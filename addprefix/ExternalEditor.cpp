/*
 * Starts the configured editor on the user's copy of the database, choosing an editor first when
 * none is set. A word processor gets a reminder to save as plain text. The copy is prepared
 * through programFiles, and the editor starts in its folder with only the file name as argument; a
 * failure to prepare the copy or to start the program is shown with its code.
 */
#include "addprefix/ExternalEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "common/QtFiles.h"
#include "common/QtText.h"
#include "database/RecordLayout.h"

namespace tarvelo {

QString defaultEditorName(int editorKind, Services& services) {
    // With EditorKind 2, the first word processor found is preferred; findProgram returning empty
    // is taken as not found.
    if (editorKind == 2) {
        for (const QString& name : kWordProcessors)
            if (!services.findProgram(name).isEmpty()) return name;
    }
    // The desktop opener is chosen only when it exists and some handler is registered for plain
    // text.
    if (!services.findProgram(kDesktopOpener).isEmpty() &&
        !services.desktopHandler(QStringLiteral("text/plain")).isEmpty())
        return kDesktopOpener;
    for (const QString& name : kTextEditors)
        if (!services.findProgram(name).isEmpty()) return name;
    // The fallback even when nothing was found; starting it then fails and is reported below.
    return kDesktopOpener;
}

void StartExtEditor(AppContext& ctx, QWidget* parent) {
    QString& editorName = ctx.values.EditorName;
    // The chosen name is written back into ctx.values, so later calls reuse it without searching
    // again.
    if (editorName.isEmpty()) editorName = defaultEditorName(ctx.values.EditorKind, ctx.services);

    if (kWordProcessors.contains(editorName)) {
        ctx.services.messageBox(
            parent,
            QStringLiteral("Remember to save the database (using Wordpad or your default Editor "
                           "defined in TARVELO.INI) as a 'Text File' when you have made changes."),
            MsgIcon::Information, QStringLiteral("Edit Database"));
    }

    // The editor changes the user's copy of the database, made from the shipped one.
    const WriteTarget database = programFiles(ctx.services).prepareWrite(kCountryFileName, true);
    if (database.failure) {
        ctx.services.messageBox(parent, failureText(database.path, database.failure),
                                MsgIcon::Exclamation, errorTitle("Error nr:", database.failure.code));
        return;
    }
    const QFileInfo databaseFile(qtPath(database.path));
    const QString folder = databaseFile.absolutePath();
    // Resolved against the program folder; QDir::filePath leaves an absolute name unchanged.
    const QFileInfo named(QDir(ctx.services.programFolder()).filePath(editorName));
    QStringList arguments;
    QString program;
    // A path to an existing program is taken whole, blanks and all.
    if (editorName.contains(QLatin1Char('/')) && named.isFile()) {
        program = named.absoluteFilePath();
    } else {
        // Otherwise the name is split like a command line: "kate -n" gives program kate and
        // argument -n, followed by the file name.
        arguments = QProcess::splitCommand(editorName);
        program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    }
    // Only the file name is passed; the editor starts in the database's folder, where that name
    // resolves.
    arguments << databaseFile.fileName();
    // A name of blanks only names no program: reported like a missing one.
    const int code =
        program.isEmpty() ? kFileNotFound : ctx.services.startProgram(program, arguments, folder);
    // Any nonzero code is a failure and appears in the message's title.
    if (code != 0) {
        ctx.services.messageBox(
            parent,
            QStringLiteral("Could not find editor/wordprocessor '") + upperSameLength(editorName) +
                QStringLiteral("'!\rEdit TARVELO.INI and change the default editor filename."),
            MsgIcon::Exclamation, errorTitle("Error nr:", code));
    }
}

}  // namespace tarvelo
