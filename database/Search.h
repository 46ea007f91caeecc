#pragma once
// The prefix database search: the match test on one record line and the reading
// loop over country.txt. Plain C++, no window code; the main window and the
// command-line lookup both build on it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/Failure.h"

namespace tarvelo {

enum class SearchField { Prefix, Country };
// Numbered as in tarvelo.ini. Call resolves a full call sign to its country
// (callsign/); the database search itself knows the first four and matches
// nothing for it.
enum class SearchMethod { Exact = 1, Partial = 2, Any = 3, Compare = 4, Call = 5 };

// True when the record line matches. The line and the search text are UTF-8;
// columns count characters; the key cut from the line is upper-cased
// (toUpperUtf8 rules), the search text is compared as handed over.
//   prefix key: columns 7-23; wide prefix key (Any on PREFIX): columns 7-32;
//   country key: columns 36-105. A key of fewer than 2 characters never matches.
//   Exact/PREFIX: columns 7-16 equal the text padded with blanks to 10 characters
//     (a text of more than 10 characters never matches exactly);
//   Exact/COUNTRY: the country key equals the text;
//   Partial, Any: the text occurs in the key; Compare: the key begins with it.
// A line that is not valid UTF-8 is read as Windows-1252.
bool MatchRecord(std::string_view line, SearchField field, SearchMethod method,
                 std::string_view searchText);

// The longest result the main window shows, in characters.
inline constexpr std::size_t kResultCap = 32000;
// What the user is told when the result is cut or cannot be held.
inline constexpr char kTooManyFoundText[] =
    "Sorry, a bit to many items found to display them all. Narrow down your search.";
// What the user is told when the database cannot be opened or read.
inline constexpr char kDatabaseFailureText[] = "Error when opening database file.";

struct SearchOutcome {
    // Codes: 53 the file does not exist; 75 it cannot be opened (no access, a
    // folder); 57 reading failed; each with kDatabaseFailureText. 14 the result
    // cannot be held, with kTooManyFoundText.
    Failure failure;
    bool found = false;
    float count = 0;  // every matching line counts, also beyond the cap
    // UTF-8: columns 7-76 of each matching line plus "\r\n", in file order, kept
    // only up to kResultCap + 1 characters (the cut may fall inside a line).
    std::string resultText;
    bool overCap = false;  // the full result was longer than kResultCap characters
};

// Reads the database file from top to bottom (CR LF, CR and LF each end a
// line, the last one may lack an end) and collects the matching lines. The file is UTF-8 when
// it is valid UTF-8 throughout, else Windows-1252. Memory stays bounded whatever
// the file holds. onMatch, when given, is called after each match with the count
// so far. On a failure the outcome holds what the lines before it gave.
SearchOutcome SearchDatabaseFile(const std::string& path, SearchField field, SearchMethod method,
                                 std::string_view searchText,
                                 const std::function<void(float count)>& onMatch = {});

}  // namespace tarvelo
