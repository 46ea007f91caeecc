#pragma once
// What a search of the database reports: its result as it is shown and handed
// over, and the messages it ends with. Plain C++: the main window shows the
// messages in message boxes, the hidden command-line lookup on standard error.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"
#include "database/Search.h"

namespace tarvelo {

// The result text cut to kResultCap characters (the cut may fall inside a line).
std::string shownResultText(const SearchOutcome& outcome);

// In the order they are shown:
// - a failure: its message alone (the too-many text for the failure to hold
//   the result, else its reason, or kDatabaseFailureText when it has none);
// - nothing found: the first fruitless Exact search of a run gives the two-line
//   hint (hintShown, the window's HintShown, goes from below 2 to 2; later ones
//   give "Nothing Found"); a lookup started with a switch (switchGiven) shows
//   neither, though hintShown still changes;
// - a result longer than kResultCap: the message that it is cut.
std::vector<Message> searchMessages(const SearchOutcome& outcome, SearchMethod method, bool switchGiven,
                                    std::int16_t& hintShown);

}  // namespace tarvelo
