#pragma once
// A text on the X clipboard that stays after the program that put it there has
// ended: the clipboard keeper (tarvelo-clipboard, a small process of its own)
// owns the clipboard and serves the text until another program takes it over.
// Plain C++, for the launcher's lookup as for the windows' Copy.
#include <string>
#include <string_view>

namespace tarvelo {

// File name of the clipboard keeper, in the program's helper folder.
inline constexpr const char* kClipboardKeeperName = "tarvelo-clipboard";

// True when the environment names an X display.
bool displayNamed();

enum class ClipboardOutcome { Kept, NoDisplay, Failed };

// Starts the clipboard keeper (a fresh process in a session of its own), hands
// it the text and waits until it reports that the clipboard is its own, that no
// display could be reached, or until it fails.
ClipboardOutcome keepOnClipboard(const std::string& keeperPath, std::string_view text);

// The same with the keeper of the running program's helper folder; NoDisplay
// when no X display is named.
ClipboardOutcome keepOnClipboard(std::string_view text);

}  // namespace tarvelo
