#pragma once
// A text on the clipboard that stays after the program that put it there has
// ended. On Wayland, wl-copy (package wl-clipboard) takes the selection and
// serves it from a process of its own; on X, the clipboard keeper
// (tarvelo-clipboard, a small process of ours) owns the CLIPBOARD selection.
// Either serves the text until another program takes the clipboard over.
// Plain C++, for the launcher's lookup as for the windows' Copy.
#include <string>
#include <string_view>

namespace tarvelo {

// File name of the X clipboard keeper, in the program's helper folder.
inline constexpr const char* kClipboardKeeperName = "tarvelo-clipboard";
// The Wayland clipboard's program, found on the search path.
inline constexpr const char* kWaylandCopyProgram = "wl-copy";

// True when the environment names a display: WAYLAND_DISPLAY or DISPLAY.
bool displayNamed();

enum class ClipboardOutcome {
    Kept,       // the text is on the clipboard and stays there
    NoDisplay,  // no display is named: nothing was tried
    Failed,     // a display is named, but the text could not be put on its clipboard
};

struct KeptClipboard {
    ClipboardOutcome outcome = ClipboardOutcome::Failed;
    std::string reason;  // why, when Failed: one short clause, no line end
};

// The X keeper: starts it (a fresh process in a session of its own), hands it
// the text and waits until it reports that the clipboard is its own, that the
// display could not be reached, or until it fails.
KeptClipboard keepOnXClipboard(const std::string& keeperPath, std::string_view text);

// Wayland: starts the copy program (searched on PATH when it has no slash) in
// a session of its own with the text on its standard input, and waits until it
// has set the selection and gone to the background, or failed.
KeptClipboard keepOnWaylandClipboard(const std::string& copyProgram, std::string_view text);

// The one way the program keeps a text: the Wayland selection when a
// compositor is named (compositors pass it on to X programs); the X clipboard,
// through the keeper of the running program's helper folder, when only X is
// named or the named compositor does not answer; NoDisplay when no display is
// named.
KeptClipboard keepOnClipboard(std::string_view text);

}  // namespace tarvelo
