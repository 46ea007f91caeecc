/*
 * Shows the beam map in a window: a canvas widget paints the rendered picture with the antenna
 * line over it and reports resizes, pointer moves and left double-clicks as signals. The window
 * loads the country outlines once at construction, and each resize, new centre or new target list
 * renders the whole picture again at the canvas's smaller side. Pointer moves become a bearing,
 * distance and locator read-out, while double-clicks and the Turn button send a heading to the
 * rotator link, whose signals update the antenna line and the text beside it. The link is kept
 * live only while the window is shown and the rotator is switched on. Copy and save use the
 * picture as last rendered, and a successful save remembers its folder.
 */
#include "beammap/BeamMapWindow.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

#include "common/Degrees.h"
#include "common/Files.h"
#include "common/QtFiles.h"
#include "common/QtText.h"
#include "common/ValueLabel.h"
#include "common/Widgets.h"
#include "rotator/RotatorDialog.h"
#include "rotator/RotatorLink.h"
#include "rotator/RotatorRange.h"
#include "rotator/TurnButtons.h"

namespace tarvelo {

namespace {

// Where the folder of the last save is remembered between runs.
const QString kStoreSection = QStringLiteral("Tarvelo beam map");
const QString kSaveFolderKey = QStringLiteral("SaveFolder");

// The shipped outlines are about 220 kB; a file far beyond that is not theirs.
constexpr std::size_t kMaxOutlinesFile = 32 * 1024 * 1024;

// The outlines, or why there are none.
QString loadOutlines(const std::string& path, BeamMapPicture& map) {
    const FileBytes file = readFileBytes(path, kMaxOutlinesFile);
    if (file.failure) return fromUtf8(file.failure.reason);
    // fromRawData wraps the bytes without copying them, so file must outlive the parse, which it
    // does because readCountries returns before this function does.
    CountryFile countries =
        readCountries(QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size())));
    // On an error the map is left as it was, which right after construction means no outlines at
    // all.
    if (!countries.error.isEmpty()) return countries.error;
    map.setCountries(std::move(countries.countries));
    // An empty text means success; the constructor tests exactly this to choose the credit line.
    return {};
}

// The antenna line: a strong green, apart from the targets' magenta and the blue rings.
const QColor kAntennaColour(0, 140, 60);

// Writes the picture as PNG in one piece: the old file stays until the new one is complete.
Failure savePng(const std::string& path, const QImage& image) {
    // The whole PNG is encoded into memory first, so an encoding failure never touches the file on
    // disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {kOutOfMemory, "The picture could not be encoded"};
    return saveFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

BeamMapCanvas::BeamMapCanvas(QWidget* parent) : QWidget(parent) {
    // Tracking makes mouseMoveEvent fire without a button held, so the read-out follows the bare
    // pointer.
    setMouseTracking(true);
    setMinimumSize(320, 320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BeamMapCanvas::setImage(const QImage& image) {
    image_ = image;
    update();
}

void BeamMapCanvas::setAntenna(std::optional<double> heading) {
    // Two empty optionals compare equal, so clearing an already cleared antenna causes no repaint
    // either.
    if (heading == antenna_) return;
    antenna_ = heading;
    update();
}

void BeamMapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is square at the smaller side and drawn at the top left, so the white fill
    // covers the strip the picture leaves on the longer side.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
    if (!antenna_ || image_.isNull()) return;
    // A bearing is a straight line from the centre on this projection.
    const double a = *antenna_ * kDegree;
    const double r = AzimuthalProjection::outerRadiusKm();
    const QPointF centre = BeamMapPicture::pixelOf(PlanePoint{0, 0}, image_.width());
    // Bearings run from the plane's +y axis towards +x: heading 90 gives the plane point (r, 0),
    // heading 0 gives (0, r).
    const QPointF edge = BeamMapPicture::pixelOf(PlanePoint{r * std::sin(a), r * std::cos(a)}, image_.width());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAntennaColour, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, edge);
    painter.setBrush(kAntennaColour);
    // The brush set here fills the dot that marks where the antenna line meets the map's edge.
    painter.drawEllipse(edge, 5, 5);
}

// The window answers this signal by rendering again at the new size.
void BeamMapCanvas::resizeEvent(QResizeEvent*) { emit resized(); }

void BeamMapCanvas::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

void BeamMapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only left double-clicks are passed on; the window turns them into a turn of the antenna.
    if (event->button() == Qt::LeftButton) emit doubleClicked(event->position());
}

