/*
 * The map window: two locator boxes with their histories, the calculate command and its result
 * labels, a choice of world or user map, a pointer read-out and a pop-up menu over the map.
 * Form_Load reads locator.ini and the chosen map, then fills the boxes. closeEvent writes the file
 * back unless it was there but unreadable. Command8_Click hands the box texts to
 * decideCalculation, records the histories in ctx_.values, and draws on Picture1 from the home
 * position that CalcHomePos keeps in HomeLat and HomeLon. applyFrame keeps mapFrame and
 * MarkerRadius matching the map shown.
 */
#include "map/Form4.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>
#include <vector>

#include "callsign/CallFiles.h"
#include "common/ActivationWatcher.h"
#include "common/Pictures.h"
#include "common/QtFiles.h"
#include "common/QtPalette.h"
#include "common/QtPlacement.h"
#include "common/QtText.h"
#include "common/ValueLabel.h"
#include "common/Widgets.h"
#include "map/Calculate.h"
#include "map/Form5.h"
#include "map/MapFiles.h"
#include "map/MapSurface.h"
#include "map/MapTexts.h"
#include "map/PictureFile.h"
#include "rotator/TurnButtons.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initMapResources() {
#ifdef TARVELO_HAS_WORLDMAP
    Q_INIT_RESOURCE(map);
#endif
}

namespace tarvelo {

namespace {

// Converts between the surface's pixels and the twips that fitWindowToSurface compares and adds,
// using the screen's logical dots per inch.
constexpr int kTwipsPerInch = 1440;

// "15 taken as a red-green-blue value": red 15, green 0, blue 0.
const QColor kLineColour(15, 0, 0);

// Counts code points, so a character outside the basic plane counts once, where QString::size()
// would count two.
int charLength(const QString& text) { return int(text.toUcs4().size()); }

// List changes keep the box's text, as the user typed it.
void addListEntry(QComboBox* box, const QString& entry) {
    const QString text = box->currentText();
    // On an empty box addItem makes the new entry current and would replace the typed text, so the
    // index is cleared and the text put back.
    box->addItem(entry);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void removeFirstEntry(QComboBox* box) {
    const QString text = box->currentText();
    // Removing the current entry would change the box text, so the text is kept and restored in
    // the same way.
    box->removeItem(0);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void setUpperCase(QComboBox* box) {
    // An unchanged text is not set again, so the line edit's cursor and selection stay where they
    // were.
    const QString upper = upperSameLength(box->currentText());
    if (upper != box->currentText()) box->setEditText(upper);
}

QComboBox* makeLocatorBox(QWidget* parent, const char* name, const char* tip) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // Enter adds nothing and nothing is completed from the list. Entries come only from
    // addListEntry, and duplicates are allowed so the list can hold what the histories give it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(true);
    box->setCompleter(nullptr);
    box->setToolTip(tip);
    box->setMinimumContentsLength(7);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setEditText("");
    return box;
}

}  // namespace

Form4::Form4(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx) {
    // Registered before buildControls reads ":/map/worldmap.png" from the resources into Picture3.
    initMapResources();
    setObjectName("Form4");
    // Closing deletes the window. closeEvent runs first and writes locator.ini.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kMapWindowCaption);
    buildControls();
    // Activation is handled once the event that caused it has been handled to its
    // end (for example "Open..." after its map selector closed).
    new ActivationWatcher(this, [this] { QTimer::singleShot(0, this, [this] { Form_Activate(); }); });
    // Runs after buildControls, because it checks the map options and sets the box texts of
    // controls made there.
    Form_Load();
}

void Form4::buildControls() {
    // A slightly smaller type keeps every control in one band above the map.
    QFont small = font();
    // A font given in pixels reports no point size (-1) and is left as it is. Example: 9 points
    // becomes 8.
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 8 / 9);
    setFont(small);
    auto label = [this](const char* name, const char* caption) {
        return named(new QLabel(QString::fromUtf8(caption), this), name);
    };
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = named(new QPushButton(caption, this), name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        // As wide as the caption needs: the band must fit beside a map of 794 pixels.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The caption's width plus 16 pixels, so the buttons take no more room than their text
        // needs.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        return b;
    };
    auto group = [this](const char* name, const char* caption) {
        return named(new QGroupBox(caption, this), name);
    };

