#pragma once
// "Turn SP" and "Turn LP" beside a window's headings: they send the antenna to
// the short or the long path through the window's own rotator link. Shown only
// while the rotator is on; a failure is told in a message box.
#include <QWidget>
#include <optional>

#include "common/Services.h"

class QPushButton;

namespace tarvelo {

class RotatorLink;

class TurnButtons : public QWidget {
    Q_OBJECT
public:
    TurnButtons(Services& services, QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

    // The short-path heading of the results shown; nothing when there is none.
    void setHeading(std::optional<double> shortPath);
    // Reads the rotator settings again: the buttons show while the rotator is on.
    void refresh();

    QPushButton* shortPathButton;
    QPushButton* longPathButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(bool longPath);
    RotatorLink& link();

    Services& services_;
    std::optional<double> heading_;
    RotatorLink* link_ = nullptr;
};

// Whole degrees as the windows show a heading: "67°".
QString headingText(double heading);

}  // namespace tarvelo
