#include "callsign/CallFiles.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "callsign/CountryFile.h"
#include "callsign/CtyCsv.h"
#include "common/NumberText.h"
#include "common/Text.h"
#include "common/Version.h"

namespace tarvelo {

namespace {

// Far above the real database (about 450 kB).
constexpr std::size_t kCountryLimit = 64u << 20;



std::string codeText(int code) { return " (error " + std::to_string(code) + ")"; }

// The file's text as UTF-8; a file that already is (the usual case) is not copied.
std::string decoded(std::string bytes) {
    if (!std::string_view(bytes).starts_with(kUtf8Bom) && isValidUtf8(bytes)) return bytes;
    return decodeToUtf8(bytes);
}

}  // namespace

namespace {

struct CallFile {
    std::string text;  // as UTF-8
    Failure failure;
};

CallFile readCallFile(const std::string& path, std::size_t limit) {
    FileBytes file = readFileBytes(path, limit);
    if (file.failure) return {{}, std::move(file.failure)};
    return {decoded(std::move(file.bytes)), {}};
}

}  // namespace

CallTexts readCallTexts(const FileLocations& locations, bool full) {
    CallTexts texts;
    const std::string ctyPath = locations.readPath(kCtyFileName);
    CallFile cty = readCallFile(ctyPath, kLargestCtyFile);
    if (const Failure& failed = cty.failure) {
        texts.failure = {failed.code, ctyPath +
                                          (failed.code == kFileNotFound
                                               ? ": the country file is missing"
                                               : ": the country file cannot be read: " + failed.reason) +
                                          codeText(failed.code)};
        return texts;
    }
    texts.cty = std::move(cty.text);
    // Without a readable country.txt there are simply no prefixes of the
    // user's; without the other files, fewer facts.
    const auto text = [&](const char* name, std::size_t limit) {
        return readCallFile(locations.readPath(name), limit).text;
    };
    // country.txt as its bytes are: its reading loop decodes them.
    FileBytes country = readFileBytes(locations.readPath(kCountryFileName), kCountryLimit);
    if (!country.failure) texts.country = std::move(country.bytes);
    if (!full) return texts;
    texts.csv = text(kCtyCsvFileName, kLargestCtyFile);
    // A damaged table only leaves the zones or areas after its fault out.
    texts.places = std::make_shared<const PlaceTables>(
        readPlaceTables(text(kCtyZonesFileName, kLargestCtyFile), text(kCallAreasFileName, kLargestCtyFile)));
    return texts;
}

Failure damagedCountryFile(const FileLocations& locations, const Failure& damage) {
    return {damage.code,
            locations.readPath(kCtyFileName) + ": the country file is damaged: " + damage.reason};
}

namespace {

// What the call files were when an index was made of them: the program's
// version, then per file its path, device, inode, size and times of last
// change; a file that is replaced or written to gets another stamp. Empty
// while a file changed less than two seconds ago: a change within the same
// tick of the file system's clock might leave the stamp as it was.
int settleSeconds = 2;

std::string callFilesStamp(const std::string& ctyPath, const std::string& countryPath) {
    std::string stamp = kVersionText;
    const std::time_t settled = std::time(nullptr) - settleSeconds;
    for (const std::string* path : {&ctyPath, &countryPath}) {
        stamp += '\n' + *path;
        struct stat info {};
        if (::stat(path->c_str(), &info) != 0) continue;
        if (info.st_mtim.tv_sec >= settled || info.st_ctim.tv_sec >= settled) return {};
        char text[160];
        std::snprintf(text, sizeof text, " %llu %llu %lld %lld.%09ld %lld.%09ld",
                      static_cast<unsigned long long>(info.st_dev),
                      static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                      static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec,
                      static_cast<long long>(info.st_ctim.tv_sec), info.st_ctim.tv_nsec);
        stamp += text;
    }
    return stamp;
}

// The cache file of the index of a cty.dat: one per cty.dat path.
std::string callCachePath(const std::string& ctyPath) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    for (const char c : ctyPath) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    char name[32];
    std::snprintf(name, sizeof name, "calls-%016llx.idx", static_cast<unsigned long long>(hash));
    return userCacheFolder() + "/" + name;
}

void fillAnswer(CallAnswer& answer, const std::optional<CallMatch>& match, std::string_view homeLocator,
                std::time_t now) {
    if (!match) return;
    answer.found = true;
    answer.recordLine = callRecordLine(*match);
    answer.informationLine = callInformationLine(*match, homeLocator, now);
    answer.entityName = callEntityName(*match);
    answer.locator = callLocator(*match);
}

}  // namespace

