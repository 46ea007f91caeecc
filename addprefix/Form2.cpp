/*
 * Builds the add-prefix dialog and routes its six buttons. Add checks the four boxes with
 * checkPrefixEntries, asks for confirmation, builds one record line with buildPrefixLine and
 * appends it to the country file prepared for writing through programFiles. Edit hands that file
 * to the external editor, and the two update buttons refresh the database from a chosen cty.dat or
 * through CountryFilesDialog. The constructor creates the widgets, lays them out, chains the tab
 * order and installs an event filter on the DXCC box. It then calls Form_Load, so the zone list is
 * filled before the dialog is shown. Each real visit to the DXCC box refills it from the prefix.
 */
#include "addprefix/Form2.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ActivationWatcher.h"
#include "common/Pictures.h"
#include "common/QtFiles.h"
#include "common/QtText.h"
#include "common/Widgets.h"
#include "callsign/CallFiles.h"
#include "addprefix/PrefixEntries.h"
#include "database/PrefixLine.h"
#include "database/RecordLayout.h"
#include "addprefix/CountryFilesDialog.h"
#include "addprefix/ExternalEditor.h"

namespace tarvelo {

namespace {

// The widget is owned by parent through Qt's parent-child tree, so no caller deletes it.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength) {
    QLineEdit* box = named(new QLineEdit(parent), name);
    // The limit also holds for pasted and dropped text.
    box->setMaxLength(maxLength);
    return box;
}

// Lines are separated by lone carriage returns, the same separator the other message texts in this
// dialog use; the Help button shows the text unchanged.
const QString kHelpText = QStringLiteral(
    "You can add a prefix to the database (be sure that the prefix does not already exist in the "
    "database).\r"
    "You always need to enter a prefix. A country or CQ-zone is not needed if you don't know it.\r"
    "If you don't know the correct continent, cq-zon or itu-zone then type 2 spaces in the "
    "selection-box or select the blank entry on the end of the list of the selection box.\r"
    "\r"
    "To change or delete prefixes, edit the database in an external editor (Write, Wordpad or the "
    "default editor set in the TARVELO.INI file): the Edit button opens the database file "
    "'country.txt' in it.\r"
    "When your changes are made, then save the file.\r"
    "Note: if you are using 'WordPad' to edit your database it will ask you to save the document "
    "in a different file-format. Select 'TEXT DOCUMENT' to save the database-file!!");

// Where Debian's hamradio-files package puts the country file.
constexpr char kInstalledCtyFile[] = "/usr/share/hamradio-files/cty.dat";

// Names the database file's encoding in the unencodable-character message; any value other than
// Utf8 is reported as Windows-1252.
QString encodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

}  // namespace

