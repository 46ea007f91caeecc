// The hidden lookup's answer: its clipboard text, messages and exit status.
#include <gtest/gtest.h>

#include <string>

#include "lookup/LookupAnswer.h"
#include "tests/support/DatabaseFolder.h"
#include "tests/support/TestFiles.h"

namespace tarvelo {
namespace {

using test::record;

// The four records are chosen so that each method tells them apart: PA matches the text PA
// exactly, PA0 only when the prefix may go on, ZZ only through its DXCC column PA, and DL never.
const std::string kPa = record("PA", "PA", "14", "NETHERLANDS");
const std::string kPa0 = record("PA0", "PA", "14", "NETHERLANDS");
const std::string kXpa = record("ZZ", "PA", "14", "SOMEWHERE");
const std::string kDl = record("DL", "DL", "14", "FEDERAL REPUBLIC OF GERMANY");

// Expected answers are built from shown(record), the line a found record becomes, so each test
// states only which records it wants and in which order.
const auto shown = test::shownLine;

// Each test gets its own folder from DatabaseFolder, and write() puts the database there as
// country.txt before the lookup runs.
class HiddenSearch : public test::DatabaseFolder {
protected:
    // Parses the text as the program's argument line, then searches the files of the test's
    // folder; no window or clipboard is involved, and the answer comes back as a value.
    HiddenAnswer lookUp(const char* commandLine) {
        return searchForHiddenLookup(parseCommandLine(commandLine), FileLocations(folder.string()));
    }
};

TEST_F(HiddenSearch, FoundLinesAreTheClipboardText) {
    // The records are written in the order DL, PA, PA0, ZZ with CR LF ends; found lines come back
    // in file order, as the /H3 case shows.
    write(kDl + "\r\n" + kPa + "\r\n" + kPa0 + "\r\n" + kXpa + "\r\n");
    // /H1 chooses Exact, so only PA is copied; a find gives kLookupFound and no message box.
    HiddenAnswer outcome = lookUp("PA /H1");
    EXPECT_EQ(outcome.clipboardText, shown(kPa));
    EXPECT_EQ(outcome.exitStatus, kLookupFound);
    EXPECT_TRUE(outcome.messages.empty());

    // The method of the digit; Any also looks at the DXCC column. The blank
    // before the switch belongs to the search text.
    EXPECT_EQ(lookUp("PA/H2").clipboardText, shown(kPa) + shown(kPa0));
    // Here the search text is "PA " with its blank, so the partial match needs PA followed by a
    // blank, which the PA0 record's prefix does not have.
    EXPECT_EQ(lookUp("PA /H2").clipboardText, shown(kPa));
    EXPECT_EQ(lookUp("PA/H3").clipboardText, shown(kPa) + shown(kPa0) + shown(kXpa));
    // Any other digit keeps the start-up method, Exact.
    EXPECT_EQ(lookUp("PA /H4").clipboardText, shown(kPa));
    // A switch with no digit at all also falls back to Exact.
    EXPECT_EQ(lookUp("PA /H").clipboardText, shown(kPa));
}

TEST_F(HiddenSearch, NothingFoundGivesTheSwitchAndNoMessage) {
    write(kPa + "\r\n");
    // The search text is not upper-cased, so "pa" misses PA, and PA1 is not an exact match for PA.
    for (const char* commandLine : {"XX /H1", "pa /h1", "PA1 /H1"}) {
        const HiddenAnswer outcome = lookUp(commandLine);
        // The clipboard gets the switch text followed by " not found!", so the calling program
        // still reads a reply.
        EXPECT_EQ(outcome.clipboardText, "/H1 not found!") << commandLine;
        EXPECT_EQ(outcome.exitStatus, kLookupNotFound) << commandLine;
        EXPECT_TRUE(outcome.messages.empty()) << commandLine;
    }
    // The switch is upper-cased before it goes into the reply: /Hz becomes /HZ.
    EXPECT_EQ(lookUp("XX /Hz").clipboardText, "/HZ not found!");
}

TEST_F(HiddenSearch, EmptySearchTextWithPartialGivesEveryLongEnoughLine) {
    // The middle line is too short to be a record, so it is left out even though an empty search
    // text matches every record under Partial.
    write(kPa + "\r\n 0000 A\r\n" + kDl + "\r\n");
    EXPECT_EQ(lookUp("/H2").clipboardText, shown(kPa) + shown(kDl));
}

TEST_F(HiddenSearch, ALongResultIsCutWithAMessage) {
    std::string database;
    std::string all;
    // A thousand found records, each with its own country text, make a result longer than the cap;
    // the assertion below makes sure of that, so the cut really happens.
    for (int i = 0; i < 1000; ++i) {
        const std::string line = record("PA", "PA", "14", "NETHERLANDS " + std::to_string(i));
        database += line + "\r\n";
        all += shown(line);
    }
    write(database);
    const HiddenAnswer outcome = lookUp("PA /H1");
    ASSERT_GT(all.size(), kResultCap);
    // The answer is the first kResultCap characters of the full text, cut even in the middle of a
    // line.
    EXPECT_EQ(outcome.clipboardText, all.substr(0, kResultCap));  // ASCII: bytes are characters
    EXPECT_EQ(outcome.exitStatus, kLookupFound);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text,
              "Sorry, a bit to many items found to display them all. Narrow down your search.");
    EXPECT_EQ(outcome.messages[0].title, "To many items found");
}

TEST_F(HiddenSearch, AMissingDatabaseIsADatabaseError) {
    // Nothing is written, so country.txt does not exist: the clipboard still gets the not-found
    // reply, while the status and the message box report the opening error.
    const HiddenAnswer outcome = lookUp("PA /H1");
    EXPECT_EQ(outcome.clipboardText, "/H1 not found!");
    EXPECT_EQ(outcome.exitStatus, kLookupDatabaseError);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text, "Error when opening database file.");
    EXPECT_EQ(outcome.messages[0].title, "Error nr: 53");
}

TEST(DeliveredStatus, AClipboardThatMissedTheAnswerHasItsOwnStatus) {
    struct Case {
        int lookup;
        ClipboardOutcome clipboard;
        int delivered;
    };
    // Only a failed clipboard changes the status, and a database error keeps its own status over
    // that failure.
    for (const Case& c : {
             Case{kLookupFound, ClipboardOutcome::Kept, kLookupFound},
             Case{kLookupNotFound, ClipboardOutcome::Kept, kLookupNotFound},
             // No display named: the standard-output use keeps its statuses.
             Case{kLookupFound, ClipboardOutcome::NoDisplay, kLookupFound},
             Case{kLookupNotFound, ClipboardOutcome::NoDisplay, kLookupNotFound},
             // The caller would read an old text from the clipboard.
             Case{kLookupFound, ClipboardOutcome::Failed, kLookupClipboardFailed},
             Case{kLookupNotFound, ClipboardOutcome::Failed, kLookupClipboardFailed},
             // An unreadable file is the graver failure.
             Case{kLookupDatabaseError, ClipboardOutcome::Failed, kLookupDatabaseError},
         })
        EXPECT_EQ(deliveredStatus(c.lookup, c.clipboard), c.delivered)
            << c.lookup << " " << static_cast<int>(c.clipboard);
}

}  // namespace
}  // namespace tarvelo
