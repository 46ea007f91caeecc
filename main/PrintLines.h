#pragma once
// What "&Print" sends to the printer. Plain C++; the main window hands over its
// output window's text and prints the lines.
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The header line, a rule of 71 dashes, then the lines of the output window's
// text (UTF-8), whose CR LF pairs start new lines; a CR LF at the very end
// starts no further, empty line. The header stands as it is, whatever columns
// the text has.
std::vector<std::string> printLines(std::string_view outputText);

}  // namespace tarvelo