    Label5 = label("Label5", "Locator");
    Label6 = label("Label6", "Home: ");
    Combo1 = makeLocatorBox(this, "Combo1",
                            "Your home locator (or locator that you want to compare to target)");
    Label7 = label("Label7", "Target: ");
    Combo2 = makeLocatorBox(this, "Combo2", "The target locator");
    // The locator boxes are named by their labels (the frame is no name for them).
    Label6->setBuddy(Combo1);
    Label7->setBuddy(Combo2);
    Combo1->setAccessibleName("Home");
    Combo2->setAccessibleName("Target");
    Command8 = button("Command8", "&Calculate", "Calculate distance and direction");
    Command3 = button("Command3", "Set &Default", "Make current Home locator and map as default");

    Frame1 = group("Frame1", "Results");
    // The opening labels come from shownCaptions, so they match what Copy gives before any
    // calculation.
    const ResultCaptions nothingYet = shownCaptions(std::nullopt);
    Label12 = label("Label12", "Distance:");
    Label14 = label("Label14", nothingYet.kilometres.c_str());
    Label17 = label("Label17", nothingYet.miles.c_str());
    Label13 = label("Label13", "Azimuth:");
    Label15 = label("Label15", nothingYet.azimuth.c_str());
    Label8 = label("Label8", "Longitude:");
    Label10 = label("Label10", nothingYet.longitude.c_str());
    Label9 = label("Label9", "Latitude:");
    Label11 = label("Label11", nothingYet.latitude.c_str());
    Label18 = label("Label18", "");
    markValueLabel(Label14, "Distance");
    markValueLabel(Label17, "Distance");
    markValueLabel(Label15, "Azimuth");
    markValueLabel(Label10, "Target longitude");
    markValueLabel(Label11, "Target latitude");
    markValueLabel(Label18, "Target country");

    Command1 = button("Command1", "Cop&y", "Copy output to clipboard");
    Command4 = button("Command4", "&Help", "A little Help");
    Command2 = button("Command2", "C&lose", "Exit Locator");

    Frame2 = group("Frame2", "Mouse Pos Locator");
    Label16 = label("Label16", "Locator:");
    ToonMaiden = label("ToonMaiden", " ");
    Label3 = label("Label3", "Longitude:");
    Label1 = label("Label1", "0");
    Label4 = label("Label4", "Latitude:");
    Label2 = label("Label2", "0");
    markValueLabel(ToonMaiden, "Pointer locator");
    markValueLabel(Label1, "Pointer longitude");
    markValueLabel(Label2, "Pointer latitude");

    Frame3 = group("Frame3", "Map");
    Option1 = named(new QRadioButton("&World", Frame3), "Option1");
    Option1->setToolTip("Default World Map");
    Option1->setChecked(true);
    Option2 = named(new QRadioButton("&User", Frame3), "Option2");
    Option2->setToolTip("User Map");
    Command5 = button("Command5", "&Open...", "Select User Maps");
    // "Open..." stays disabled until the user map is chosen, which Option2_Click enables.
    Command5->setEnabled(false);
    Command6 = button("Command6", "cl&ear", "Clear Screen");
    Command7 = button("Command7", "copy &map", "Copy the current map to the clipboard");

    Picture1 = named(new MapSurface(this), "Picture1");
    Picture1->setAccessibleName("Map picture");
    Picture1->setAccessibleDescription(
        "Arrow keys move the pointer; Shift+F10 or the Menu key open the map's menu");
    Picture3 = named(new QLabel(this), "Picture3");
    Picture3->setAccessibleName("World map");
    // The world map is held in this hidden label and read back by worldMap(). Without the resource
    // the image is null, and the world choice then clears the surface.
    Picture3->setPixmap(QPixmap::fromImage(QImage(":/map/worldmap.png")));
    Picture3->hide();
    Picture2 = named(new QLabel(this), "Picture2");
    Picture2->setPixmap(mapWindowPicture());
    Picture2->setAccessibleName("Globe");

