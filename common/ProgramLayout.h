#pragma once
// Where the program's parts are. A build's program folder, or a portable copy of
// it, holds everything in one folder beside the executable. An installed program
// is spread over its prefix: the launcher in bin/, the window program and the
// helpers in libexec/tarvelo/, the shipped files in share/tarvelo/. Plain C++,
// so that the launcher can tell before loading the window toolkit.
#include <functional>
#include <string>

namespace tarvelo {

struct ProgramLayout {
    std::string programFolder;   // the shipped files: country.txt, tarvelo.ini, readme.txt, maps
    std::string helperFolder;    // the window program, the clipboard keeper, cty2country
    std::string launcherFolder;  // the folder of "tarvelo", the program other programs start
    bool installed = false;
};

// The layout seen from the folder of a running executable. It is the installed
// one when that folder is the prefix's bin/ or libexec/tarvelo/ folder and the
// prefix holds share/tarvelo/; otherwise everything is in the one folder.
ProgramLayout programLayoutFor(const std::string& executableFolder,
                               const std::function<bool(const std::string&)>& isFolder);

// The layout of the running program; empty folders when its executable cannot
// be found.
ProgramLayout programLayout();

// The folder that holds the running executable; empty when it cannot be told.
std::string executableFolder();

}  // namespace tarvelo
