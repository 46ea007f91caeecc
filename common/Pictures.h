#pragma once
// The program's pictures and icons, drawn in code in one place so that they
// share one ink and one style.
#include <QColor>
#include <QPixmap>

namespace tarvelo {

// The main window: the logo, two decorations and the manual button's icon.
QPixmap logoPicture();
QPixmap globePicture();
QPixmap antennaPicture();
QPixmap manualIcon();

// The About window: the program's emblem (a globe with a grid, size x size
// pixels), a banner with the program's name and a donation button.
QPixmap emblemPicture(int size);
QPixmap bannerPicture(int width, int height);
QPixmap donateButtonPicture();

// The add-prefix dialog's decoration: a database drum with a plus sign.
QPixmap databasePicture();

// The map window's decoration (a small globe) and its beam map button: rings and
// spokes round a centre, the beam map in small, with a path in the given colour.
QPixmap mapWindowPicture();
QPixmap beamMapButtonPicture(const QColor& pathColour);

}  // namespace tarvelo
