/*
 * Drives QtServices against a running Qt application: message boxes, clipboard, printing, finding
 * and starting programs, user settings and system queries. messageBox and printLines block in a
 * modal loop, so each test arms a timer first. The timer finds the active modal dialog, records or
 * fills it and presses a button. Printing is also checked offline through printLinesTo into a PDF
 * whose pages are counted. Settings tests redirect XDG_CONFIG_HOME to a temporary folder and
 * restore it afterward.
 */
#include "common/QtServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPrinter>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "tests/support/ProgramFolder.h"

namespace tarvelo {
namespace {

// Waits (bounded) until the condition holds, letting events run.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    // Polls every 10 ms and processes events in between. It returns false only when the condition
    // is still false at the deadline.
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// What the message box showed, copied from the widget before it is closed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Shows a message box through the services and presses a button on it as soon
// as it is up, recording what it showed.
MsgAnswer answerBox(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons,
                    QMessageBox::StandardButton press, SeenBox& seen) {
    // The timer fires every 10 ms inside the message box's own modal loop and does nothing until a
    // QMessageBox is the active modal widget. button(press) must be one of the box's buttons, or
    // the click goes through a null pointer. The timer dies when the function returns.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(press)->click();
    });
    timer.start();
    QtServices services;
    return services.messageBox(nullptr, text, icon, title, buttons);
}