Form2::Form2(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Add Prefix To Database"));
    markProgramWindow(this);

    Label1 = named(new QLabel(QStringLiteral("Prefix:"), this), "Label1");
    // Limits are prefix 10, country 40 and DXCC 6 characters; the DXCC limit equals the six blanks
    // that checkPrefixEntries puts in an empty DXCC.
    Text1 = textBox(this, "Text1", 10);
    Label2 = named(new QLabel(QStringLiteral("Country:"), this), "Label2");
    Text2 = textBox(this, "Text2", 40);
    Label3 = named(new QLabel(QStringLiteral("DXCC:"), this), "Label3");
    Text3 = textBox(this, "Text3", 6);
    Label4 = named(new QLabel(QStringLiteral("CQ-Zone:"), this), "Label4");
    // Typed text is not limited here: the add command tells the user when a zone
    // is too long.
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->setEditable(true);
    // NoInsert keeps typed zones out of the list, so the list always holds 00 to 40 plus the blank
    // entry, however often the user types.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    // Each box is named (for screen readers too) by the label before it.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    Label4->setBuddy(Combo2);

    Command1 = named(new QPushButton(QStringLiteral("&Add "), this), "Command1");
    Command1->setToolTip(QStringLiteral("Add entered Prefix to DXCC database"));
    Command4 = named(new QPushButton(QStringLiteral("&Edit"), this), "Command4");
    Command4->setToolTip(QStringLiteral("Start external editor"));
    Command3 = named(new QPushButton(QStringLiteral("&Help"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    Command5 = named(new QPushButton(QStringLiteral("&Update from cty.dat..."), this), "Command5");
    Command5->setToolTip(
        QStringLiteral("Refresh the database from a newer cty.dat, keeping the prefixes you added"));
    Command6 = named(new QPushButton(QStringLiteral("Update from &Country Files"), this), "Command6");
    Command6->setToolTip(QStringLiteral(
        "Download the current cty.dat and cty.csv and refresh the database, keeping the prefixes you added"));
    // With no auto-default button, pressing Enter in a box presses no button, so a half-filled
    // record is never added by accident.
    for (QPushButton* button : {Command1, Command4, Command5, Command6, Command3, Command2})
        button->setAutoDefault(false);

    Frame1 = named(new QGroupBox(this), "Frame1");
    Picture1 = named(new QLabel(Frame1), "Picture1");
    Picture1->setPixmap(databasePicture());
    Picture1->setAccessibleName(QStringLiteral("Database"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Picture1, 0, Qt::AlignCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Text3, 2, 1);
    fields->addWidget(Label4, 3, 0);
    fields->addWidget(Combo2, 3, 1);
    // Box widths are multiples of the width of 'W' in the dialog font: the prefix box is 11 wide
    // for its 10-character limit, DXCC 7 for 6, and the zone combo 5 for two characters plus its
    // arrow.
    const int boxChar = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    Text1->setFixedWidth(boxChar * 11);
    Text2->setMinimumWidth(boxChar * 22);
    Text3->setFixedWidth(boxChar * 7);
    Combo2->setFixedWidth(boxChar * 5);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {Command1, Command4, Command5, Command6, Command3, Command2})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* top = new QHBoxLayout(this);
    top->addWidget(Frame1);
    top->addLayout(fields, 1);
    top->addLayout(buttons);

    // The boxes, then the buttons from top to bottom.
    chainTabOrder(
        {Text1, Text2, Text3, Combo2, Command1, Command4, Command5, Command6, Command3, Command2});

    // Lets eventFilter see the DXCC box's focus-in events so it can refill the box.
    Text3->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    // Form_Load clears the list first, so calling it again rebuilds the same 42 entries instead of
    // adding more.
    Form_Load();
    Text1->setFocus();
}

// Fills the CQ-zone list with 00 to 40, zero-padded to two digits, then a two-blank entry for an
// unknown zone: 42 items in all. Index 14 therefore preselects zone "14".
void Form2::Form_Load() {
    Combo2->clear();
    for (int zone = 0; zone <= 40; ++zone)
        Combo2->addItem(QStringLiteral("%1").arg(zone, 2, 10, QLatin1Char('0')));
    Combo2->addItem(QStringLiteral("  "));
    Combo2->setCurrentIndex(14);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text3 && event->type() == QEvent::FocusIn) {
        // Coming back to the dialog from another window is no new visit of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup closing, such as the zone list, is treated the same way, so text the user typed
        // in the DXCC box survives it; tabbing or clicking into the box refills it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text3_GotFocus();
    }
    // The event is passed on, never consumed, so the box still takes the focus after the refill.
    return QDialog::eventFilter(watched, event);
}

void Form2::Text3_GotFocus() {
    // Overwrites whatever DXCC was typed with up to five characters from the start of the prefix,
    // upper-cased without changing their number; a prefix "pa3abc" gives "PA3AB".
    Text3->setText(upperSameLength(fromUtf8(midChars(toStdUtf8(Text1->text()), 0, 5))));
}

void Form2::Command1_Click() { AddPrefix(); }

void Form2::Command4_Click() { StartExtEditor(ctx_, this); }

void Form2::Command3_Click() {
    ctx_.services.messageBox(this, kHelpText, MsgIcon::Information,
                             QStringLiteral("Help on ADD/EDIT DATABASE"));
    // Focus goes back to the prefix box once the help message closes.
    Text1->setFocus();
}

void Form2::Command2_Click() { close(); }

// Refreshes country.txt and cty.dat of the program folder from a newer cty.dat.
void Form2::Command5_Click() {
    const FileLocations files = programFiles(ctx_.services);
    // Starts the file chooser at the installed cty.dat when findInFolder finds it, otherwise at
    // the program folder.
    const std::optional<std::string> installed = findInFolder("/", kInstalledCtyFile);
    const QString chosen = ctx_.services.chooseFileToOpen(
        this, QStringLiteral("Update from cty.dat"), qtPath(installed.value_or(files.programFolder())),
        QStringLiteral("Country files (cty.dat *.dat);;All files (*)"));
    // An empty name means the user cancelled the chooser; nothing is refreshed.
    if (chosen.isEmpty()) return;
    // The target paths are prepared before the chosen file is read; if preparing fails, the error
    // is shown with its number and the refresh does not start.
    const CountryFileTargets targets = prepareCountryFiles(files);
    if (targets.failure) {
        ctx_.services.messageBox(this, failureText(targets.failedPath, targets.failure), MsgIcon::Exclamation,
                                 errorTitle("Error nr:", targets.failure.code));
        return;
    }
    // Writes the refreshed country and cty files to the prepared paths; a failure shows its
    // message, and success shows the summary built by refreshSummary.
    const RefreshResult result =
        refreshCountryFiles(systemPath(chosen), targets.paths.country, targets.paths.cty);
    if (result.failure) {
        showMessage(ctx_.services, this, failureMessage(result.failure));
        return;
    }
    ctx_.services.messageBox(this, fromUtf8(refreshSummary(result)), MsgIcon::Information,
                             QStringLiteral("Update from cty.dat"));
}

// Downloads the current country files and refreshes the database from them.
void Form2::Command6_Click() {
    // exec is modal, so this returns only after the download dialog has closed.
    CountryFilesDialog dialog(ctx_, this);
    dialog.exec();
}

void Form2::AddPrefix() {
    // The zone is the combo's current text, so a typed zone is checked the same way as one picked
    // from the list.
    const PrefixEntriesCheck check =
        checkPrefixEntries({toStdUtf8(Text1->text()), toStdUtf8(Text3->text()),
                            toStdUtf8(Combo2->currentText()), toStdUtf8(Text2->text())});
    const PrefixEntries& entries = check.entries;
    // The checked entries are written back, so an empty zone shows as two blanks even when the add
    // is refused; only a box whose text differs is rewritten.
    if (fromUtf8(entries.cqZone) != Combo2->currentText()) Combo2->setEditText(fromUtf8(entries.cqZone));
    if (fromUtf8(entries.dxcc) != Text3->text()) Text3->setText(fromUtf8(entries.dxcc));
    if (check.refusal) {
        showMessage(ctx_.services, this, *check.refusal);
        // Only the missing-prefix refusal moves the focus to the prefix box; a zone that is too
        // long leaves the focus where it was.
        if (check.focusPrefix) Text1->setFocus();
        return;
    }

    // The line gets the checked entries, so an unknown zone arrives as two blanks and an unknown
    // DXCC as six.
    const std::string line =
        buildPrefixLine(entries.prefix, entries.dxcc, entries.cqZone, entries.country);
    if (ctx_.services.messageBox(
            this, QStringLiteral("Are you sure to Add this prefix to the database?"), MsgIcon::Question,
            QStringLiteral("Add Prefix"), MsgButtons::YesNo) == MsgAnswer::Yes) {
        // A first line of the user's own goes after the shipped database.
        const WriteTarget target = programFiles(ctx_.services).prepareWrite(kCountryFileName, true);
        AppendResult result;
        // A write target that could not be prepared becomes the same Failed result as a failed
        // append, so one message reports both cases.
        if (target.failure) {
            result.status = AppendStatus::Failed;
            result.failure = target.failure;
        } else {
            result = appendLine(target.path, line);
        }
        if (result.status == AppendStatus::Failed) {
            // The fixed text, then the file and why.
            ctx_.services.messageBox(this,
                                     QStringLiteral("Could not add prefix to database. (cd-rom?)\r") +
                                         failureText(target.path, result.failure),
                                     MsgIcon::Exclamation, errorTitle("Error nr:", result.failure.code));
            return;
        }
        // The file's encoding cannot hold one character of the line; result names the encoding and
        // the character, and the return keeps all the boxes filled so the user can correct the
        // text.
        if (result.status == AppendStatus::Unencodable) {
            ctx_.services.messageBox(
                this,
                QStringLiteral("The database file is %1 text, which cannot hold the character '%2'.\r"
                               "Change the text and add the prefix again.")
                    .arg(encodingName(result.encoding), fromUtf8(result.character)),
                MsgIcon::Exclamation, QStringLiteral("Add Prefix"));
            return;
        }
    }
    // Reached after a successful append and also when the user answers No; in both cases the
    // prefix and country are cleared, while the DXCC and zone keep their values for the next
    // record.
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
}

}  // namespace tarvelo
