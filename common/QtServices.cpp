/*
 * The desktop-backed implementation of Services on Qt and POSIX: dialogs, clipboard, printing,
 * starting programs, per-user settings and folder lookup. Most methods wrap one toolkit call. The
 * ones that decide something are messageBox, which turns CR line breaks into real ones and maps
 * the answer, and setClipboardText, which prefers the clipboard keeper on X11 and Wayland.
 * printLinesTo lays the lines out page by page. Settings go, in UTF-8, through the UserStore file
 * of the given application.
 */
#include "common/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QPrinter>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "common/KeptClipboard.h"
#include "common/ProgramLayout.h"
#include "common/QtText.h"
#include "common/UserStore.h"
#include "common/Version.h"

namespace tarvelo {

namespace {

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    // MsgIcon::None, and any value not listed, falls through to the toolkit's no-icon.
    switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer QtServices::messageBox(QWidget* parent, const QString& text, MsgIcon icon,
                                 const QString& title, MsgButtons buttons) {
    QString shown = text;
    // CR LF is replaced first, so it becomes one line break rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(parent);
    box.setIcon(toQtIcon(icon));
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title);
    // Plain text, so characters that look like markup in a message are shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    // With only OK shown, closing the box by any means counts as OK; with Yes and No, anything but
    // Yes, such as Escape, counts as No.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

void QtServices::clearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtServices::setClipboardText(const QString& text) {
    // On a desktop, X or Wayland, the text goes to the clipboard keeper, so it
    // stays on the clipboard after the program has ended; on the offscreen
    // platform, or when the keeper cannot take it, the toolkit holds it while
    // the program runs.
    const QString platform = QGuiApplication::platformName();
    // "xcb" is Qt's X11 platform plugin; the Wayland plugins' names all start with "wayland".
    const bool desktop =
        platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    // Any outcome other than Kept falls through, and the toolkit then holds the text while the
    // program runs.
    if (desktop && keepOnClipboard(text.toStdString()).outcome == ClipboardOutcome::Kept) return;
    QGuiApplication::clipboard()->setText(text);
}

void QtServices::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

int printLinesTo(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) return kPrinterError;

    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.lineSpacing();
    const int bottom = painter.viewport().height();
    // The first baseline sits one ascent down, so the top of the first line touches the top of the
    // page.
    const int top = metrics.ascent();
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    int y = top;
    for (const QString& entry : lines) {
        for (const QString& line : entry.split(lineEnd)) {
            // A new page starts when a line's descent would pass the bottom, but never before the
            // first line of a page, so a page too short for one line still gets one line instead
            // of an empty page before it.
            if (y + metrics.descent() > bottom && y > top) {
                if (!printer.newPage()) {
                    painter.end();
                    return kPrinterError;
                }
                y = top;
            }
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    }
    // Some printing failures show only in the printer's state once the job has ended.
    if (!painter.end() || printer.printerState() == QPrinter::Error) return kPrinterError;
    return 0;
}

int QtServices::printLines(const QStringList& lines) {
    // The desktop's print dialog: the user picks a printer, or a PDF file when
    // there is none. Cancelling it prints nothing and is no failure.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kProgramTitle));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Selection and page ranges are turned off, so the lines are always printed whole.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // A rejected dialog returns 0, the same as a successful print.
    if (dialog.exec() != QDialog::Accepted) return 0;
    return printLinesTo(printer, lines);
}

int QtServices::startProgram(const QString& program, const QStringList& arguments,
                             const QString& workingFolder) {
    // Started directly, never through a shell: no text of the command line is
    // interpreted.
    if (program.isEmpty()) return kFileNotFound;
    // startDetached does not wait for the program; any failure to launch is reported as
    // kFileNotFound.
    return QProcess::startDetached(program, arguments, workingFolder) ? 0 : kFileNotFound;
}

QString QtServices::findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

QString QtServices::desktopHandler(const QString& mimeType) {
    const QString query = findProgram(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) return {};
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // The wait is capped at five seconds; a query that hangs is killed and waited for, and no
    // handler is reported.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    // The desktop entry's name is printed as one line; trimming drops the trailing newline.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void QtServices::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

Failure QtServices::writeUserSettings(const QString& application, const QString& section,
                                      const QList<QPair<QString, QString>>& values) {
    // Each application has its own store file; the section, keys and values all go to it as UTF-8.
    const std::string file = userStoreFile(toStdUtf8(application));
    UserValues texts;
    for (const auto& [key, value] : values) texts.emplace_back(toStdUtf8(key), toStdUtf8(value));
    const Failure failure = writeUserValues(file, toStdUtf8(section), texts);
    // The windows go on without the value; the next start writes it again.
    if (failure)
        qWarning("%s: cannot write %s: %s", kProgramTitle, file.c_str(), failure.reason.c_str());
    return failure;
}

QHash<QString, QString> QtServices::readUserSettings(const QString& application, const QString& section) {
    QHash<QString, QString> values;
    for (const auto& [key, text] : readUserSection(userStoreFile(toStdUtf8(application)), toStdUtf8(section)))
        values.insert(fromUtf8(key), fromUtf8(text));
    return values;
}

QString QtServices::saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                 const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

std::optional<MachineValue> QtServices::readMachineValue(const QString& /*keyPath*/,
                                                         const QString& /*valueName*/) {
    // Only Windows keeps a machine-wide registry; this program is built for
    // platforms without one, where no such value exists.
    return std::nullopt;
}

OsVersion QtServices::osVersion() {
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    // Real numbers come back only on Windows; elsewhere major and minor both stay 0.
    if (current.type() != QOperatingSystemVersion::Windows) return {};
    return {current.majorVersion(), current.minorVersion()};
}

// The layout is worked out again on each call, reading /proc/self/exe every time.
QString QtServices::programFolder() { return QFile::decodeName(programLayout().programFolder.c_str()); }

QString QtServices::launcherFolder() {
    return QFile::decodeName(programLayout().launcherFolder.c_str());
}

QString QtServices::chooseFileToOpen(QWidget* parent, const QString& title, const QString& startPath,
                                     const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, startPath, filter);
}

}  // namespace tarvelo
