#pragma once
// The program-lifetime values and the services, shared by every window.
#include <QString>
#include <array>
#include <cstdint>

#include "common/Services.h"

namespace tarvelo {

struct ProgramValues {
    std::int16_t EditorKind = 0;            // 1 plain-text editor, 2 word processor; 0 before detection
    QString UserFontName;                   // output window font, from tarvelo.ini
    QString EditorName;                     // external editor command, from tarvelo.ini
    QString MapFile;                        // user map picture, relative to the program folder
    std::array<QString, 22> HomeHistory;    // map window home locators of this run
    std::array<QString, 22> TargetHistory;  // map window target locators of this run
};

struct AppContext {
    Services& services;
    ProgramValues values;
};

}  // namespace tarvelo