    menuoptions = named(new QMenu("Options", this), "menuoptions");
    // Index i of each caption is the index menuopties_Click switches on. "-" becomes a separator,
    // which is still named, connected and stored in menuopties.
    const char* captions[9] = {"Copy mousepointer coordinates to clipboard",
                               "Copy map to clipboard",
                               "-",
                               "Paste current locator into Home",
                               "Paste current locator into Target",
                               "-",
                               "Clear screen",
                               "-",
                               "Exit menu"};
    for (int i = 0; i < 9; ++i) {
        const bool separator = QString(captions[i]) == "-";
        QAction* action = separator ? menuoptions->addSeparator() : menuoptions->addAction(captions[i]);
        named(action, QString("menuopties%1").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { menuopties_Click(i); });
        menuopties[i] = action;
    }

    // Layout: the controls in one band, the map below it across the window.
    auto* locatorGrid = new QGridLayout;
    locatorGrid->setVerticalSpacing(2);
    locatorGrid->addWidget(Label5, 0, 1);
    locatorGrid->addWidget(Label6, 1, 0);
    locatorGrid->addWidget(Combo1, 1, 1);
    locatorGrid->addWidget(Label7, 2, 0);
    locatorGrid->addWidget(Combo2, 2, 1);
    auto* locatorButtons = new QHBoxLayout;
    locatorButtons->addWidget(Command8);
    locatorButtons->addWidget(Command3);
    locatorGrid->addLayout(locatorButtons, 3, 0, 1, 2);

    auto* resultsGrid = new QGridLayout(Frame1);
    resultsGrid->setContentsMargins(4, 2, 4, 3);
    resultsGrid->setVerticalSpacing(1);
    resultsGrid->addWidget(Label12, 0, 0);
    resultsGrid->addWidget(Label14, 0, 1);
    resultsGrid->addWidget(Label17, 1, 1);
    resultsGrid->addWidget(Label13, 2, 0);
    resultsGrid->addWidget(Label15, 2, 1);
    resultsGrid->addWidget(Label8, 0, 2);
    resultsGrid->addWidget(Label10, 0, 3);
    resultsGrid->addWidget(Label9, 1, 2);
    resultsGrid->addWidget(Label11, 1, 3);
    resultsGrid->addWidget(Label18, 2, 2, 1, 2);
    // Room for the widest results, so the band does not jump while in use.
    const QFontMetrics metrics(font());
    // The sample texts set the widest result each column is given room for.
    resultsGrid->setColumnMinimumWidth(1, metrics.horizontalAdvance(" 10408 Miles"));
    resultsGrid->setColumnMinimumWidth(3, metrics.horizontalAdvance(QString::fromUtf8(" -151.2083° E")));

    auto* pointerGrid = new QGridLayout(Frame2);
    pointerGrid->setContentsMargins(4, 2, 4, 3);
    pointerGrid->setVerticalSpacing(1);
    pointerGrid->addWidget(Label16, 0, 0);
    pointerGrid->addWidget(ToonMaiden, 0, 1);
    pointerGrid->addWidget(Label3, 1, 0);
    pointerGrid->addWidget(Label1, 1, 1);
    pointerGrid->addWidget(Label4, 2, 0);
    pointerGrid->addWidget(Label2, 2, 1);
    pointerGrid->setColumnMinimumWidth(1, metrics.horizontalAdvance("-179.9999W"));

    auto* mapChoice = new QVBoxLayout(Frame3);
    mapChoice->setContentsMargins(4, 2, 4, 3);
    mapChoice->setSpacing(1);
    mapChoice->addWidget(Option1);
    mapChoice->addWidget(Option2);
    mapChoice->addWidget(Command5);

    auto* commands = new QGridLayout;
    commands->setSpacing(2);
    commands->addWidget(Command1, 0, 0);
    commands->addWidget(Command4, 1, 0);
    commands->addWidget(Command2, 2, 0);
    commands->addWidget(Command6, 0, 1);
    commands->addWidget(Command7, 1, 1);
    commands->addWidget(Picture2, 2, 1, Qt::AlignCenter);
    buildDxControls(resultsGrid, commands);

