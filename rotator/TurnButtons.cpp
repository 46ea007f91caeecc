/*
 * Builds the two turn buttons, keeps the short-path heading they act on, and makes a rotator link
 * on the first click. setHeading enables both buttons and writes their tooltips and accessible
 * names, with the long path as the short one plus 180. refresh shows the widget only while the
 * stored settings have the rotator on, and runs again each time the top-level window becomes
 * active. A click reloads the settings and sends the heading through the link, whose failures open
 * a message box.
 */
#include "rotator/TurnButtons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>
#include <cmath>

#include "common/NumberText.h"
#include "common/Widgets.h"
#include "rotator/RotatorLink.h"
#include "rotator/RotatorRange.h"
#include "rotator/RotatorStore.h"

namespace tarvelo {

// lround before the remainder: 359.6 rounds to 360 and shows as 0, and 67.4 shows as 67.
QString headingText(double heading) {
    // 359.6 is north as the compass rose shows it, not 360.
    return QString::fromStdString(wholeDegreesText(double(std::lround(heading) % 360)));
}

TurnButtons::TurnButtons(Services& services, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), services_(services) {
    setObjectName("turnButtons");
    shortPathButton = named(new QPushButton("Turn SP", this), "turnShortPath");
    longPathButton = named(new QPushButton("Turn LP", this), "turnLongPath");
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(shortPathButton);
    layout->addWidget(longPathButton);
    connect(shortPathButton, &QPushButton::clicked, this, [this] { turn(false); });
    connect(longPathButton, &QPushButton::clicked, this, [this] { turn(true); });
    // Both buttons start disabled until a heading is set.
    setHeading(std::nullopt);
    refresh();
    // The settings may have changed in another window meanwhile.
    if (parent) parent->window()->installEventFilter(this);
}

bool TurnButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) refresh();
    // Returning the base result lets the event still reach the window.
    return QWidget::eventFilter(watched, event);
}

void TurnButtons::setHeading(std::optional<double> shortPath) {
    heading_ = shortPath;
    const auto describe = [](QPushButton* button, const char* path, std::optional<double> heading) {
        button->setEnabled(heading.has_value());
        const QString text = heading ? QStringLiteral("Turn the antenna to the %1, %2").arg(path, headingText(*heading))
                                     : QStringLiteral("Turn the antenna to the %1 (no heading yet)").arg(path);
        button->setAccessibleName(text);
        button->setToolTip(text);
    };
    describe(shortPathButton, "short path", shortPath);
    // A short path of 300 gives 480, folded to a long path of 120.
    describe(longPathButton, "long path",
             shortPath ? std::optional<double>(normalizedBearing(*shortPath + 180)) : std::nullopt);
}

void TurnButtons::refresh() { setVisible(loadRotatorSettings(services_).on); }

RotatorLink& TurnButtons::link() {
    // Made only at the first turn and owned by this widget as its parent, so a window whose
    // buttons are never clicked makes no link.
    if (!link_) {
        link_ = new RotatorLink(services_, this);
        connect(link_, &RotatorLink::failed, this, [this](const QString& message) {
            services_.messageBox(window(), message, MsgIcon::Exclamation, QStringLiteral("Rotator"));
        });
    }
    return *link_;
}

void TurnButtons::turn(bool longPath) {
    if (!heading_) return;
    RotatorLink& rotator = link();
    // Reloaded before every turn, so that a change made in the settings dialog since the last one
    // is used.
    rotator.reloadSettings();
    // The long path is passed unfolded, so 300 is sent as 480.
    rotator.turnTo(longPath ? *heading_ + 180 : *heading_);
}

}  // namespace tarvelo