TEST(QtServicesMessageBox, DefaultTitleLineBreaksAndOk) {
    SeenBox seen;
    // An empty title gives "Tarvelo", both \r\n and a lone \r become \n, and Exclamation shows the
    // Warning icon.
    const MsgAnswer answer = answerBox(QStringLiteral("first\r\nsecond\rthird"), MsgIcon::Exclamation,
                                       QString(), MsgButtons::Ok, QMessageBox::Ok, seen);
    EXPECT_EQ(answer, MsgAnswer::Ok);
    EXPECT_EQ(seen.title, QStringLiteral("Tarvelo"));
    EXPECT_EQ(seen.text, QStringLiteral("first\nsecond\nthird"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(QtServicesMessageBox, YesNoReportsTheButtonPressed) {
    SeenBox seen;
    // The title passes through unchanged, and the answer reports whichever of Yes or No was
    // pressed. The second call reuses seen and checks only that MsgIcon::None shows no icon.
    EXPECT_EQ(answerBox(QStringLiteral("Add?"), MsgIcon::Question, QStringLiteral("Error nr: 53"),
                        MsgButtons::YesNo, QMessageBox::No, seen),
              MsgAnswer::No);
    EXPECT_EQ(seen.title, QStringLiteral("Error nr: 53"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answerBox(QStringLiteral("Add?"), MsgIcon::None, QString(), MsgButtons::YesNo,
                        QMessageBox::Yes, seen),
              MsgAnswer::Yes);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

// Putting an image replaces the text, so the clipboard text is empty afterward; clearClipboard
// empties text put after it.
TEST(QtServicesClipboard, PutReplacesAndClearEmpties) {
    QtServices services;
    QClipboard* clipboard = QGuiApplication::clipboard();
    services.setClipboardText(QStringLiteral("JO20AW"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("JO20AW"));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    services.setClipboardImage(image);
    EXPECT_EQ(clipboard->image().size(), QSize(7, 5));
    EXPECT_TRUE(clipboard->text().isEmpty());
    services.setClipboardText(QStringLiteral("x"));
    services.clearClipboard();
    EXPECT_TRUE(clipboard->text().isEmpty());
}

// Answers the print dialog once it shows: cancels it, or prints to a PDF file.
void answerPrintDialog(const QString& pdfPath, bool* shown) {
    // A zero-delay shot runs once events are processed, which is inside the print dialog's modal
    // loop. waitFor keeps events running until the dialog is active. An empty path rejects the
    // dialog. Otherwise the path goes into the dialog's line edit named "filename", if there is
    // one, and the dialog is accepted.
    QTimer::singleShot(0, [pdfPath, shown] {
        QPrintDialog* dialog = nullptr;
        waitFor([&] {
            dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!dialog) return;
        *shown = true;
        if (pdfPath.isEmpty()) return dialog->reject();
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (file) file->setText(pdfPath);
        dialog->accept();
    });
}

// Cancelling still returns 0, and the dialog must have been shown.
TEST(QtServicesPrinter, CancellingThePrintDialogPrintsNothingAndIsNoFailure) {
    QtServices services;
    bool shown = false;
    answerPrintDialog(QString(), &shown);
    EXPECT_EQ(services.printLines({QStringLiteral("a"), QStringLiteral("b")}), 0);
    EXPECT_TRUE(shown);
}

// With printers present the dialog would not default to file output, so the test only runs without
// them. Success means the file begins with the PDF header.
TEST(QtServicesPrinter, WithoutAPrinterTheDialogPrintsToAPdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers; the dialog would offer one of them first";
    test::ProgramFolder dir;
    const QString pdf = dir.path(QStringLiteral("found.pdf"));
    QtServices services;
    bool shown = false;
    answerPrintDialog(pdf, &shown);
    EXPECT_EQ(services.printLines({QStringLiteral("PA"), QStringLiteral("DL")}), 0);
    EXPECT_TRUE(shown);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// Prints into a PDF file and counts its pages.
int printedPages(const QStringList& lines) {
    test::ProgramFolder dir;
    const QString path = dir.path(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (printLinesTo(printer, lines) != 0) return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// 200 lines take half the pages of 400, rounded up: if 400 lines took 5 pages, 200 would take 3.
// Entries joined with \r\n, \r or \n must break into the same lines and pages.
TEST(QtServicesPrinter, FullPagesContinueOnTheNextPage) {
    QStringList many;
    for (int i = 1; i <= 400; ++i) many << QStringLiteral("line %1").arg(i);
    const int pages = printedPages(many);
    EXPECT_GT(pages, 2);
    EXPECT_EQ(printedPages(many.mid(0, 3)), 1);
    EXPECT_EQ(printedPages(many.mid(0, 200)), (pages + 1) / 2);
    // Line ends inside an entry start new lines, so one long entry takes as many
    // pages as its lines would.
    EXPECT_EQ(printedPages({many.join(QStringLiteral("\r\n"))}), pages);
    EXPECT_EQ(printedPages({many.mid(0, 200).join(QStringLiteral("\r")),
                            many.mid(200).join(QStringLiteral("\n"))}),
              pages);
}

// A name on the PATH gives an absolute path to an executable; an unknown name gives an empty
// string.
TEST(QtServicesPrograms, FindsProgramsOnThePath) {
    QtServices services;
    const QString sh = services.findProgram(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    EXPECT_TRUE(QFileInfo(sh).isAbsolute());
    EXPECT_TRUE(QFileInfo(sh).isExecutable());
    EXPECT_TRUE(services.findProgram(QStringLiteral("no-such-program-tarvelo")).isEmpty());
}

// A missing file, an empty path and a folder all give kFileNotFound.
TEST(QtServicesPrograms, MissingProgramGivesFileNotFound) {
    QtServices services;
    test::ProgramFolder dir;
    EXPECT_EQ(services.startProgram(dir.path("missing-program"), {}, dir.path()), kFileNotFound);
    EXPECT_EQ(services.startProgram(QString(), {}, dir.path()), kFileNotFound);
    // A folder is not a program.
    EXPECT_EQ(services.startProgram(dir.path(), {}, dir.path()), kFileNotFound);
}

// touch runs asynchronously, so the test waits for its second file. Exactly two files prove that
// the name with blanks, a semicolon and $HOME was passed as one argument.
TEST(QtServicesPrograms, StartsInTheWorkingFolderWithArgumentsUntouched) {
    QtServices services;
    test::ProgramFolder dir;
    const QString touch = services.findProgram(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    // No shell is involved: blanks, semicolons and $ reach the program as they are.
    const QString name = QStringLiteral("a b;c $HOME");
    EXPECT_EQ(services.startProgram(touch, {name, QStringLiteral("plain.txt")}, dir.path()), 0);
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(dir.path("plain.txt")); }));
    EXPECT_TRUE(QFileInfo::exists(dir.path(name)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(QtServicesStore, UserSettingLandsInTheApplicationsSection) {
    test::ProgramFolder config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString application = QStringLiteral("VemtuStoreTest");
    const QString fileName = config.path(application + QStringLiteral(".conf"));
    // Read by the settings library from a copy of its own, so that its cache
    // of a file read before never answers.
    int copies = 0;
    // Each check reads a fresh numbered copy of the file, so the settings library's cache of an
    // earlier read cannot answer.
    const auto check = [&](const QString& key) {
        const QString copy = fileName + QString::number(++copies);
        QFile::copy(fileName, copy);
        return QSettings(copy, QSettings::IniFormat).value(key);
    };
    QtServices services;
    EXPECT_FALSE(services.writeUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Path"),
                                           QStringLiteral("/opt/tarvelo/")));
    services.writeUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Version"),
                              QStringLiteral("3.1.1"));

    EXPECT_EQ(check(QStringLiteral("Tarvelo/Path")).toString(), QStringLiteral("/opt/tarvelo/"));
    EXPECT_EQ(check(QStringLiteral("Tarvelo/Version")).toString(), QStringLiteral("3.1.1"));
    // Both keys sit in one section, and there is no other section.
    EXPECT_EQ(QSettings(fileName, QSettings::IniFormat).childGroups(), QStringList{QStringLiteral("Tarvelo")});

    // The same value again leaves the file alone; a new value replaces the old.
    // Every save puts a new file in the old one's place: the same file means no save.
    const auto fileId = [&] {
        // The inode number identifies the file: a save puts a new file in place, so an unchanged
        // inode shows that nothing was written.
        struct stat info {};
        return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t written = fileId();
    services.writeUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Version"),
                              QStringLiteral("3.1.1"));
    EXPECT_EQ(fileId(), written);
    services.writeUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Path"),
                              QStringLiteral("/srv/tarvelo/"));
    EXPECT_EQ(check(QStringLiteral("Tarvelo/Path")).toString(), QStringLiteral("/srv/tarvelo/"));
    // Read back through the services; a key never written has no value.
    EXPECT_EQ(services.readUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Path")),
              QStringLiteral("/srv/tarvelo/"));
    // A key that was never written reads as empty, not as an empty string.
    EXPECT_FALSE(
        services.readUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("None")));
    // A store that cannot be written says so.
    QFile::remove(fileName);
    // A folder with the settings file's name makes the write fail, which must be reported as true.
    QDir(config.path()).mkdir(application + QStringLiteral(".conf"));
    EXPECT_TRUE(services.writeUserSetting(application, QStringLiteral("Tarvelo"), QStringLiteral("Path"),
                                          QStringLiteral("/x")));
    // Restores the caller's XDG_CONFIG_HOME, or unsets it if it was not set.
    if (hadConfig) qputenv("XDG_CONFIG_HOME", oldConfig);
    else qunsetenv("XDG_CONFIG_HOME");
}

TEST(QtServicesSystem, ProgramFolderHoldsTheExecutable) {
    QtServices services;
    const QString folder = services.programFolder();
    EXPECT_TRUE(QFileInfo(folder).isAbsolute());
    // The folder must be absolute and must contain this test binary.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/tarvelo_common_ui_tests")));
}

TEST(QtServicesSystem, NoMachineStoreAndNoWindowsVersionHere) {
    QtServices services;
    EXPECT_FALSE(
        services.readMachineValue(QStringLiteral("SOFTWARE\\Any"), QStringLiteral("Path")).has_value());
    // Outside Windows there is no machine store, and osVersion reports 0.0.
    if (QOperatingSystemVersion::current().type() != QOperatingSystemVersion::Windows) {
        const OsVersion version = services.osVersion();
        EXPECT_EQ(version.major, 0);
        EXPECT_EQ(version.minor, 0);
    }
}

}  // namespace
}  // namespace tarvelo
