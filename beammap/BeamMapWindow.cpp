#include "beammap/BeamMapWindow.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/QtFiles.h"
#include "common/QtText.h"
#include "common/Widgets.h"

namespace tarvelo {

namespace {

// The shipped outlines are about 220 kB; a file far beyond that is not theirs.
constexpr std::size_t kMaxOutlinesFile = 32 * 1024 * 1024;

// The outlines, or why there are none.
QString loadOutlines(const std::string& path, BeamMapPicture& map) {
    const FileBytes file = readFileBytes(path, kMaxOutlinesFile);
    if (file.failure) return fromUtf8(file.failure.reason);
    CountryFile countries =
        readCountries(QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size())));
    if (!countries.error.isEmpty()) return countries.error;
    map.setCountries(std::move(countries.countries));
    return {};
}

// Writes the picture as PNG in one piece: the old file stays until the new one is complete.
FileFailure savePng(const std::string& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {kOutOfMemory, "The picture could not be encoded"};
    return saveFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

BeamMapCanvas::BeamMapCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(320, 320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BeamMapCanvas::setImage(const QImage& image) {
    image_ = image;
    update();
}

void BeamMapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}

void BeamMapCanvas::resizeEvent(QResizeEvent*) { emit resized(); }

void BeamMapCanvas::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

BeamMapWindow::BeamMapWindow(Services& services, const std::string& outlinesFile, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    setObjectName("BeamMap");
    setWindowTitle("Beam map");
    canvas = named(new BeamMapCanvas(this), "beamMapCanvas");
    readout = named(new QLabel(" ", this), "beamMapReadout");
    canvas->setAccessibleName("Beam map picture");
    readout->setAccessibleName("Pointer bearing, distance and locator");
    readout->setToolTip("Bearing and distance from home, and the locator under the pointer");
    credit = named(new QLabel("Azimuthal equidistant projection. Made with Natural Earth.", this),
                   "beamMapCredit");
    copyButton = named(new QPushButton("Copy", this), "beamMapCopy");
    copyButton->setToolTip("Copy the beam map to the clipboard");
    saveButton = named(new QPushButton("Save as PNG...", this), "beamMapSave");
    saveButton->setToolTip("Save the beam map as a PNG picture");
    closeButton = named(new QPushButton("Close", this), "beamMapClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(readout, 1);
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(canvas, 1);
    layout->addWidget(credit);
    layout->addLayout(buttons);

    outlinesProblem_ = loadOutlines(outlinesFile, map_);
    if (!outlinesProblem_.isEmpty())
        credit->setText("Country outlines not shown (" + QDir::toNativeSeparators(qtPath(outlinesFile)) +
                        ": " + outlinesProblem_ + ").");

    connect(canvas, &BeamMapCanvas::resized, this, [this] { redraw(); });
    connect(canvas, &BeamMapCanvas::pointerMoved, this, &BeamMapWindow::showReadout);
    connect(copyButton, &QPushButton::clicked, this, &BeamMapWindow::copyMap);
    connect(saveButton, &QPushButton::clicked, this, &BeamMapWindow::saveMap);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    resize(660, 740);
}

void BeamMapWindow::setCentre(GeoPoint centre, const QString& locator) {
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
    const int side = std::max(1, std::min(canvas->width(), canvas->height()));
    canvas->setImage(map_.render(side, targets_));
}

void BeamMapWindow::showReadout(QPointF pixel) {
    const std::string text =
        pointerReadout(map_.projection(), BeamMapPicture::planeOf(pixel, picture().width()));
    readout->setText(text.empty() ? QStringLiteral(" ") : QString::fromStdString(text));
}

void BeamMapWindow::copyMap() { services_.setClipboardImage(picture()); }

void BeamMapWindow::saveMap() {
    const QString path = services_.saveFileName(this, "Save beam map", "beammap-" + locator_ + ".png",
                                                "PNG pictures (*.png)");
    if (path.isEmpty()) return;
    const std::string file = systemPath(path);
    if (const FileFailure failure = savePng(file, picture()))
        services_.messageBox(this, "The beam map could not be saved.\r" + failureText(file, failure),
                             MsgIcon::Exclamation, errorTitle("Error nr:", failure.code),
                             MsgButtons::Ok);
}

}  // namespace tarvelo
