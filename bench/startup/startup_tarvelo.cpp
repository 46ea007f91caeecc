// The window program as the start-up benchmark runs it: everything the program
// does up to its main window's first painting, then it ends. The minimal
// yardstick beside it ends at the same point.
#include <QWidget>

#include "bench/startup/ExitWhenPainted.h"
#include "main/WindowProgram.h"

int main(int argc, char** argv) {
    return tarvelo::runWindowProgram(argc, argv, [](QWidget& mainWindow) {
        mainWindow.installEventFilter(new tarvelo::ExitWhenPainted(&mainWindow));
    });
}