    auto* band = new QHBoxLayout;
    band->setSpacing(3);
    band->setContentsMargins(3, 0, 0, 0);
    band->addLayout(locatorGrid);
    band->addWidget(Frame1);
    band->addWidget(Frame2);
    band->addWidget(Frame3);
    band->addLayout(commands);
    band->addStretch(1);

    mapArea = named(new QScrollArea(this), "mapArea");
    mapArea->setFrameShape(QFrame::NoFrame);
    // The map itself takes the focus, not the area around it.
    mapArea->setFocusPolicy(Qt::NoFocus);
    // The map grows and shrinks with the window; below its smallest size it scrolls.
    mapArea->setWidgetResizable(true);
    mapArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapArea->setWidget(Picture1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 2, 0, 0);
    outer->setSpacing(2);
    outer->addLayout(band);
    outer->addWidget(mapArea, 1);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Picture1, &MapSurface::pointerMoved, this, &Form4::Picture1_MouseMove);
    connect(Picture1, &MapSurface::buttonPressed, this, &Form4::Picture1_MouseDown);
    connect(Picture1, &MapSurface::menuRequested, this, [this](float x, float y, QPoint at) {
        Picture1_MouseDown(Qt::RightButton, x, y, at);
    });
    // The turn buttons stand beside the results; Tab passes them while they are hidden.
    chainTabOrder({Combo1, Combo2, Command8, Command3, turnButtons->shortPathButton, turnButtons->longPathButton,
                   Option1, Option2, Command5, Command1, Command4, Command2, Command6, Command7, beamMapButton,
                   rotatorButton, Picture1});
    // The boxes have the focus (their line edits delegate to them), so keys and
    // focus changes reach the boxes themselves.
    Combo1->installEventFilter(this);
    // Both boxes are watched by eventFilter for Enter and for the focus leaving.
    Combo2->installEventFilter(this);
}

std::string Form4::programFile(const QString& name) const {
    // Every file name goes through programFiles' readPath, so the working folder is never relied
    // on.
    return programFiles(ctx_.services).readPath(systemPath(name));
}

QImage Form4::worldMap() const { return Picture3->pixmap().toImage(); }

// --- opening and activation -----------------------------------------------------------

void Form4::Form_Load() {
    // A frame and marker radius are in place before locator.ini is read, whatever map the file
    // chooses.
    mapFrame = worldFrame();
    MarkerRadius = kInitialMarkerRadius;
    // Every file is named through the file layer: the working folder stays the caller's.
    const LoadedLocatorIni ini = loadLocatorIni(programFile("locator.ini"));
    const LocatorSettings& settings = ini.settings;
    locatorIniFormat_ = ini.format;
    // A file that is there but cannot be read is not replaced by the defaults at closing.
    keepLocatorIni_ = ini.failure && ini.failure.code != kFileNotFound;
    const QString home = fromUtf8(settings.home);
    MapChoice = settings.mapChoice;
    ctx_.values.MapFile = fromUtf8(settings.mapFile);

    switch (openingMap(MapChoice, toStdUtf8(ctx_.values.MapFile))) {
        // Option1 is checked from buildControls, so checking Option2 fires toggled and
        // Option2_Click loads the user map.
        case OpeningMap::User: Option2->setChecked(true); break;  // runs the user choice
        case OpeningMap::None:
            // No map is loaded; the pointer read-out still needs a frame.
            applyFrame(worldFrame());
            break;
        case OpeningMap::World:
            // Option1 is usually already checked, so toggled does not fire; Option1_Click is
            // called directly to load the world map.
            Option1->setChecked(true);
            Option1_Click();
            break;
    }

    // A home of 4 or more characters becomes the first list entry, before the histories.
    // openingHistory counts it as listed.
    if (charLength(home) >= 4) {
        DefaultHome = upperSameLength(home);
        Combo1->setEditText(home);
        addListEntry(Combo1, home);
        CalcHomePos();
    } else {
        Combo1->setEditText("");
    }

    // The histories are refilled after the default home is listed, so their removal rule counts
    // it.
    refillHistory(Combo1, ctx_.values.HomeHistory);
    refillHistory(Combo2, ctx_.values.TargetHistory);
}

