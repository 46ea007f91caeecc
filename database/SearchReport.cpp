/*
 * Turns a finished search outcome into what the user sees: the result text trimmed back to the
 * cap, and the messages shown afterwards. A failure ends the list with its one message; otherwise
 * any nothing-found message comes before the notice that the result was cut.
 */
#include "database/SearchReport.h"

#include <utility>

#include "common/Text.h"

namespace tarvelo {

std::string shownResultText(const SearchOutcome& outcome) {
    // The search keeps at most one character beyond the cap.
    return outcome.overCap ? midChars(outcome.resultText, 0, kResultCap) : outcome.resultText;
}

std::vector<Message> searchMessages(const SearchOutcome& outcome, SearchMethod method, bool switchGiven,
                                    std::int16_t& hintShown) {
    std::vector<Message> messages;
    if (const Failure& failure = outcome.failure) {
        // The out-of-space code always gets the too-many text, even when the failure carries a
        // reason of its own.
        std::string text = failure.code == kOutOfStringSpace ? kTooManyFoundText
                           : !failure.reason.empty()         ? failure.reason
                                                             : kDatabaseFailureText;
        messages.push_back(failureMessage({failure.code, std::move(text)}));
        // Returning here keeps a partial result's cut notice from following the failure message.
        return messages;
    }
    if (!outcome.found) {
        if (method == SearchMethod::Exact && hintShown < 2) {
            hintShown = 2;
            // The hint is spent before the switch check, so a switch-started miss also uses it up.
            if (!switchGiven)
                messages.push_back(
                    {"Nothing Found.\rTry again with the 'Compare', 'Partial' or "
                     "'All Match' search method...",
                     "Find", MsgIcon::Information});
        } else if (!switchGiven) {
            messages.push_back({"Nothing Found", "Find", MsgIcon::Exclamation});
        }
    }
    if (outcome.overCap)
        messages.push_back({kTooManyFoundText, "To many items found", MsgIcon::Exclamation});
    return messages;
}

}  // namespace tarvelo
