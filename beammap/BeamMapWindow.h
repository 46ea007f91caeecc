#pragma once
// The beam map window: the map centred on the home station, a pointer read-out
// of bearing, distance and locator, and copy and save of the picture.
#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "beammap/BeamMapPicture.h"
#include "common/Services.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvelo {

class RotatorLink;

// Shows the rendered map at the widget's size and reports the pointer.
class BeamMapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BeamMapCanvas(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // The antenna's heading, drawn from the centre to the edge; nothing hides it.
    void setAntenna(std::optional<double> heading);
    std::optional<double> antenna() const { return antenna_; }
    QSize sizeHint() const override { return {640, 640}; }

signals:
    void resized();
    void pointerMoved(QPointF pixel);
    void doubleClicked(QPointF pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::optional<double> antenna_;
};

class BeamMapWindow : public QWidget {
    Q_OBJECT
public:
    // outlinesFile: the country outlines (a path of the file layer); without
    // them the map shows the grid only.
    BeamMapWindow(Services& services, const std::string& outlinesFile, QWidget* parent = nullptr);

    void setCentre(GeoPoint centre, const QString& locator);
    void setTargets(std::vector<BeamTarget> targets);

    // The picture as shown, and the read-out for a pixel of it.
    const QImage& picture() const { return canvas->image(); }
    void showReadout(QPointF pixel);
    void copyMap();
    void saveMap();
    // Turns the antenna to the bearing under a pixel of the picture (within the map).
    void turnToPixel(QPointF pixel);
    void turnTo(double heading);

    BeamMapCanvas* canvas;
    QLabel* readout;
    QLabel* credit;
    QPushButton* copyButton;
    QPushButton* saveButton;
    QPushButton* closeButton;
    // The antenna: its heading as read, a heading to turn to, stop, the settings.
    QWidget* rotatorRow;
    QLabel* antennaReadout;
    QSpinBox* headingBox;
    QPushButton* turnButton;
    QPushButton* stopButton;
    QPushButton* rotatorButton;
    RotatorLink* rotator;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void redraw();
    void applyRotatorSettings();
    void showAntenna(const QString& text, const QString& spoken);
    void showReading(double heading);

    Services& services_;
    BeamMapPicture map_;
    std::vector<BeamTarget> targets_;
    QString locator_;
    QString outlinesProblem_;
    std::optional<double> turningTo_;  // the heading of a turn under way
};

}  // namespace tarvelo