BeamMapWindow::BeamMapWindow(Services& services, const std::string& outlinesFile, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    setObjectName("BeamMap");
    setWindowTitle("Beam map");
    canvas = named(new BeamMapCanvas(this), "beamMapCanvas");
    readout = named(new QLabel(" ", this), "beamMapReadout");
    canvas->setAccessibleName("Beam map picture");
    markValueLabel(readout, "Beam map pointer");
    readout->setToolTip("Bearing and distance from home, and the locator under the pointer");
    credit = named(new QLabel("Azimuthal equidistant projection. Made with Natural Earth.", this),
                   "beamMapCredit");
    copyButton = named(new QPushButton("&Copy", this), "beamMapCopy");
    copyButton->setToolTip("Copy the beam map to the clipboard");
    saveButton = named(new QPushButton("&Save as PNG...", this), "beamMapSave");
    saveButton->setToolTip("Save the beam map as a PNG picture");
    closeButton = named(new QPushButton("C&lose", this), "beamMapClose");

    rotatorRow = named(new QWidget(this), "beamMapRotatorRow");
    antennaReadout = named(new QLabel(rotatorRow), "beamMapAntenna");
    // The minimum width lets the widest plain reading, three digits and the degree sign, fit on
    // one line.
    antennaReadout->setMinimumWidth(QFontMetrics(font()).horizontalAdvance("Antenna 359\u00B0") + 8);
    // A failure names host, port and cause: it wraps rather than being cut.
    antennaReadout->setWordWrap(true);
    headingBox = named(new QSpinBox(rotatorRow), "beamMapHeading");
    headingBox->setRange(0, 359);
    headingBox->setWrapping(true);
    headingBox->setSuffix(QStringLiteral("\u00B0"));
    headingBox->setAccessibleName("Heading to turn the antenna to");
    headingBox->setToolTip("A heading to turn the antenna to; or double-click the map");
    turnButton = named(new QPushButton("&Turn", rotatorRow), "beamMapTurn");
    stopButton = named(new QPushButton("Sto&p", rotatorRow), "beamMapStop");
    stopButton->setAccessibleName("Stop the antenna");
    stopButton->setToolTip("Stop the rotator where it is");
    rotatorButton = named(new QPushButton("&Rotator...", this), "beamMapRotatorSettings");
    rotatorButton->setToolTip("Rotator settings: on or off, rotctld's host and port, correction");
    rotator = new RotatorLink(services, this);

    auto* antenna = new QHBoxLayout(rotatorRow);
    antenna->setContentsMargins(0, 0, 0, 0);
    antenna->addWidget(antennaReadout, 1);
    auto* headingLabel = new QLabel("Hea&ding:", rotatorRow);
    headingLabel->setBuddy(headingBox);
    antenna->addWidget(headingLabel);
    antenna->addWidget(headingBox);
    antenna->addWidget(turnButton);
    antenna->addWidget(stopButton);
    auto* rotatorLine = new QHBoxLayout;
    rotatorLine->addWidget(rotatorRow, 1);
    rotatorLine->addStretch(0);
    rotatorLine->addWidget(rotatorButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(readout, 1);
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(canvas, 1);
    layout->addWidget(credit);
    layout->addLayout(rotatorLine);
    layout->addLayout(buttons);

    // A failed load leaves the map with the grid only and puts the path and reason in the credit
    // line instead of the usual credit.
    outlinesProblem_ = loadOutlines(outlinesFile, map_);
    if (!outlinesProblem_.isEmpty())
        credit->setText("Country outlines not shown (" + QDir::toNativeSeparators(qtPath(outlinesFile)) +
                        ": " + outlinesProblem_ + ").");

    connect(canvas, &BeamMapCanvas::resized, this, [this] { redraw(); });
    connect(canvas, &BeamMapCanvas::pointerMoved, this, &BeamMapWindow::showReadout);
    connect(copyButton, &QPushButton::clicked, this, &BeamMapWindow::copyMap);
    connect(saveButton, &QPushButton::clicked, this, &BeamMapWindow::saveMap);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    connect(canvas, &BeamMapCanvas::doubleClicked, this, &BeamMapWindow::turnToPixel);
    connect(headingBox, &QSpinBox::valueChanged, this, [this](int heading) {
        turnButton->setAccessibleName("Turn the antenna to " + headingText(heading));
    });
    connect(turnButton, &QPushButton::clicked, this, [this] { turnTo(headingBox->value()); });
    connect(stopButton, &QPushButton::clicked, rotator, &RotatorLink::stop);
    // After the settings dialog the link reads its settings again before the window applies them,
    // so visibility and live state follow the new values.
    connect(rotatorButton, &QPushButton::clicked, this, [this] {
        openRotatorSettings(services_, this, [this] {
            rotator->reloadSettings();
            applyRotatorSettings();
        });
    });
    connect(rotator, &RotatorLink::headingRead, this, &BeamMapWindow::showReading);
    // The requested heading is kept for the arrow in the read-out, and the last known heading is
    // shown again at once so the arrow appears before the next reading arrives.
    connect(rotator, &RotatorLink::turnAccepted, this, [this](double heading, double) {
        turningTo_ = normalizedBearing(heading);
        if (canvas->antenna()) showReading(*canvas->antenna());
    });
    connect(rotator, &RotatorLink::stopped, this, [this] {
        turningTo_.reset();
        if (canvas->antenna()) showReading(*canvas->antenna());
    });
    // A failure clears the antenna line and shows the link's message as both the visible and the
    // spoken text.
    connect(rotator, &RotatorLink::failed, this, [this](const QString& message) {
        turningTo_.reset();
        canvas->setAntenna(std::nullopt);
        showAntenna(message, message);
    });
    // The box already holds 0, so valueChanged does not fire here and the Turn button's accessible
    // name is set by hand on the next line.
    headingBox->setValue(0);
    turnButton->setAccessibleName("Turn the antenna to " + headingText(0));
    // The window is not yet visible at this point, so the link is not made live until showEvent.
    applyRotatorSettings();
    // The picture about square; low enough that the window and its title bar
    // fit a screen 768 pixels high also where the compositor centres the
    // window without its title bar (sway).
    resize(660, 710);
}

void BeamMapWindow::applyRotatorSettings() {
    const bool on = rotator->settings().on;
    rotatorRow->setVisible(on);
    // Switching off clears the antenna line, and the empty texts below blank the read-out.
    if (!on) canvas->setAntenna(std::nullopt);
    showAntenna(on ? QStringLiteral("Antenna: asking the rotator") : QString(),
                on ? QStringLiteral("Antenna heading not known yet") : QString());
    rotator->setLive(on && isVisible());
}

void BeamMapWindow::showAntenna(const QString& text, const QString& spoken) {
    antennaReadout->setText(text);
    antennaReadout->setToolTip(text);
    antennaReadout->setAccessibleName(spoken);
}

void BeamMapWindow::showReading(double heading) {
    canvas->setAntenna(heading);
    const QString now = headingText(heading);
    // A turn counts as done within 1.5 degrees, measured across north: with the sum brought into a
    // full turn, heading 0.5 and target 359.5 give 0.5 - 359.5 + 180 = -179, folded to 181, minus
    // 180 = 1, which ends the turn.
    if (turningTo_ && std::fabs(normalizedBearing(heading - *turningTo_ + 180) - 180) < 1.5) turningTo_.reset();
    if (turningTo_) {
        const QString to = headingText(*turningTo_);
        showAntenna("Antenna " + now + " \u2192 " + to, "Antenna heading " + now + ", turning to " + to);
    } else {
        showAntenna("Antenna " + now, "Antenna heading " + now);
    }
}

void BeamMapWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the window makes the link live again only if the rotator is on, matching the rule in
    // applyRotatorSettings.
    rotator->setLive(rotator->settings().on);
}

