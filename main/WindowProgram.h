#pragma once
// The window program from its arguments to its end: the hidden command-line
// lookup first, then the main window.
#include <functional>

class QWidget;

namespace tarvelo {

// beforeShow, when given, sees the main window just before it is first shown.
int runWindowProgram(int argc, char** argv,
                     const std::function<void(QWidget& mainWindow)>& beforeShow = {});

}  // namespace tarvelo
