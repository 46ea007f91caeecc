#pragma once
// The files behind the call lookup: cty.dat and country.txt in the program
// folder, read for a lookup and replaced together by a refresh.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "callsign/CallLookup.h"
#include "common/Failure.h"
#include "common/Files.h"
#include "database/RecordLayout.h"

namespace tarvelo {

inline constexpr const char* kCtyFileName = "cty.dat";
inline constexpr const char* kCtyCsvFileName = "cty.csv";

inline constexpr const char* kCtyZonesFileName = "cty-zones.csv";
inline constexpr const char* kCallAreasFileName = "call-areas.csv";

// The texts behind the call lookup, decoded: cty.dat, which must be there, and
// the files that may be missing: country.txt (the user's own prefixes, as its
// bytes are: its reading loop decodes them), cty.csv (DXCC numbers),
// cty-zones.csv and call-areas.csv (zones and call areas).
struct CallTexts {
    Failure failure;  // when cty.dat cannot be read; the reason names the file
    std::string cty, country, csv;
    std::shared_ptr<const PlaceTables> places;  // none when not asked for
};

// Reads the texts from the program folder (found as FileLocations finds
// them); `full`: also cty.csv and the place tables, which the record line alone
// does not need.
CallTexts readCallTexts(const FileLocations& locations, bool full);

// A call looked up in the files of the program folder, as texts for the
// window and the command line.
struct CallAnswer {
    Failure failure;  // the files could not be read; the reason names the file
    bool found = false;
    std::string recordLine;       // ended by CR LF
    std::string informationLine;  // without a line end; may be empty
    std::string entityName;
    std::string locator;  // the subsquare of the position; empty without one
};
// full: the information line with the DXCC entity, zones and call areas.
CallAnswer answerCall(const FileLocations& locations, std::string_view call,
                      std::string_view homeLocator, std::time_t now, bool full = true);

// The index of cty.dat and country.txt is cached only once both files have
// been left alone for two seconds. Tests that cannot wait that long may set
// another time: -1 takes files changed this very second as settled.
void setCallFilesSettleForTesting(int seconds);

// cty.dat, cty.csv and the place tables are read up to this size: far above
// the real files (cty.dat about 330 kB).
inline constexpr std::size_t kLargestCtyFile = 16u << 20;

// The damage of the program folder's cty.dat, its reason naming the file.
Failure damagedCountryFile(const FileLocations& locations, const Failure& damage);

struct RefreshResult {
    Failure failure;  // none when every file was written; the reason names the file
    std::size_t ctyLines = 0;
    std::size_t keptLines = 0;
};

// Refreshes country.txt from a newer cty.dat (keeping the user's lines) and
// puts the newer cty.dat in place of ctyPath. Each file is replaced whole or
// not at all.
RefreshResult refreshCountryFiles(const std::string& newCtyPath, const std::string& countryPath,
                                  const std::string& ctyPath);

// A newer release of the country files, read from a file or downloaded:
// cty.dat and, when the release brings one, the cty.csv published with it.
struct NewCountryFiles {
    std::string ctyName;  // what messages call the new cty.dat: its path or address
    std::string cty;      // its bytes
    std::string csvName;
    std::optional<std::string> csv;  // none: the cty.csv in place stays as it is
};

// The files a refresh replaces together, all in one folder.
struct CountryFilePaths {
    std::string country, cty, csv;
};

// Where this user's refresh writes: the program folder, or the user's own
// copies when it is read-only (country.txt then starts as the shipped one, so
// that the lines the user added there are kept). failure tells which file
// cannot be written, and why.
struct CountryFileTargets {
    CountryFilePaths paths;
    std::string failedPath;
    Failure failure;
};
CountryFileTargets prepareCountryFiles(const FileLocations& locations);

// The refresh from a release in memory: country.txt made anew keeping the
// user's lines, the new cty.dat (unless writeCty is false: it already is the
// one in place) and the new cty.csv, replaced as one set. A cty.csv must
// parse and belong with the cty.dat (one row for each entity); else nothing
// is replaced.
RefreshResult refreshCountryFiles(const NewCountryFiles& release, const CountryFilePaths& paths,
                                  bool writeCty = true);

// A complete release holds every DXCC entity and the WAE-only ones, about 346
// in cty.dat; the DXCC list has never held fewer than 300 since its start.
// Fewer entities than this mean a file cut short or another file altogether.
inline constexpr std::size_t kFewestReleaseEntities = 300;

// Replaces the country files of this user's program folder with a downloaded
// release: both files must parse, belong together and hold at least
// kFewestReleaseEntities entities, else nothing is replaced and the message
// says which file is damaged and how.
RefreshResult updateCountryFiles(const FileLocations& locations, const NewCountryFiles& release);

// What a successful refresh tells the user: how many prefixes came from the new
// cty.dat and how many of the user's own lines were kept.
std::string refreshSummary(const RefreshResult& result);

}  // namespace tarvelo
