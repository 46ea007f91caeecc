#pragma once
// The hidden command-line lookup's answer ("PA /H1"): the one function the
// launcher and the window program both answer it with, before any window exists.
#include "common/Files.h"
#include "lookup/HiddenAnswer.h"
#include "lookup/CommandLine.h"

namespace tarvelo {

// Searches the database: the PREFIX field, the method of the switch digit or
// else Exact (what the main window selects at start-up). Found: the result
// lines, cut to kResultCap characters; nothing found: the switch and
// " not found!". After a database failure the clipboard text is what the lines
// read before it gave. The messages are the search's for a lookup with a
// switch (searchMessages): a failure or a cut result.
HiddenAnswer searchForHiddenLookup(const CommandLineLookup& lookup, const FileLocations& files);

}  // namespace tarvelo
