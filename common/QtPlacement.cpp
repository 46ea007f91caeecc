#include "common/QtPlacement.h"

#include <QScreen>
#include <QWidget>

#include "common/Placement.h"

namespace tarvelo {

namespace {

ScreenRect screenRect(const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; }

QRect freeArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame a window manager puts round a window: known once a window is
// shown; before, the one of the window it is opened from stands in for it.
QSize frameOf(const QWidget* window, const QWidget* shown) {
    const QWidget* measured = window->isVisible() ? window : shown;
    return measured ? measured->frameGeometry().size() - measured->size() : QSize(0, 0);
}

}  // namespace

void resizeWithinScreen(QWidget* window, QSize outer) {
    const QSize frame = frameOf(window, nullptr);
    const QRect area = freeArea(window);
    if (!area.isEmpty()) {
        const ScreenRect fitted = fitToArea(outer.width(), outer.height(), screenRect(area));
        outer = QSize(fitted.width, fitted.height);
    }
    window->resize(outer - frame);
}

void placeBesideWindow(QWidget* window, const QWidget* from) {
    const QRect area = freeArea(from);
    if (area.isEmpty() || !from->isVisible()) return;
    const QSize frame = frameOf(window, from);
    // The size it will show at: as resized, else as its layout asks, and never
    // below what its layout needs.
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    const QSize inner = wanted.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
    const ScreenRect placed = placeBeside(inner.width() + frame.width(), inner.height() + frame.height(),
                                          screenRect(from->frameGeometry()), screenRect(area));
    // The window's own area goes inside the frame: its place is given without
    // the frame, which the window manager adds round it.
    const QPoint frameCorner = from->geometry().topLeft() - from->frameGeometry().topLeft();
    window->setGeometry(QRect(QPoint(placed.x, placed.y) + frameCorner,
                              QSize(placed.width, placed.height) - frame));
}

}  // namespace tarvelo