void setCallFilesSettleForTesting(int seconds) { settleSeconds = seconds; }

CallAnswer answerCall(const FileLocations& locations, std::string_view call,
                      std::string_view homeLocator, std::time_t now, bool full) {
    CallAnswer answer;
    // Without cty.csv and the place tables, the index of cty.dat and
    // country.txt answers from its cache file, made by the call before.
    std::string stamp, cachePath;
    if (!full) {
        const std::string ctyPath = locations.readPath(kCtyFileName);
        stamp = callFilesStamp(ctyPath, locations.readPath(kCountryFileName));
        cachePath = callCachePath(ctyPath);
    }
    if (!stamp.empty()) {
        const PagedFile cache(cachePath);
        if (const auto match = CachedCallIndex(cache, stamp).resolve(call)) {
            fillAnswer(answer, *match, homeLocator, now);
            return answer;
        }
    }
    CallTexts texts = readCallTexts(locations, full);
    if (texts.failure) {
        answer.failure = std::move(texts.failure);
        return answer;
    }
    if (!stamp.empty()) {
        const CallIndex index(texts.cty, texts.country);
        if (!index.damage()) {
            // Kept for the next call; a cache that cannot be written only costs time.
            std::error_code ignored;
            std::filesystem::create_directories(userCacheFolder(), ignored);
            saveFile(cachePath, index.cacheBytes(stamp));
            fillAnswer(answer, index.resolve(call), homeLocator, now);
            return answer;
        }
    }
    const CallResolver resolver(std::move(texts.cty), std::move(texts.country), std::move(texts.csv),
                                std::move(texts.places));
    const CallResolution resolution = resolver.resolution(call);
    if (resolution.failure) {
        answer.failure = damagedCountryFile(locations, resolution.failure);
        return answer;
    }
    fillAnswer(answer, resolution.match, homeLocator, now);
    return answer;
}

namespace {

RefreshResult refreshFailure(int code, const std::string& reason) {
    RefreshResult result;
    result.failure = {code, reason + codeText(code)};
    return result;
}

// The file, what failed and why: "/x/country.txt: cannot be written: Permission denied".
RefreshResult refreshFailure(const std::string& path, const char* what, const Failure& failure) {
    return refreshFailure(failure.code, path + what + failure.reason);
}

// A release whose files parse and belong together, read once.
struct CheckedRelease {
    CtyData data;
    RefreshResult refused;  // its failure is set when the release is refused
};

// cty.dat parses, holds prefixes and at least fewestEntities entities; a
// cty.csv parses and belongs with it.
CheckedRelease checkRelease(const NewCountryFiles& release, std::size_t fewestEntities) {
    CheckedRelease checked{readCtyDat(decodeToUtf8(release.cty)), {}};
    const auto refuse = [&](int code, const std::string& reason) {
        checked.refused = refreshFailure(code, reason);
        return std::move(checked);
    };
    const auto damaged = [&](const std::string& name, const Failure& damage) {
        return refuse(damage.code, name + " is damaged: " + damage.reason);
    };
    const CtyData& data = checked.data;
    if (data.failure) return damaged(release.ctyName, data.failure);
    if (data.entities.size() < fewestEntities)
        return refuse(kCountryFileDamaged, release.ctyName + " is damaged: it holds " +
                                               countText(data.entities.size(), "entity", "entities") +
                                               ", a complete one at least " + std::to_string(fewestEntities));
    if (ctyPrefixes(data).empty()) return damaged(release.ctyName, {kCountryFileDamaged, "no prefixes found"});
    if (release.csv) {
        const CtyCsv csv = readCtyCsv(decodeToUtf8(*release.csv));
        if (csv.failure) return damaged(release.csvName, csv.failure);
        if (const Failure mismatch = ctyCsvMismatch(data, csv))
            return refuse(mismatch.code,
                          release.csvName + " does not belong with " + release.ctyName + ": " + mismatch.reason);
    }
    return checked;
}

RefreshResult writeRelease(const NewCountryFiles& release, const CtyData& newData, const CountryFilePaths& paths,
                           bool writeCty) {
    // The database is read and replaced under the folder's lock: a line
    // appended meanwhile waits and lands in the new file.
    const FolderLock lock = FolderLock::forFile(paths.country);
    if (lock.failure()) return refreshFailure(paths.country, ": cannot be written: ", lock.failure());
    const FileBytes country = readFileBytes(paths.country, kCountryLimit);
    if (country.failure && country.failure.code != kFileNotFound)
        return refreshFailure(paths.country, ": cannot be read: ", country.failure);
    // The cty.dat the present lines came from: a damaged or missing one only
    // means that fewer unmarked lines are known as its own.
    const FileBytes oldCty = readFileBytes(paths.cty, kLargestCtyFile);
    const CtyData oldData = readCtyDat(decodeToUtf8(oldCty.bytes));

    const Encoding encoding = textFormatOf(country.bytes).encoding;
    const CountryRefresh refresh = refreshCountryText(newData, decodeToUtf8(country.bytes), oldData);
    // The files that come from one source are replaced together: all new, or
    // after any failure all as they were.
    std::vector<NewFile> set;
    // A name the file's old encoding cannot hold makes it a UTF-8 file.
    set.push_back({paths.country, encodeForFile(refresh.text, encoding).bytes});
    if (writeCty) set.push_back({paths.cty, release.cty});
    if (release.csv) set.push_back({paths.csv, *release.csv});
    if (const Failure failure = replaceFiles(set))
        return refreshFailure(paths.country, ": cannot be written: ", failure);
    RefreshResult result;
    result.ctyLines = refresh.ctyLines;
    result.keptLines = refresh.keptLines;
    return result;
}

}  // namespace

