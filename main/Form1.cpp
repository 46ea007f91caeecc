/*
 * The main lookup window. It builds the search boxes, method options, output pane and tool
 * buttons, and offers earlier prefix lookups through a completer fed from the call history file. A
 * search goes through Command1_Click, which fills SearchText. SearchDatabase then calls
 * answerSearch and sets FoundFlag and ResultText, and Command1_Click uses those to replace or
 * extend the output. Column headings sit above the output and are moved by placeHeadings to match
 * the output font and scroll position. Tool windows open either modally, in their own event loop,
 * or modelessly, kept in QPointer fields and reused.
 */
#include "main/Form1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <new>

#include "common/ActivationWatcher.h"
#include "common/NumberText.h"
#include "common/Pictures.h"
#include "common/PosixIo.h"
#include "common/QtPalette.h"
#include "common/QtPlacement.h"
#include "common/ProjectInfo.h"
#include "common/QtFiles.h"
#include "common/QtText.h"
#include "common/Version.h"
#include "common/ValueLabel.h"
#include "common/Widgets.h"
#include "accessories/Help.h"
#include "callsign/CallLookup.h"
#include "accessories/NoteIt.h"
#include "accessories/frmAbout.h"
#include "converter/LocatorConverter.h"
#include "addprefix/Form2.h"
#include "main/CallHistory.h"
#include "main/DetectWindows.h"
#include "main/IniApplication.h"
#include "main/PrintLines.h"
#include "main/Registration.h"
#include "database/RecordLayout.h"
#include "database/SearchReport.h"
#include "lookup/SearchAnswer.h"
#include "map/Form4.h"
#include "rotator/TurnButtons.h"

namespace tarvelo {

namespace {

// The order is kept, so the completer lists entries in the history's most recent first order.
QStringList historyList(const std::vector<std::string>& history) {
    QStringList list;
    for (const std::string& entry : history) list << fromUtf8(entry);
    return list;
}

constexpr double kInitialFontSize = 9.75;
// This is Text1's length limit for every method except Call. Option7's toggle switches between
// this value and kMaxCallLength.
constexpr int kPrefixBoxLength = 10;

// These are palette numbers for paletteQColor. Yellow marks the box of the chosen field and white
// the other one (see fieldOptionClicked).
constexpr int kWhite = 15;
constexpr int kYellow = 14;

// Output columns the headings stand over.
constexpr int kPrefixColumn = shownColumn(kPrefixField);
constexpr int kDxccColumn = shownColumn(kDxccField);
constexpr int kCqColumn = shownColumn(kZoneField);
constexpr int kCountryColumn = shownColumn(kCountryField);

constexpr int kBlack = 0;

// The search boxes' own background comes with black text: a dark desktop theme
// would otherwise give near-white text on yellow or white.
void setBackground(QWidget* widget, int paletteNumber) {
    // Only Base and Text change, so the rest of the widget's palette stays as the theme gives it.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, *paletteQColor(paletteNumber));
    pal.setColor(QPalette::Text, *paletteQColor(kBlack));
    widget->setPalette(pal);
}

// A search box wide enough to show every character it takes: capitals of
// average width, as prefixes and country names are typed.
void fitToMaxLength(QLineEdit* box) {
    const QFontMetrics metrics(box->font());
    // QLineEdit's size hint is the width of 17 'x' characters plus frame and margins. Subtracting
    // that advance leaves only the frame and margins.
    const int chrome =
        box->sizeHint().width() - metrics.horizontalAdvance(QString(17, QLatin1Char('x')));
    QString capitals;
    while (capitals.size() < box->maxLength()) capitals += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    capitals.truncate(box->maxLength());
    box->setMinimumWidth(metrics.horizontalAdvance(capitals) + chrome);
}

// Text in the output window uses CR LF between lines, as the results do.
QString withCrLf(QString text) {
    // Paragraph and line separators, which selectedText yields, become LF first. Each line break
    // then turns into exactly one CR LF; for example, "A" U+2029 "B" becomes "A\r\nB".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

}  // namespace

// The order of these steps matters. Controls exist before buildLayout places them, Text1 exists
// before the completer is attached to it, and Form_Load runs last.
Form1::Form1(AppContext& ctx, QString argumentText, QWidget* parent)
    : QWidget(parent), ArgumentText(std::move(argumentText)), ctx_(ctx) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgramTitle),
                                               QString::fromLatin1(kVersionText)));
    buildControls();
    buildLayout();
    // The calls and prefixes of earlier lookups, offered as the user types.
    history_ = readCallHistoryFile(callHistoryPath());
    historyModel_ = new QStringListModel(this);
    historyModel_->setStringList(historyList(history_));
    auto* completer = new QCompleter(historyModel_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setModelSorting(QCompleter::UnsortedModel);  // most recent first
    completer->setCompletionMode(QCompleter::PopupCompletion);
    Text1->setCompleter(completer);
    // The user can type a prefix at once.
    Text1->setFocus();
    Form_Load();
    // Registration, parameters and the INI settings are applied from this callback and not here in
    // the constructor.
    new ActivationWatcher(this, [this] { Form_Activate(); });
}

