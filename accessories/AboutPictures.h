#pragma once
// The pictures of the About window, drawn by the program itself.
#include <QPixmap>

namespace tarvelo {

// The program's emblem: a globe with a grid, size x size pixels.
QPixmap emblemPicture(int size);
// A banner with the program's name.
QPixmap bannerPicture(int width, int height);
// A donation button.
QPixmap donateButtonPicture();

}  // namespace tarvelo