void Form4::Form_Activate() {
    // More than 3 characters in the home box sends the focus to the target and marks the home
    // again on every activation. Otherwise the home box gets the focus.
    if (charLength(Combo1->currentText()) > 3) {
        Combo2->setFocus();
        CalcHomePos();
    } else {
        Combo1->setFocus();
    }
}

// --- map choice -------------------------------------------------------------------------

void Form4::applyFrame(const MapFrame& frame) {
    mapFrame = frame;
    // MarkerRadius follows each frame, so markers drawn later match the map shown.
    MarkerRadius = markerRadiusOf(frame);
    Picture1->setFrame(frame);
    updateGreyLine();
}

void Form4::fitWindowToSurface(bool heightRuleToo) {
    // A reported logical density of 0 is treated as 96 dots per inch.
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // The picture's own size: the surface itself follows the window.
    const double surfaceWidthTwips = Picture1->sizeHint().width() * kTwipsPerInch / dpiX;
    const double surfaceHeightTwips = Picture1->sizeHint().height() * kTwipsPerInch / dpiY;
    QSize outer = frameGeometry().size();
    bool change = false;
    if (surfaceWidthTwips > 11800) {
        outer.setWidth(qRound((surfaceWidthTwips + 100) * dpiX / kTwipsPerInch));
        // Whenever the width rule applies, the height becomes the surface's height plus 1840
        // twips, about 123 pixels at 96 dpi.
        outer.setHeight(qRound((surfaceHeightTwips + 1840) * dpiY / kTwipsPerInch));
        change = true;
    }
    // Only UserMaps asks for the height rule: a surface over 6000 twips (400 pixels at 96 dpi)
    // sets the height even when the width rule did not apply.
    if (heightRuleToo && surfaceHeightTwips > 6000) {
        outer.setHeight(qRound((surfaceHeightTwips + 1840) * dpiY / kTwipsPerInch));
        change = true;
    }
    // With neither rule applying, the window keeps its size.
    if (change) resizeWithinScreen(this, outer);
}

void Form4::Option1_Click() {
    Command5->setEnabled(false);
    const QImage world = worldMap();
    // A missing world map leaves an empty surface, but the world frame is still applied below.
    if (world.isNull()) Picture1->clearPicture();
    else Picture1->setPicture(world);
    applyFrame(worldFrame());
    fitWindowToSurface(false);
}

void Form4::Option2_Click() {
    Command5->setEnabled(true);
    UserMaps();
}

Failure Form4::UserMaps() {
    const QString mapFile = ctx_.values.MapFile;
    // An empty map name clears the surface. A picture that fails to load leaves the previous
    // picture shown.
    if (mapFile.isEmpty()) {
        Picture1->clearPicture();
    } else if (auto picture = loadPicture(programFile(mapFile))) {
        Picture1->setPicture(*picture);
    }
    // The coordinate file is read even when no picture was loaded. Only its failure is returned,
    // so a missing picture is not reported.
    const QString iniName = fromUtf8(coordinateFileName(toStdUtf8(mapFile)));
    const LoadedCoordinateFile ini = loadCoordinateFile(programFile(iniName));
    const CoordinateFile& coordinates = ini.values;
    applyFrame(frameOf(coordinates));
    fitWindowToSurface(true);
    // Without a title in the coordinate file, the window keeps whatever title it had.
    if (!coordinates.title.empty()) setWindowTitle(fromUtf8(userMapCaption(coordinates.title)));
    return ini.failure;
}

void Form4::Command5_Click() {
    const std::optional<QString> choice = Form5::chooseMap(ctx_, this);
    if (!choice) return;  // cancelled: the map stays
    // The chosen name replaces MapFile even when loadsChosenMap then decides not to load it, so
    // closing saves the new name.
    const QString previous = std::exchange(ctx_.values.MapFile, *choice);
    const QString& chosen = *choice;
    if (!loadsChosenMap(toStdUtf8(previous), toStdUtf8(chosen))) return;
    // 53: no such file; 75: there, but it cannot be opened; 7: too large to be one.
    const Failure failure = UserMaps();
    if (!failure) return;
    // Only a failure of the coordinate file is told. The picture and frame are applied before the
    // message appears.
    ctx_.services.messageBox(this, fromUtf8(missingCoordinateFileText(toStdUtf8(chosen))),
                             MsgIcon::Exclamation, fromUtf8(missingCoordinateFileTitle(failure.code)),
                             MsgButtons::Ok);
}