void BeamMapWindow::hideEvent(QHideEvent* event) {
    // The link is stopped before the widget hides, so it never stays live behind a hidden window.
    rotator->setLive(false);
    QWidget::hideEvent(event);
}

void BeamMapWindow::turnToPixel(QPointF pixel) {
    const PlanePoint plane = BeamMapPicture::planeOf(pixel, picture().width());
    const BearingDistance polar = AzimuthalProjection::polarOf(plane);
    // Points outside the map circle, such as the picture's corners, and the centre itself, where
    // no bearing exists, turn nothing.
    if (polar.distanceKm > AzimuthalProjection::outerRadiusKm() || polar.distanceKm <= 0) return;
    // Rounding 359.6 gives 360, and the modulo turns it into 0 so the value stays within the box's
    // range of 0 to 359.
    headingBox->setValue(int(std::lround(polar.bearing)) % 360);
    // The rotator gets the unrounded bearing; only the box shows whole degrees.
    turnTo(polar.bearing);
}

void BeamMapWindow::turnTo(double heading) {
    // A double-click still arrives here while the rotator row is hidden, so the setting is checked
    // again.
    if (!rotator->settings().on) return;
    rotator->turnTo(heading);
}

void BeamMapWindow::setCentre(GeoPoint centre, const QString& locator) {
    // The locator is kept for the window title and for the file name that saveMap suggests.
    locator_ = locator;
    setWindowTitle("Beam map - " + locator);
    map_.setCentre(centre, locator);
    redraw();
}

