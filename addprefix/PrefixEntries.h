#pragma once
// The add-prefix dialog's entries and the checks they pass before a record is
// added. Plain C++: the dialog hands over its boxes and shows what comes back.
#include <optional>
#include <string>

#include "common/Message.h"

namespace tarvelo {

// UTF-8, as the boxes hold them.
struct PrefixEntries {
    std::string prefix;
    std::string dxcc;
    std::string cqZone;
    std::string country;
    friend bool operator==(const PrefixEntries&, const PrefixEntries&) = default;
};

struct PrefixEntriesCheck {
    // The entries as the boxes show them afterwards: an empty zone becomes two
    // blanks at once, an empty DXCC six blanks once the checks are passed.
    PrefixEntries entries;
    std::optional<Message> refusal;  // nothing is added; the dialog shows it
    bool focusPrefix = false;        // the prefix box takes the focus after the refusal
};

// A zone of more than two characters is refused first, then a missing prefix.
PrefixEntriesCheck checkPrefixEntries(PrefixEntries entries);

}  // namespace tarvelo
