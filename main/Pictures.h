#pragma once
// The main window's pictures, drawn in code: the logo, two decorations and the
// manual button's icon.
#include <QPixmap>

namespace tarvelo {

QPixmap logoPicture();
QPixmap globePicture();
QPixmap antennaPicture();
QPixmap manualIcon();

}  // namespace tarvelo
