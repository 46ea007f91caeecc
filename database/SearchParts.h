#pragma once
// Parts of the search that the tests and fuzz targets hold against each other
// and against plain rules. Everything else calls MatchRecord and
// SearchDatabaseFile.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "database/Search.h"

namespace tarvelo {

// The two ways the match test reads a line; MatchRecord picks one.
// For a line whose first 105 bytes (all of it, when shorter) are ASCII: columns
// are bytes, and only a to z are upper-cased.
bool matchAscii(std::string_view line, SearchField field, SearchMethod method,
                std::string_view searchText);

// For a line of valid UTF-8: columns are characters, upper-cased as toUpperUtf8 does.
bool matchDecoded(std::string_view line, SearchField field, SearchMethod method,
                  std::string_view searchText);

// SearchDatabaseFile with the file read in blocks of blockBytes (at least 1)
// instead of its own size, so that lines, line ends and characters fall across
// block boundaries anywhere.
SearchOutcome searchDatabaseInBlocks(const std::string& path, std::size_t blockBytes, SearchField field,
                                     SearchMethod method, std::string_view searchText,
                                     const std::function<void(float count)>& onMatch = {});

}  // namespace tarvelo
