// The checks of the add-prefix dialog's entries.
#include "addprefix/PrefixEntries.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// The refusal messages checkPrefixEntries is expected to return, each with its text, title and
// icon.
const Message kZoneTooLong{"To many characters in your 'CQ-zone' selection! Maximum 2 characters.",
                           "To many characters", MsgIcon::Exclamation};
const Message kNoPrefix{"You MUST enter a prefix to able to add it to the database!", "No prefix",
                        MsgIcon::Exclamation};

// Each case gives the entries, the entries after the check, the refusal if any, and whether focus
// goes to the prefix box.
TEST(PrefixEntries, CompletedOrRefused) {
    struct Case {
        PrefixEntries entries;
        PrefixEntries after;
        std::optional<Message> refusal;
        bool focusPrefix;
    };
    // Fields are prefix, DXCC, zone and country. An empty DXCC becomes six spaces and an empty
    // zone two spaces, as the "PA" case with blanks shows.
    const Case cases[] = {
        {{"PA", "PA", "14", "Netherlands"}, {"PA", "PA", "14", "Netherlands"}, std::nullopt, false},
        {{"PA", "", "", "Netherlands"}, {"PA", "      ", "  ", "Netherlands"}, std::nullopt, false},
        {{"DL", "DL", "5", ""}, {"DL", "DL", "5", ""}, std::nullopt, false},
        {{"DL", "DL", "  ", "X"}, {"DL", "DL", "  ", "X"}, std::nullopt, false},
        {{"DL", "DL", "ÅÅ", "X"},
         {"DL", "DL", "ÅÅ", "X"},
         std::nullopt,
         false},  // characters, not bytes
        {{"PA", "", "140", "Netherlands"}, {"PA", "", "140", "Netherlands"}, kZoneTooLong, false},
        // The zone is checked first; its blanks are put in at once.
        {{"", "", "140", "X"}, {"", "", "140", "X"}, kZoneTooLong, false},
        {{"", "", "", "Netherlands"}, {"", "", "  ", "Netherlands"}, kNoPrefix, true},
        {{"", "PA", "14", ""}, {"", "PA", "14", ""}, kNoPrefix, true},
    };
    for (const Case& c : cases) {
        // Padding is applied even when an entry is refused, so the check's entries are compared in
        // every case.
        const PrefixEntriesCheck check = checkPrefixEntries(c.entries);
        // Only prefix, DXCC and zone label a failure; the country is left out.
        const std::string shown = c.entries.prefix + "|" + c.entries.dxcc + "|" + c.entries.cqZone;
        EXPECT_EQ(check.entries, c.after) << shown;
        EXPECT_EQ(check.refusal, c.refusal) << shown;
        EXPECT_EQ(check.focusPrefix, c.focusPrefix) << shown;
    }
}

}  // namespace
}  // namespace tarvelo