RefreshResult refreshCountryFiles(const std::string& newCtyPath, const std::string& countryPath,
                                  const std::string& ctyPath) {
    FileBytes newCty = readFileBytes(newCtyPath, kLargestCtyFile);
    if (newCty.failure) return refreshFailure(newCtyPath, ": cannot be read: ", newCty.failure);
    struct stat from {
    }, to{};
    const bool same = ::stat(newCtyPath.c_str(), &from) == 0 && ::stat(ctyPath.c_str(), &to) == 0 &&
                      from.st_dev == to.st_dev && from.st_ino == to.st_ino;
    return refreshCountryFiles({newCtyPath, std::move(newCty.bytes), {}, std::nullopt},
                               {countryPath, ctyPath, {}}, !same);
}

CountryFileTargets prepareCountryFiles(const FileLocations& locations) {
    CountryFileTargets targets;
    // The lines the user added are kept from the database, so the user's copy
    // starts as the shipped one.
    const std::pair<const char*, std::string*> files[] = {{kCountryFileName, &targets.paths.country},
                                                          {kCtyFileName, &targets.paths.cty},
                                                          {kCtyCsvFileName, &targets.paths.csv}};
    for (const auto& [name, path] : files) {
        WriteTarget target = locations.prepareWrite(name, name == std::string_view(kCountryFileName));
        *path = std::move(target.path);
        if (target.failure && !targets.failure) {
            targets.failedPath = *path;
            targets.failure = std::move(target.failure);
        }
    }
    return targets;
}

RefreshResult refreshCountryFiles(const NewCountryFiles& release, const CountryFilePaths& paths, bool writeCty) {
    const CheckedRelease checked = checkRelease(release, 0);
    if (checked.refused.failure) return checked.refused;
    return writeRelease(release, checked.data, paths, writeCty);
}

RefreshResult updateCountryFiles(const FileLocations& locations, const NewCountryFiles& release) {
    // Checked before anything is written: a refused release leaves no user
    // copy of the database behind either.
    const CheckedRelease checked = checkRelease(release, kFewestReleaseEntities);
    if (checked.refused.failure) return checked.refused;
    const CountryFileTargets targets = prepareCountryFiles(locations);
    if (targets.failure) return refreshFailure(targets.failedPath, ": cannot be written: ", targets.failure);
    return writeRelease(release, checked.data, targets.paths, true);
}

std::string refreshSummary(const RefreshResult& result) {
    return "The database now holds the " + countText(result.ctyLines, "prefix", "prefixes") +
           " of the new cty.dat and the " + countText(result.keptLines, "line", "lines") +
           " you had added.";
}

}  // namespace tarvelo
