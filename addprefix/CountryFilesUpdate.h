#pragma once
// The update of the country files from their publisher's web site: the
// addresses it fetches from and which of them are taken, where a redirect may
// lead, and what an update ended with. Plain C++: the download itself is
// CountryFilesDownload.h, the dialog CountryFilesDialog.h.
#include <cstddef>
#include <string>
#include <string_view>

#include "callsign/CallFiles.h"

namespace tarvelo {

inline constexpr const char* kDefaultCtyAddress = "https://www.country-files.com/bigcty/cty.dat";
inline constexpr const char* kDefaultCsvAddress = "https://www.country-files.com/bigcty/cty.csv";

// The two files of one release.
struct ReleaseAddresses {
    std::string cty = kDefaultCtyAddress;
    std::string csv = kDefaultCsvAddress;
    friend bool operator==(const ReleaseAddresses&, const ReleaseAddresses&) = default;
};

// The files of a release in one folder of a web site: base "https://host/x"
// or "https://host/x/" gives https://host/x/cty.dat and https://host/x/cty.csv.
ReleaseAddresses releaseAddresses(std::string_view base);

// What is wrong with an address to download from; empty when it is an http or
// https address with a host. Any other kind (file:, ftp:, none) is refused:
// the update fetches from web sites only.
std::string addressProblem(std::string_view address);

// Why a download does not follow a redirect from one address to another;
// empty when it does: only to an http or https address, and never from https
// to plain http.
std::string redirectRefusal(std::string_view from, std::string_view to);

// A downloaded file is refused beyond the size the program reads its country
// files up to: a release's cty.dat and cty.csv are about 330 kB and 290 kB.
inline constexpr std::size_t kLargestDownload = kLargestCtyFile;
// Seconds without any data from the server before a download gives up.
inline constexpr int kDownloadStallSeconds = 30;

// How an update ended, and at which step a failure happened.
enum class UpdateEnd {
    Replaced,   // the three files are the new ones
    Cancelled,  // the user stopped it; nothing changed
    Download,   // a download failed (network, HTTP, time-out, size); nothing changed
    Damaged,    // the files came but are damaged or do not belong together; nothing changed
    Files,      // the program's files could not be read or written; nothing changed
};

struct UpdateOutcome {
    UpdateEnd end = UpdateEnd::Replaced;
    RefreshResult refresh;  // the counts when Replaced, else the failure
};

// What an update that replaced nothing tells: its reason, then on a line of
// its own that nothing was changed.
std::string notReplacedText(const RefreshResult& refresh);

// The outcome of the check and replacement that follow two complete downloads.
UpdateOutcome replaceWithRelease(const FileLocations& locations, const NewCountryFiles& release);

// tarvelo --update-cty's exit status: 0 replaced; 1 nothing changed because the
// download failed or brought damaged files; 2 nothing changed because the
// program's files could not be written (or the command was given wrongly).
int updateExitStatus(UpdateEnd end);

}  // namespace tarvelo
