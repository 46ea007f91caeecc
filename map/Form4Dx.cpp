// The map window's DX additions: the great-circle short and long path, the
// long-path caption, the grey line and the beam map. The maths is plain
// (GreatCirclePath, GreyLine, beammap/); this wires it to the window.
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTimer>
#include <chrono>

#include "beammap/BeamMapWindow.h"
#include "common/Pictures.h"
#include "common/QtPlacement.h"
#include "common/QtText.h"
#include "common/ValueLabel.h"
#include "common/Widgets.h"
#include "map/Calculate.h"
#include "map/Form4.h"
#include "map/GreatCirclePath.h"
#include "map/GreyLine.h"
#include "map/MapSurface.h"
#include "rotator/RotatorDialog.h"
#include "rotator/TurnButtons.h"

namespace tarvelo {

namespace {

// A strong magenta: apart from the straight line's near-black, the markers, the
// pastel land and the blue sea of the shipped maps.
const QColor kPathColour(214, 0, 120);
// The night side: a dark blue at half strength, so the map shows through.
const QColor kNightColour(10, 20, 60, 110);
constexpr int kGreyLineMilliseconds = 60 * 1000;

// Where the window's switches are remembered between runs.
const QString kStoreSection = QStringLiteral("Tarvelo map window");

}  // namespace

void Form4::buildDxControls(QGridLayout* results, QGridLayout* commands) {
    // A row of its own under the short-path results; "LP" as radio amateurs
    // write it keeps the first column as narrow as it was.
    LongPathCaption = named(new QLabel("LP:", this), "LongPathCaption");
    LongPathCaption->setToolTip("Long path");
    LongPathText = named(new QLabel(" ", this), "LongPathText");
    LongPathText->setToolTip("Long path: heading and distance the long way round");
    markValueLabel(LongPathText, "Long path");
    results->addWidget(LongPathCaption, 3, 0);
    results->addWidget(LongPathText, 3, 1, 1, 3);

    // An icon beside the decoration: the band keeps its width beside the map.
    beamMapButton = named(new QToolButton(this), "beamMapButton");
    beamMapButton->setText("&Beam map");
    beamMapButton->setAccessibleName("Beam map");
    beamMapButton->setToolTip("Beam map: azimuthal map centred on the home locator");
    beamMapButton->setIcon(QIcon(beamMapButtonPicture(kPathColour)));
    beamMapButton->setIconSize(QSize(22, 22));
    beamMapButton->setAutoRaise(true);
    auto* decorationCell = new QHBoxLayout;
    decorationCell->setSpacing(2);
    decorationCell->addWidget(Picture2);
    decorationCell->addWidget(beamMapButton);
    commands->removeWidget(Picture2);
    commands->addLayout(decorationCell, 2, 1, Qt::AlignCenter);
    connect(beamMapButton, &QToolButton::clicked, this, &Form4::openBeamMap);

    // Beside the azimuth and the long path; they show while the rotator is on.
    turnButtons = new TurnButtons(ctx_.services, this, Qt::Vertical);
    results->addWidget(turnButtons, 2, 4, 2, 1, Qt::AlignBottom);
    rotatorButton = named(new QToolButton(this), "rotatorButton");
    rotatorButton->setText("&Rotator...");
    rotatorButton->setToolTip("Rotator settings: on or off, rotctld's host and port, correction");
    commands->addWidget(rotatorButton, 3, 0, 1, 2);
    connect(rotatorButton, &QToolButton::clicked, this, &Form4::openRotatorDialog);

    // Checkable entries above "Exit menu", remembered in the per-user store.
    QAction* exitEntry = menuopties[8];
    const QHash<QString, QString> stored = ctx_.services.readUserSettings(makerStore(), kStoreSection);
    const auto entry = [&](const char* name, const char* caption, const char* key, bool byDefault) {
        auto* action = named(new QAction(caption, menuoptions), name);
        action->setCheckable(true);
        const auto value = stored.constFind(QString::fromLatin1(key));
        action->setChecked(value != stored.constEnd() ? *value == "1" : byDefault);
        menuoptions->insertAction(exitEntry, action);
        return action;
    };
    greatCircleEntry = entry("greatCircleEntry", "Great-circle path", "GreatCirclePath", true);
    longPathEntry = entry("longPathEntry", "Long path", "LongPath", false);
    greyLineEntry = entry("greyLineEntry", "Grey line", "GreyLine", false);
    beamMapEntry = named(new QAction("Beam map...", menuoptions), "beamMapEntry");
    menuoptions->insertAction(exitEntry, beamMapEntry);
    rotatorEntry = named(new QAction("Rotator settings...", menuoptions), "rotatorEntry");
    menuoptions->insertAction(exitEntry, rotatorEntry);
    menuoptions->insertSeparator(exitEntry);

    connect(greatCircleEntry, &QAction::toggled, this, [this](bool on) {
        rememberEntry(greatCircleEntry, "GreatCirclePath");
        if (on && lastPath_) drawPathCurves(lastPath_->first, lastPath_->second);
    });
    connect(longPathEntry, &QAction::toggled, this, [this](bool on) {
        rememberEntry(longPathEntry, "LongPath");
        if (on && lastPath_) drawPathCurves(lastPath_->first, lastPath_->second);
    });
    connect(greyLineEntry, &QAction::toggled, this, [this] {
        rememberEntry(greyLineEntry, "GreyLine");
        updateGreyLine();
    });
    connect(beamMapEntry, &QAction::triggered, this, &Form4::openBeamMap);
    connect(rotatorEntry, &QAction::triggered, this, &Form4::openRotatorDialog);

    greyLineTimer = new QTimer(this);
    greyLineTimer->setInterval(kGreyLineMilliseconds);
    connect(greyLineTimer, &QTimer::timeout, this, &Form4::updateGreyLine);
    connect(Combo1, &QComboBox::editTextChanged, this, [this] {
        if (beamMap) centreBeamMap();
    });
}

void Form4::rememberEntry(QAction* entry, const char* key) {
    ctx_.services.writeUserSetting(makerStore(), kStoreSection, key,
                                   entry->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form4::showLongPath(const std::string& home, const std::string& target) {
    const auto path = PathBetween(home, target);
    LongPathText->setText(path ? fromUtf8(longPathCaption(path->shortPath, home == target)) : " ");
}

void Form4::openRotatorDialog() {
    openRotatorSettings(ctx_.services, this, [this] { turnButtons->refresh(); });
}

void Form4::drawDxPaths(GeoPoint home, GeoPoint target) {
    lastPath_ = std::make_pair(home, target);
    // Equal places have no heading to turn to.
    turnButtons->setHeading(results && results->shortPath.distanceKm > 0
                                ? std::optional<double>(results->shortPath.azimuth)
                                : std::nullopt);
    drawPathCurves(home, target);
    // The beam map marks every target calculated here.
    const QString label = upperSameLength(Combo2->currentText()).trimmed();
    bool known = false;
    for (const BeamTarget& t : sessionTargets) known = known || t.label == label;
    if (!known) sessionTargets.push_back(BeamTarget{label, target});
    if (beamMap) beamMap->setTargets(sessionTargets);
}

void Form4::drawPathCurves(GeoPoint home, GeoPoint target) {
    const double step = pathStepFor(mapFrame, Picture1->image().width());
    if (greatCircleEntry->isChecked()) {
        for (const auto& line : mapPolylines(shortPathPoints(home, target, step), mapFrame))
            Picture1->drawPolyline(line, kPathColour, false);
    }
    if (longPathEntry->isChecked()) {
        for (const auto& line : mapPolylines(longPathPoints(home, target, step), mapFrame))
            Picture1->drawPolyline(line, kPathColour, true);
    }
}

void Form4::updateGreyLine() {
    if (!greyLineEntry || !greyLineEntry->isChecked()) {
        if (greyLineTimer) greyLineTimer->stop();
        Picture1->setShade({}, kNightColour);
        return;
    }
    Picture1->setShade(nightPolygon(solarPosition(greyLineClock()), mapFrame), kNightColour);
    if (!greyLineTimer->isActive()) greyLineTimer->start();
}

void Form4::centreBeamMap() {
    QString locator = upperSameLength(Combo1->currentText()).trimmed();
    auto checked = CheckLocator(CompleteLocator(toStdUtf8(locator)));
    if (!checked) {
        locator = upperSameLength(DefaultHome).trimmed();
        checked = CheckLocator(CompleteLocator(toStdUtf8(locator)));
    }
    // Nothing to centre on: keep the centre the map has.
    if (!checked) return;
    beamMap->setCentre(DecodeLocator(*checked), locator);
}

BeamMapWindow* Form4::beamMapWindow() const { return beamMap.data(); }

void Form4::openBeamMap() {
    if (!beamMap) {
        beamMap = new BeamMapWindow(ctx_.services, programFile("countries-110m.json"), this);
        beamMap->setAttribute(Qt::WA_DeleteOnClose);
        beamMap->setCentre(GeoPoint{}, "0N 0E");
        centreBeamMap();
        beamMap->setTargets(sessionTargets);
        placeBesideWindow(beamMap, this);
    }
    beamMap->show();
    beamMap->raise();
    beamMap->activateWindow();
}

}  // namespace tarvelo
