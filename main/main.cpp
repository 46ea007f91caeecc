// The window program: the command-line answers have their chance to be given
// without any window, then the main window opens.
#include "main/WindowProgram.h"

int main(int argc, char** argv) { return tarvelo::runWindowProgram(argc, argv); }