// --- locator boxes ----------------------------------------------------------------------

bool Form4::eventFilter(QObject* watched, QEvent* event) {
    const bool home = watched == Combo1;
    const bool target = watched == Combo2;
    if (home || target) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter in either box runs that box's key handler and is consumed.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (home) Combo1_KeyPress();
                else Combo2_KeyPress();
                // A combo box does nothing with Enter itself.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move of the focus inside the window counts, not opening the
            // list, a message box or another window.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab or a click elsewhere in the window upper-cases the box left, while opening its
            // list, a message box or another window does not.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                setUpperCase(home ? Combo1 : Combo2);
        }
    }
    // All other events, and those of other objects, go on as usual.
    return QWidget::eventFilter(watched, event);
}

void Form4::Combo1_KeyPress() {
    // Enter in the home box calculates only when the target holds more than 2 characters (blanks
    // included); otherwise it moves the focus to the target.
    if (charLength(Combo2->currentText()) > 2) {
        setUpperCase(Combo2);
        Command8_Click();
    } else {
        Combo2->setFocus();
    }
}

void Form4::Combo2_KeyPress() {
    // The target is upper-cased before calculating, so its history entry and the clipboard see the
    // upper-case text.
    setUpperCase(Combo2);
    Command8_Click();
}

// --- settings, closing and window commands ------------------------------------------------

void Form4::writeLocatorIni(const QString& home) {
    // The map choice is saved from the option checked at this moment: 1 for the user map, 0 for
    // the world map.
    MapChoice = Option2->isChecked() ? 1 : 0;
    const std::string text = locatorIniText(toStdUtf8(home), toStdUtf8(Combo2->currentText()), MapChoice,
                                            toStdUtf8(ctx_.values.MapFile));
    const WriteTarget target = programFiles(ctx_.services).prepareWrite("locator.ini", false);
    // Written back in the line ends and encoding it was read in.
    const Failure failure =
        target.failure ? target.failure : saveLocatorIni(target.path, text, locatorIniFormat_);
    if (!failure) {
        // After any successful write, closing writes again, even if the file could not be read at
        // opening.
        keepLocatorIni_ = false;
        return;
    }
    ctx_.services.messageBox(this, fromUtf8(kDefaultsNotSavedText) + failureText(target.path, failure),
                             MsgIcon::Exclamation, errorTitle("Error nr:", failure.code),
                             MsgButtons::Ok);
}

void Form4::closeEvent(QCloseEvent* event) {
    // Closing saves DefaultHome, not the home box's current text, together with the current target
    // and map.
    if (!keepLocatorIni_) writeLocatorIni(upperSameLength(DefaultHome));
    event->accept();
}

void Form4::Command3_Click() {
    // Set Default saves the home box's text, upper-cased, and makes it the home that closing
    // saves.
    const QString home = upperSameLength(Combo1->currentText());
    writeLocatorIni(home);
    DefaultHome = home;
    CalcHomePos();
}

void Form4::Command1_Click() {
    const std::string text =
        resultsClipboardText(toStdUtf8(Combo1->currentText()), toStdUtf8(Combo2->currentText()), shown_);
    // The clipboard is emptied first, so only the text remains on it.
    ctx_.services.clearClipboard();
    ctx_.services.setClipboardText(fromUtf8(text));
}

void Form4::Command4_Click() {
    ctx_.services.messageBox(this, fromUtf8(mapHelpText()), MsgIcon::Information, "Help",
                             MsgButtons::Ok);
}

