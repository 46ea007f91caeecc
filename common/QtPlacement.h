#pragma once
// Windows on the screen: a window never larger than its screen's free area, and
// a window opened from another one beside it where the screen has room.
#include <QSize>

class QWidget;

namespace tarvelo {

// Resizes a window to this outer size (frame included), or to its screen's
// free area where that is smaller; what does not fit then scrolls or shrinks.
void resizeWithinScreen(QWidget* window, QSize outer);

// Before a window is first shown: where it covers the window it was opened
// from least (placeBeside), made to fit the screen.
void placeBesideWindow(QWidget* window, const QWidget* from);

}  // namespace tarvelo