void BeamMapWindow::setTargets(std::vector<BeamTarget> targets) {
    targets_ = std::move(targets);
    redraw();
}

void BeamMapWindow::redraw() {
    // The side is at least 1, so a canvas that has not been laid out yet still gets a render call
    // with a valid size.
    const int side = std::max(1, std::min(canvas->width(), canvas->height()));
    canvas->setImage(map_.render(side, targets_));
}

void BeamMapWindow::showReadout(QPointF pixel) {
    const std::string text =
        pointerReadout(map_.projection(), BeamMapPicture::planeOf(pixel, picture().width()));
    // A single blank rather than an empty text keeps the label's height, as the constructor set it
    // up.
    readout->setText(text.empty() ? QStringLiteral(" ") : QString::fromStdString(text));
}

// The antenna line is painted only on the canvas, so copied and saved pictures never show it.
void BeamMapWindow::copyMap() { services_.setClipboardImage(picture()); }

void BeamMapWindow::saveMap() {
    const QString remembered =
        services_.readUserSetting(makerStore(), kStoreSection, kSaveFolderKey).value_or(QString());
    const QString folder = qtPath(saveStartFolder(
        systemPath(remembered), systemPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
        systemPath(QDir::homePath())));
    const QString path = services_.saveFileName(
        this, "Save beam map", QDir(folder).filePath("beammap-" + locator_ + ".png"), "PNG pictures (*.png)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    const std::string file = systemPath(path);
    if (const Failure failure = savePng(file, picture())) {
        services_.messageBox(this, "The beam map could not be saved.\r" + failureText(file, failure),
                             MsgIcon::Exclamation, errorTitle("Error nr:", failure.code),
                             MsgButtons::Ok);
        return;
    }
    // The folder is remembered only after a successful write, so a failed save never changes where
    // the next dialog starts.
    services_.writeUserSetting(makerStore(), kStoreSection, kSaveFolderKey,
                               QFileInfo(path).absolutePath());
}

}  // namespace tarvelo