void Form1::buildControls() {
    Frame1 = named(new QGroupBox(QStringLiteral("Find"), this), "Frame1");
    Frame4 = named(new QGroupBox(QStringLiteral("Find"), this), "Frame4");
    Option1 = named(new QRadioButton(QStringLiteral("P&REFIX"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("COUN&TRY"), Frame4), "Option2");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text2 = named(new QLineEdit(Frame4), "Text2");
    Text1->setMaxLength(kPrefixBoxLength);
    // Country names can be up to 40 characters long.
    Text2->setMaxLength(40);
    // The two field options sit in different frames but form one choice.
    auto* fieldGroup = new QButtonGroup(this);
    fieldGroup->addButton(Option1);
    fieldGroup->addButton(Option2);
    // Prefix is the field chosen at start, matching the yellow background given to Text1 just
    // below.
    Option1->setChecked(true);
    setBackground(Text1, kYellow);
    setBackground(Text2, kWhite);
    // Each box is named by the option that labels it, not by its frame.
    Text1->setAccessibleName(withoutMnemonic(Option1->text()));
    Text2->setAccessibleName(withoutMnemonic(Option2->text()));

    Command1 = named(new QPushButton(QStringLiteral("&Find"), this), "Command1");
    Command1->setToolTip(QStringLiteral("Starts searching the entire DXCC database"));

    Frame3 = named(new QGroupBox(QStringLiteral("Search Method"), this), "Frame3");
    Option3 = named(new QRadioButton(QStringLiteral("&Exact"), Frame3), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Part&ial"), Frame3), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("An&y"), Frame3), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("Co&mpare"), Frame3), "Option6");
    Option7 = named(new QRadioButton(QStringLiteral("C&all"), Frame3), "Option7");
    Option3->setToolTip(QStringLiteral("Search database for a exact match"));
    Option4->setToolTip(QStringLiteral("Search a partial match anywhere in a prefix/country "));
    Option5->setToolTip(QStringLiteral("Search for any type of match"));
    Option6->setToolTip(QStringLiteral("Compares the first letters of a prefix or country"));
    Option7->setToolTip(QStringLiteral("Find the country of a full call sign"));
    Option3->setChecked(true);

    Frame2 = named(new QGroupBox(QStringLiteral("Output"), this), "Frame2");
    headings_ = new QWidget(Frame2);
    Label1 = named(new QLabel(QStringLiteral("PREFIX"), headings_), "Label1");
    Label2 = named(new QLabel(QStringLiteral("DXCC"), headings_), "Label2");
    Label4 = named(new QLabel(QStringLiteral("CQ"), headings_), "Label4");
    Label3 = named(new QLabel(QStringLiteral("COUNTRY"), headings_), "Label3");
    Text3 = named(new QPlainTextEdit(Frame2), "Text3");
    Text3->setReadOnly(true);
    // The window is wide enough for a result line in any font (setOutputFont);
    // only the longer information line of a call wraps.
    Text3->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text3->setAccessibleName(QStringLiteral("Output window"));
    // This also sets Text3's minimum width, so it runs before the layout is built.
    setOutputFont(QString::fromLatin1(kDefaultFontName), kInitialFontSize, true);
    Label5 = named(new QLabel(Frame2), "Label5");
    markValueLabel(Label5, QStringLiteral("Found"), ValueName::ValueAlone);
    Check2 = named(new QCheckBox(QStringLiteral("F&ont"), Frame2), "Check2");
    Check2->setToolTip(QStringLiteral("Switch between default user font or Terminal font (win 3.1)"));
    Check2->setChecked(true);
    Check3 = named(new QCheckBox(QStringLiteral("Clear Next O&utput"), Frame2), "Check3");
    Check3->setToolTip(QStringLiteral("Clears the next output"));
    Check3->setChecked(true);
    Command4 = named(new QPushButton(QStringLiteral("&Copy"), Frame2), "Command4");
    Command4->setToolTip(QStringLiteral("Copy Output to Clipboard"));
    Command5 = named(new QPushButton(QStringLiteral("&Print"), Frame2), "Command5");
    Command5->setToolTip(QStringLiteral("Print Output to Printer"));

    Frame5 = named(new QGroupBox(QStringLiteral("Tools"), this), "Frame5");
    Picture3 = named(new QLabel(Frame5), "Picture3");
    Picture3->setPixmap(logoPicture());
    Picture3->setToolTip(QString::fromLatin1(kProgramTitle));
    Picture3->setAccessibleName(Picture3->toolTip());
    Command2 = named(new QPushButton(Frame5), "Command2");
    Command2->setIcon(QIcon(manualIcon()));
    Command2->setIconSize(QSize(24, 24));
    Command2->setToolTip(QStringLiteral("Displays the manual"));
    Command2->setAccessibleName(QStringLiteral("Manual"));
    Command2->setAccessibleDescription(Command2->toolTip());
    Command9 = named(new QPushButton(QStringLiteral("&Note-It"), Frame5), "Command9");
    Command9->setToolTip(QStringLiteral("Your Tarvelo NoteBook"));
    Command6 = named(new QPushButton(QStringLiteral("Add To &Database..."), Frame5), "Command6");
    Command6->setToolTip(QStringLiteral("Add a prefix to the database"));
    Command10 = named(new QPushButton(QStringLiteral("Locator Con&verter"), Frame5), "Command10");
    Command10->setToolTip(QStringLiteral("Locator converter"));
    Command7 = named(new QPushButton(QStringLiteral("&Locator..."), Frame5), "Command7");
    Command7->setToolTip(QStringLiteral("Maidenhead locator"));
    Command8 = named(new QPushButton(QStringLiteral("A&bout"), Frame5), "Command8");
    Command8->setToolTip(QStringLiteral("About %1").arg(QString::fromLatin1(kProgramTitle)));
    Image1 = named(new QLabel(Frame5), "Image1");
    Image1->setPixmap(globePicture());
    Image1->setAccessibleName(QStringLiteral("Globe"));
    Image2 = named(new QLabel(Frame5), "Image2");
    Image2->setPixmap(antennaPicture());
    Image2->setAccessibleName(QStringLiteral("Antenna"));
    // The rotator buttons get a heading only from a call lookup (see SearchDatabase).
    turnButtons = new TurnButtons(ctx_.services, Frame5);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // Horizontal scrolling of the output moves the headings along with the columns.
    connect(Text3->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeadings(); });
    // A full call is longer than a prefix.
    connect(Option7, &QRadioButton::toggled, this, [this](bool call) {
        // The toggled signal fires both when Call is chosen and when it is left, so Text1 gets
        // back the prefix limit. QLineEdit cuts any longer text when its limit shrinks.
        Text1->setMaxLength(call ? static_cast<int>(kMaxCallLength) : kPrefixBoxLength);
    });
    // See eventFilter. The filter runs Enter on method options, clicks into the boxes, a
    // double-click on the logo, and Text3's geometry and font changes.
    for (QObject* watched : std::initializer_list<QObject*>{Text1, Text2, Option3, Option4, Option5,
                                                            Option6, Option7, Picture3, Text3})
        watched->installEventFilter(this);
    // The output is read-only: Tab moves on instead of being typed into it.
    Text3->setTabChangesFocus(true);
    chainTabOrder({Option1, Text1, Option2, Text2, Option3, Option4, Option5, Option6, Option7, Command1,
                   Text3, Check2, Check3, Command4, Command5, Command2, Command9, Command6, Command10,
                   Command7, Command8, turnButtons->shortPathButton, turnButtons->longPathButton});
}

void Form1::buildLayout() {
    auto* prefixRow = new QHBoxLayout(Frame1);
    prefixRow->addWidget(Option1);
    prefixRow->addWidget(Text1, 1);
    auto* countryRow = new QHBoxLayout(Frame4);
    countryRow->addWidget(Option2);
    countryRow->addWidget(Text2, 1);
    // This runs once, so Text1 stays sized for kPrefixBoxLength even when Call allows longer text.
    fitToMaxLength(Text1);
    fitToMaxLength(Text2);
    auto* fields = new QHBoxLayout;
    // Extra width is split two to three between the prefix frame and the country frame.
    fields->addWidget(Frame1, 2);
    fields->addWidget(Frame4, 3);

    auto* methodRow = new QHBoxLayout(Frame3);
    for (QRadioButton* option : {Option3, Option4, Option5, Option6, Option7})
        methodRow->addWidget(option);
    methodRow->addStretch(1);
    auto* methods = new QHBoxLayout;
    methods->addWidget(Frame3, 1);
    methods->addWidget(Command1, 0, Qt::AlignBottom);

    // headings_ has no layout because placeHeadings positions the labels by hand. Its height is
    // therefore fixed to one label's height.
    const int headingHeight = Label1->sizeHint().height();
    headings_->setFixedHeight(headingHeight);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(Label5, 1);
    commandRow->addWidget(Check2);
    commandRow->addWidget(Check3);
    commandRow->addWidget(Command4);
    commandRow->addWidget(Command5);
    auto* output = new QVBoxLayout(Frame2);
    output->setSpacing(2);
    output->addWidget(headings_);
    output->addWidget(Text3, 1);
    output->addLayout(commandRow);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(methods);
    left->addWidget(Frame2, 1);

    auto* tools = new QVBoxLayout(Frame5);
    tools->addWidget(Picture3, 0, Qt::AlignHCenter);
    tools->addSpacing(6);
    for (QPushButton* tool : {Command2, Command9, Command6, Command10, Command7, Command8})
        tools->addWidget(tool);
    tools->addSpacing(6);
    tools->addWidget(turnButtons);
    tools->addStretch(1);
    auto* pictures = new QHBoxLayout;
    pictures->addStretch(1);
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addStretch(1);
    tools->addLayout(pictures);

    auto* window = new QHBoxLayout(this);
    window->addLayout(left, 1);
    window->addWidget(Frame5);

    // The output is at least 12 lines tall in the font it has at this point.
    Text3->setMinimumHeight(static_cast<int>(QFontMetricsF(Text3->font()).lineSpacing() * 12));
}

// ---------------------------------------------------------------------------
// Start-up

void Form1::Form_Load() { DetectWindows(); }

void Form1::Form_Activate() {
    // Registration is written first, then the parameters, then the INI file is applied last.
    RegistryStuff();
    Parameters();
    LoadINI();
}

void Form1::DetectWindows() {
    const OsVersion version = ctx_.services.osVersion();
    // For example, version 4.10 gives "4.10", which begins with "4.1" and so gives kind 2. Version
    // 6.1 matches no entry and gets the default of 1.
    ctx_.values.EditorKind = EditorKindForVersion(OsVersionText(version.major, version.minor));
}

void Form1::RegistryStuff() { writeProgramRegistration(ctx_.services, ctx_.services.launcherFolder()); }

void Form1::LoadINI() {
    applyIni(ReadIniSettingsFile(programFiles(ctx_.services).readPath("tarvelo.ini")));
}

void Form1::applyIni(const std::optional<IniReadResult>& read) {
    // The current font and editor settings go in and come back in a.values, replacing these four
    // fields. Every other item in the result is optional and changes the window only when it is
    // present.
    const IniValues current{toStdUtf8(ctx_.values.UserFontName), UserFontSize, UserFontBold,
                            toStdUtf8(ctx_.values.EditorName)};
    const IniApplication a = applyIniReading(read, current);
    ctx_.values.UserFontName = fromUtf8(a.values.UserFontName);
    UserFontSize = a.values.UserFontSize;
    UserFontBold = a.values.UserFontBold;
    ctx_.values.EditorName = fromUtf8(a.values.EditorName);

    // setChecked does not emit clicked, so nothing is searched here.
    if (a.method) methodOption(*a.method)->setChecked(true);
    if (a.clearNext) Check3->setChecked(*a.clearNext);
    if (a.textColour || a.backColour) {
        QPalette pal = Text3->palette();
        if (a.textColour) pal.setColor(QPalette::Text, *paletteQColor(*a.textColour));
        if (a.backColour) pal.setColor(QPalette::Base, *paletteQColor(*a.backColour));
        Text3->setPalette(pal);
    }
    if (a.outputFont) {
        const QFont font = Text3->font();
        const OutputFont& f = *a.outputFont;
        // An INI font without a size keeps the current size and boldness; a font with a size
        // brings its own bold flag.
        setOutputFont(fromUtf8(f.name), f.size ? *f.size : font.pointSizeF(),
                      f.size ? f.bold : font.bold());
    }
    // setChecked does not emit clicked, so Check2_Click is called by hand to apply the font. This
    // happens only when the state really changes.
    if (a.useUserFont && Check2->isChecked() != *a.useUserFont) {
        Check2->setChecked(*a.useUserFont);
        Check2_Click();
    }
    if (a.countrySearch) {
        // Option2_Click is called by hand so the boxes are recoloured and focus moves as it would
        // on a click.
        Option2->setChecked(true);
        Option2_Click();
    }
}

// ---------------------------------------------------------------------------
// Search

SearchField Form1::selectedField() const {
    return Option2->isChecked() ? SearchField::Country : SearchField::Prefix;
}

SearchMethod Form1::selectedMethod() const {
    // When none of the other four options is checked, the method is Exact.
    if (Option4->isChecked()) return SearchMethod::Partial;
    if (Option5->isChecked()) return SearchMethod::Any;
    if (Option6->isChecked()) return SearchMethod::Compare;
    if (Option7->isChecked()) return SearchMethod::Call;
    return SearchMethod::Exact;
}

QRadioButton* Form1::methodOption(SearchMethod method) const {
    switch (method) {
        case SearchMethod::Exact: return Option3;
        case SearchMethod::Partial: return Option4;
        case SearchMethod::Any: return Option5;
        case SearchMethod::Compare: return Option6;
        case SearchMethod::Call: return Option7;
    }
    // Reached only by a value outside the five enumerators.
    return Option3;
}

void Form1::Command1_Click() {
    const bool prefix = selectedField() == SearchField::Prefix;
    QLineEdit* box = prefix ? Text1 : Text2;
    // Only an entirely empty box is refused; the raw text is checked before any change.
    if (box->text().isEmpty()) {
        if (prefix)
            ctx_.services.messageBox(this,
                                     QStringLiteral("Please enter a prefix of at least 1 character."),
                                     MsgIcon::Exclamation, QStringLiteral("Type prefix"));
        else
            ctx_.services.messageBox(
                this, QStringLiteral("Please enter a country name of at least 1 character."),
                MsgIcon::Exclamation, QStringLiteral("Type Country"));
        box->setFocus();
        return;
    }
    SearchText = upperSameLength(box->text());
    // The upper-cased text is written back, so the box shows exactly what was searched.
    box->setText(SearchText);
    // Only prefix-field searches are remembered; country searches leave the history alone.
    if (prefix) rememberLookup(SearchText);
    SearchDatabase();

    // FoundFlag and ResultText come from SearchDatabase. With Check3 checked the output is
    // replaced; otherwise the results are appended, and the append is refused past
    // kOutputCapacity.
    if (FoundFlag == 1) {
        if (Check3->isChecked()) {
            setOutputText(ResultText);
        } else if (!appendOutput(ResultText)) {
            ctx_.services.messageBox(
                this,
                QStringLiteral(
                    "To many items displayed in the Output-window. Click on 'Clear Next Output'..."),
                MsgIcon::Exclamation, errorTitle("To many items found in total ", kOutOfMemory));
        }
    }
    // The box keeps focus with its text selected, so the next thing typed replaces it.
    box->setFocus();
    box->selectAll();
}

void Form1::rememberLookup(const QString& text) {
    const std::string path = callHistoryPath();
    // history_ is handed over and replaced by the returned list. Every branch of
    // rememberCallInFile returns the list with the new text first, even when the file step fails.
    SavedCallHistory saved = rememberCallInFile(path, std::move(history_), toStdUtf8(text));
    history_ = std::move(saved.history);
    historyModel_->setStringList(historyList(history_));
    // The lookup goes on whatever happens to its memory; a failed save is told.
    if (saved.failure)
        writeMessageToStandardError({path + ": the call history cannot be saved: " + saved.failure.reason, "History"});
}

void Form1::SearchDatabase() {
    // Results from the previous search are cleared before the new one starts.
    FoundFlag = 0;
    ResultText.clear();
    turnButtons->setHeading(std::nullopt);
    turnButtons->refresh();
    setBusyPointer(true);
    // An invalid timer lets the first progress count paint at once (see showMatchCount).
    countShown_.invalidate();

    SearchQuery query;
    query.field = selectedField();
    query.method = selectedMethod();
    query.text = toStdUtf8(SearchText);
    query.now = std::time(nullptr);
    const SearchAnswer answer = answerSearch(programFiles(ctx_.services), query,
                                             [this](float count) { showMatchCount(count, false); });
    const SearchOutcome& outcome = answer.outcome;
    // The headings of the call lookup's information line, for the rotator.
    if (answer.callHeading) turnButtons->setHeading(*answer.callHeading);
    setBusyPointer(false);
    // The final count is painted whatever the throttle says. When nothing is found, the label
    // keeps whatever it last showed.
    if (outcome.found) showMatchCount(outcome.count, true);

    FoundFlag = outcome.found ? 1 : 0;
    ResultText = fromUtf8(shownResultText(outcome));
    // Whether a switch text is set and whether the hint was shown both change which messages
    // appear.
    for (const Message& message : searchMessages(outcome, selectedMethod(), !SwitchText.isEmpty(), HintShown))
        showMessage(ctx_.services, this, message);
}

void Form1::showMatchCount(float count, bool final) {
    // The label follows the count while a long search runs; painting it at every
    // match would cost more than the search itself.
    constexpr qint64 kRepaintMs = 100;
    // For example, after a paint, progress calls at 30 ms and 80 ms are skipped and the next call
    // at or after 100 ms paints.
    if (!final && countShown_.isValid() && countShown_.elapsed() < kRepaintMs) return;
    Label5->setText(fromUtf8(signBlankText(count)) + QStringLiteral(" Found"));
    if (!final) {
        countShown_.start();
        // The search holds the event loop, so an update would wait until it ends; repaint draws
        // the label now.
        Label5->repaint();
    }
}

void Form1::setBusyPointer(bool busy) {
    // Qt's override cursors form a stack. The flag keeps each set paired with exactly one restore.
    if (busy == busyPointer_) return;
    busyPointer_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void Form1::fieldOptionClicked() {
    const bool prefix = selectedField() == SearchField::Prefix;
    // The box of the chosen field turns yellow and takes focus; the other box turns white.
    setBackground(prefix ? Text2 : Text1, kWhite);
    setBackground(prefix ? Text1 : Text2, kYellow);
    (prefix ? Text1 : Text2)->setFocus();
}

void Form1::Option1_Click() { fieldOptionClicked(); }
void Form1::Option2_Click() { fieldOptionClicked(); }

void Form1::Text1_Click() {
    Option1->setChecked(true);
    Option1_Click();
    // Clicking into a box chooses its field and clears any wait pointer that is still shown.
    setBusyPointer(false);
}

void Form1::Text2_Click() {
    Option2->setChecked(true);
    Option2_Click();
    setBusyPointer(false);
}

// ---------------------------------------------------------------------------
// Output window

QString Form1::outputText() const { return withCrLf(Text3->toPlainText()); }

void Form1::setOutputText(const QString& text) { Text3->setPlainText(text); }

bool Form1::appendOutput(const QString& text) {
    // characterCount includes the document's final paragraph separator, so one is taken off.
    const int current = Text3->document()->characterCount() - 1;
    // Widening to qint64 keeps the sum from overflowing int.
    if (static_cast<qint64>(current) + text.size() > kOutputCapacity) return false;
    try {
        QTextCursor end(Text3->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

namespace {

bool isFixedPitch(const QFont& font) {
    const QFontMetricsF metrics(font);
    // The font counts as fixed pitch when 'i' and the space are as wide as 'M'.
    const qreal wide = metrics.horizontalAdvance(QLatin1Char('M'));
    return metrics.horizontalAdvance(QLatin1Char('i')) == wide &&
           metrics.horizontalAdvance(QLatin1Char(' ')) == wide;
}

// The font that stands in for a named font: the named one when it is installed,
// else what the system offers for that name when it is fixed-pitch (a metric
// twin), else the system's fixed font. The columns line up only in fixed pitch.
QString standInFamily(const QString& name) {
    QFont asked(name);
    asked.setStyleHint(QFont::TypeWriter);
    // QFontInfo gives the family that Qt actually resolved for the request.
    if (QFontDatabase::hasFamily(name) || isFixedPitch(asked)) return QFontInfo(asked).family();
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

}  // namespace

void Form1::setOutputFont(const QString& name, double pointSize, bool bold) {
    QFont font = Text3->font();
    font.setFamilies({name, standInFamily(name)});
    // A size of zero or less keeps the current point size.
    if (pointSize > 0) font.setPointSizeF(pointSize);
    font.setBold(bold);
    Text3->setFont(font);
    // Room for a whole result line (70 columns) in this font.
    const QFontMetricsF metrics(font);
    // The width is 72 'M' advances, plus the vertical scroll bar and 16 pixels.
    Text3->setMinimumWidth(static_cast<int>(metrics.horizontalAdvance(QString(72, QLatin1Char('M')))) +
                           Text3->verticalScrollBar()->sizeHint().width() + 16);
}

void Form1::placeHeadings() {
    const QFontMetricsF metrics(Text3->font());
    const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // This is the top-left of the text viewport, given in headings_'s coordinates; both widgets
    // lie inside Frame2.
    const QPoint origin = Text3->viewport()->mapTo(Frame2, QPoint(0, 0)) - headings_->pos();
    // Subtracting the scroll value makes the headings scroll with the text.
    const double left =
        origin.x() + Text3->document()->documentMargin() - Text3->horizontalScrollBar()->value();
    const std::pair<QLabel*, int> headings[] = {
        {Label1, kPrefixColumn}, {Label2, kDxccColumn}, {Label4, kCqColumn}, {Label3, kCountryColumn}};
    for (const auto& [label, column] : headings) {
        label->adjustSize();
        // Columns count from 1. For example, column 11 with an 8-pixel advance sits 80 pixels
        // right of the text's left edge.
        label->move(static_cast<int>(left + (column - 1) * advance), 0);
    }
}

void Form1::Check2_Click() {
    // The checked box gives the user font from the INI file, and any nonzero UserFontBold makes it
    // bold. Unchecked gives the default font at its default size, not bold.
    if (Check2->isChecked()) setOutputFont(ctx_.values.UserFontName, UserFontSize, UserFontBold != 0);
    else setOutputFont(QString::fromLatin1(kDefaultFontName), kDefaultFontSize, false);
}

void Form1::Command4_Click() {
    ctx_.services.clearClipboard();
    const QTextCursor cursor = Text3->textCursor();
    // A selection is converted with withCrLf because selectedText uses U+2029 between lines.
    // Without a selection, the whole output is copied.
    ctx_.services.setClipboardText(cursor.hasSelection() ? withCrLf(cursor.selectedText())
                                                         : outputText());
}

void Form1::Command5_Click() {
    if (ctx_.services.messageBox(this, QStringLiteral("Do you want to print the found records?"),
                                 MsgIcon::Question, QStringLiteral("Print"),
                                 MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    QStringList lines;
    for (const std::string& line : printLines(toStdUtf8(outputText()))) lines << fromUtf8(line);
    // A nonzero code is shown in the title of the error box.
    const int code = ctx_.services.printLines(lines);
    if (code != 0)
        ctx_.services.messageBox(this, QStringLiteral("Could not print!"), MsgIcon::Exclamation,
                                 errorTitle("error nr:", code));
}

// ---------------------------------------------------------------------------
// Tool buttons. Modal windows get this window as parent; the two windows that
// stay usable beside it are top-level windows of their own, so either can be in front.

void Form1::Command2_Click() {
    openModal([this] { return new Help(ctx_, this); });
}
void Form1::Command9_Click() {
    openModeless(noteIt_, [this] { return new NoteIt(ctx_); });
}
void Form1::Command6_Click() {
    openModal([this] { return new Form2(ctx_, this); });
}
void Form1::Command10_Click() {
    openModal([this] { return new LocatorConverter(ctx_, this); });
}
void Form1::Command7_Click() {
    openModeless(form4_, [this] { return new Form4(ctx_); });
}
void Form1::Command8_Click() {
    openModal([this] { return new frmAbout(ctx_, this); });
}

void Form1::Picture3_DblClick() { Command8_Click(); }

void Form1::focusSearchBox() { (selectedField() == SearchField::Prefix ? Text1 : Text2)->setFocus(); }

namespace {

QWidget* asProgramWindow(QWidget* window) {
    // A child widget is made a top-level window, and closing it deletes it.
    if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
    window->setAttribute(Qt::WA_DeleteOnClose);
    markProgramWindow(window);
    return window;
}

}  // namespace

void Form1::openModal(const std::function<QWidget*()>& create) {
    // The QPointer becomes null if the window is deleted. The check below then skips a wait that
    // nothing would ever end.
    QPointer<QWidget> window = asProgramWindow(create());
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop wait;
    // The local loop ends when the window is destroyed, which closing does through
    // WA_DeleteOnClose. Only then does focus return to the search box.
    connect(window, &QObject::destroyed, &wait, &QEventLoop::quit);
    window->show();
    if (window) wait.exec();
    focusSearchBox();
}

void Form1::openModeless(QPointer<QWidget>& window, const std::function<QWidget*()>& create) {
    // A closed window was deleted, which cleared the QPointer, so the next click builds a new one
    // next to this window. A window that is still open is only brought to the front.
    if (!window) {
        window = asProgramWindow(create());
        placeBesideWindow(window, this);
    }
    focusSearchBox();
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------------------------
// Events

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            // Enter on a method option runs the search and is consumed, so the option does not
            // handle it as well.
            if (enter && (watched == Option3 || watched == Option4 || watched == Option5 ||
                          watched == Option6 || watched == Option7)) {
                Command1_Click();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The release is not consumed, so the box still places its cursor as usual.
                if (watched == Text1) Text1_Click();
                else if (watched == Text2) Text2_Click();
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == Picture3) {
                Picture3_DblClick();
                return true;
            }
            break;
        case QEvent::FontChange:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
            // The headings are placed again whenever Text3's font, size, position or visibility
            // changes.
            if (watched == Text3) placeHeadings();
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once: the other windows go
    // without their own closing steps (quit() would close them one by one).
    event->accept();
    // exit(0) ends the main event loop directly.
    QCoreApplication::exit(0);
}

}  // namespace tarvelo