void Form4::Command6_Click() {
    // Clearing reloads the picture over the drawings. For a user map this happens only when
    // namesUserMap accepts the name, and a failed load leaves the drawings in place.
    if (Option1->isChecked()) {
        const QImage world = worldMap();
        if (!world.isNull()) Picture1->setPicture(world);
    } else if (namesUserMap(toStdUtf8(ctx_.values.MapFile))) {
        if (auto picture = loadPicture(programFile(ctx_.values.MapFile))) Picture1->setPicture(*picture);
    }
}

void Form4::Command7_Click() {
    Picture1->keepImageAsPicture();
    ctx_.services.setClipboardImage(Picture1->visibleImage());
    ctx_.services.messageBox(this, kMapCopiedText, MsgIcon::None, "copy", MsgButtons::Ok);
}

// --- calculate --------------------------------------------------------------------------------

void Form4::showMessage(const char* text, const char* title) {
    ctx_.services.messageBox(this, QString::fromUtf8(text), MsgIcon::Exclamation,
                             QString::fromUtf8(title), MsgButtons::Ok);
}

void Form4::refillHistory(QComboBox* box, std::array<QString, 22>& history) {
    std::vector<std::string> texts;
    for (const QString& entry : history) texts.push_back(toStdUtf8(entry));
    // The box's present count, including the default home, decides whether the first entry goes.
    const OpeningHistory opening = openingHistory(size_t(box->count()), texts);
    for (const std::string& text : opening.added) addListEntry(box, fromUtf8(text));
    if (!opening.removeFirst) return;
    // With the first entry removed, slot 1 is emptied in the shared history.
    history[1] = "";
    removeFirstEntry(box);
}

void Form4::recordHistory(QComboBox* box, std::array<QString, 22>& history) {
    std::vector<std::string> entries;
    for (int i = 0; i < box->count(); ++i) entries.push_back(toStdUtf8(box->itemText(i)));
    const HistoryStep step = historyStep(toStdUtf8(box->currentText()), entries);
    if (!step.add) return;
    const QString text = fromUtf8(step.text);
    addListEntry(box, text);
    // The bounds check keeps the slot within the 22-entry array. Example: with 5 entries the text
    // goes into history[6].
    if (step.slot >= 0 && step.slot < kHistorySlots) history[size_t(step.slot)] = text;
    if (step.removeFirst) removeFirstEntry(box);
}

void Form4::Command8_Click() {
    // The turn buttons lose any earlier heading before the checks, whatever the outcome below.
    turnButtons->setHeading(std::nullopt);
    const std::string home = toStdUtf8(Combo1->currentText());
    const std::string target = toStdUtf8(Combo2->currentText());
    const FileLocations files = programFiles(ctx_.services);
    // The call-sign lookup runs only if decideCalculation needs it, and uses the files and the
    // target text captured by reference.
    const CalculateDecision decision = decideCalculation(home, target, [&] {
        const CallAnswer call = answerCall(files, target, {}, 0, false);
        return CallPosition{call.locator, call.entityName};
    });
    switch (decision.check) {
        case CalcCheck::InvalidHomeLength:
            showMessage(kInvalidLengthText, kInvalidHomeTitle);
            Combo1->setFocus();
            return;
        case CalcCheck::InvalidTargetLength:
            showMessage(kInvalidLengthText, kInvalidTargetTitle);
            Combo2->setFocus();
            return;
        case CalcCheck::NoHome:
            showMessage(kNoHomeText, kNoLocatorTitle);
            Combo1->setFocus();
            return;
        case CalcCheck::Passed: break;
    }
    // The home is recorded as soon as the first checks pass, even when the target then turns out
    // empty.
    recordHistory(Combo1, ctx_.values.HomeHistory);
    if (decision.noTarget) {
        showMessage(kNoTargetText, kNoLocatorTitle);
        Combo2->setFocus();
        return;
    }
    recordHistory(Combo2, ctx_.values.TargetHistory);
    // The home marker is redrawn before the path, so it matches the box's current text.
    CalcHomePos();

    results = decision.path;
    // The country label is set before the path is tested, so a failed calculation or a locator
    // target empties it.
    Label18->setText(fromUtf8(decision.countryName));
    if (!results) {
        showMessage(kInvalidLocatorText, "");
        return;
    }
    // sameTexts compares the texts as typed, case-sensitive, as resultCaptions expects.
    shown_ = ShownResults{*results, home == target};
    const ResultCaptions captions = shownCaptions(shown_);
    Label10->setText(fromUtf8(captions.longitude));
    Label11->setText(fromUtf8(captions.latitude));
    Label14->setText(fromUtf8(captions.kilometres));
    Label17->setText(fromUtf8(captions.miles));
    Label15->setText(fromUtf8(captions.azimuth));

    const GeoPoint t = results->target;
    const MapPoint targetPoint = mapPointOf(t.latitude, t.longitude);
    const MapPoint homePoint = mapPointOf(HomeLat, HomeLon);
    // The line is drawn first, then the paths of buildDxControls' controls, then the home point
    // and the target's circle and point on top.
    Picture1->drawLine(homePoint, targetPoint, kLineColour);
    drawDxPaths(GeoPoint{HomeLon, HomeLat}, t);
    Picture1->drawPoint(homePoint, *paletteQColor(15));
    Picture1->drawCircle(targetPoint, MarkerRadius, *paletteQColor(4));
    Picture1->drawPoint(targetPoint, *paletteQColor(14));
    showLongPath(home, decision.longPathTarget);

    // The whole target text is selected and focused, so the next target can be typed over it.
    Combo2->lineEdit()->setSelection(0, Combo2->currentText().size());
    Combo2->setFocus();
}

