/*
 * Normalises and checks the add-prefix entries in a fixed order (blank zone, zone length, prefix
 * presence, blank DXCC) and returns at the first refusal.
 */
#include "addprefix/PrefixEntries.h"

#include "common/Text.h"

namespace tarvelo {

PrefixEntriesCheck checkPrefixEntries(PrefixEntries entries) {
    PrefixEntriesCheck check{std::move(entries), std::nullopt, false};
    PrefixEntries& e = check.entries;
    // Two blanks pass the two-character limit checked next.
    if (e.cqZone.empty()) e.cqZone = "  ";
    if (charCount(e.cqZone) > 2) {
        check.refusal = Message{"To many characters in your 'CQ-zone' selection! Maximum 2 characters.",
                                "To many characters", MsgIcon::Exclamation};
        return check;
    }
    if (e.prefix.empty()) {
        check.refusal = Message{"You MUST enter a prefix to able to add it to the database!",
                                "No prefix", MsgIcon::Exclamation};
        check.focusPrefix = true;
        return check;
    }
    // Only entries that pass all the checks get six blanks here, so a refused check returns an
    // empty DXCC unchanged.
    if (e.dxcc.empty()) e.dxcc = "      ";
    return check;
}

}  // namespace tarvelo