void Form4::CalcHomePos() {
    // Too short a text or a locator that does not decode leaves HomeLat, HomeLon and the map
    // unchanged.
    if (charLength(Combo1->currentText()) < 4) return;
    const auto home = homePosition(toStdUtf8(upperSameLength(Combo1->currentText())));
    if (!home) return;
    HomeLon = home->longitude;
    HomeLat = home->latitude;
    const MapPoint at = mapPointOf(HomeLat, HomeLon);
    Picture1->drawCircle(at, MarkerRadius, *paletteQColor(1));
    Picture1->drawPoint(at, *paletteQColor(15));
}

// --- pointer and pop-up menu ---------------------------------------------------------------

void Form4::Picture1_MouseMove(float x, float y) {
    // The numbers use the locale's decimal point.
    const PointerTexts texts = pointerTexts(x, y, toStdUtf8(QLocale().decimalPoint()));
    Label1->setText(fromUtf8(texts.longitude));
    Label2->setText(fromUtf8(texts.latitude));
    ToonMaiden->setText(fromUtf8(texts.locator));
}

void Form4::Picture1_MouseDown(Qt::MouseButton button, float x, float y, QPoint globalPosition) {
    // Only the right button opens the menu. The click position is kept for item 0's circle.
    if (button != Qt::RightButton) return;
    ClickX = x;
    ClickY = y;
    // The paste items name the locator under the pointer when the menu opens.
    const PasteCaptions captions = pasteCaptions(toStdUtf8(ToonMaiden->text()));
    menuopties[3]->setText(fromUtf8(captions.home));
    menuopties[4]->setText(fromUtf8(captions.target));
    menuoptions->popup(globalPosition);
}

void Form4::menuopties_Click(int index) {
    switch (index) {
        case 0: {
            // The circle marks the clicked point; the texts come from the pointer labels as they
            // stand.
            Picture1->drawCircle(MapPoint{ClickX, ClickY}, MarkerRadius, kLineColour);
            const std::string text = coordinateClipboardText(
                toStdUtf8(Label1->text()), toStdUtf8(Label2->text()), toStdUtf8(ToonMaiden->text()));
            ctx_.services.setClipboardText(fromUtf8(text));
            ctx_.services.messageBox(this, kCoordinatesCopiedText, MsgIcon::None, "Copy",
                                     MsgButtons::Ok);
            break;
        }
        case 1: Command7_Click(); break;
        // Pasting only sets the box text; nothing is calculated until Calculate or Enter.
        case 3: Combo1->setEditText(ToonMaiden->text()); break;
        case 4: Combo2->setEditText(ToonMaiden->text()); break;
        case 6: Command6_Click(); break;
        default: break;  // separators and "Exit menu"
    }
}

}  // namespace tarvelo
