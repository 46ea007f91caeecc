/*
 * Builds country.txt text from parsed cty.dat data and refreshes an existing country.txt from a
 * newer cty.dat. ctyPrefixes flattens the non-exact aliases into records, countryFileText writes
 * them as marked lines, and UserLineTest decides which old lines the user added so that
 * refreshCountryText can append them after the new cty lines.
 */
#include "callsign/CountryFile.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/Text.h"
#include "database/PrefixLine.h"
#include "database/RecordLayout.h"

namespace tarvelo {

namespace {

// The line without its lead field, as a cty.dat line and a user's line compare.
std::string_view afterLead(std::string_view line) {
    // The lead field is ASCII in every line this program writes; a line whose
    // first six bytes are not is compared whole and so never equals a cty.dat line.
    if (line.size() < kLeadField.chars) return trimTrailingBlanks(line);
    for (std::size_t i = 0; i < kLeadField.chars; ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80) return line;
    return trimTrailingBlanks(line.substr(kLeadField.chars));
}

std::string_view lineEndOf(std::string_view text) {
    // The old file's first line ending is reused; text with none, such as an empty file, gets CR
    // LF.
    return lineEndText(firstLineEnding(text).value_or(LineEnding::CrLf));
}

}  // namespace

std::vector<std::string_view> lineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::vector<CtyPrefix> ctyPrefixes(const CtyData& data) {
    std::vector<CtyPrefix> prefixes;
    for (const CtyAlias& alias : data.aliases) {
        if (alias.exactCall) continue;
        const CtyEntity& entity = data.entities[alias.entity];
        // cqZone comes from the effective place, so a prefix with a CQ override carries that zone
        // rather than the entity's.
        prefixes.push_back({alias.text, entity.primaryPrefix,
                            twoDigits(effectivePlace(data, alias).cqZone), entity.name});
    }
    return prefixes;
}

std::string countryFileText(const std::vector<CtyPrefix>& prefixes, std::string_view lineEnd) {
    std::string text;
    for (const CtyPrefix& p : prefixes) {
        text += buildPrefixLine(p.prefix, p.dxcc, p.cqZone, p.country, kCtyLineLead);
        // Every line, the last one included, ends with lineEnd.
        text += lineEnd;
    }
    return text;
}

UserLineTest::UserLineTest(std::string_view countryText, const std::vector<const CtyData*>& ctyFiles) {
    forEachLine(countryText, [&](std::string_view line) { marked_ = marked_ || line.starts_with(kCtyLineLead); });
    // With marks present the mark alone decides, so the cty lines are never built.
    if (marked_) return;
    for (const CtyData* data : ctyFiles) {
        // Built with the default lead and then cut after it, so the comparison sees only the
        // record's content, whatever the lead holds.
        for (const CtyPrefix& p : ctyPrefixes(*data))
            ctyLines_.emplace_back(afterLead(buildPrefixLine(p.prefix, p.dxcc, p.cqZone, p.country)));
    }
    // Sorted so that the test can use binary_search.
    std::sort(ctyLines_.begin(), ctyLines_.end());
}

bool UserLineTest::operator()(std::string_view line) const {
    if (line.starts_with(kCtyLineLead)) return false;
    const std::string_view rest = afterLead(line);
    if (rest.empty()) return false;  // an empty line is nobody's record
    // In a marked database any non-empty unmarked line is the user's; otherwise a line is the
    // user's only when it equals no line of the given cty files.
    return marked_ || !std::binary_search(ctyLines_.begin(), ctyLines_.end(), rest);
}

CountryRefresh refreshCountryText(const CtyData& newCty, std::string_view oldCountryText,
                                  const CtyData& oldCty) {
    CountryRefresh refresh;
    const std::string_view lineEnd = lineEndOf(oldCountryText);
    const std::vector<CtyPrefix> prefixes = ctyPrefixes(newCty);
    refresh.text = countryFileText(prefixes, lineEnd);
    refresh.ctyLines = prefixes.size();
    // Both the old and the new cty.dat are given, so an unmarked line matching a line made from
    // either one is dropped.
    const UserLineTest isUserLine(oldCountryText, {&oldCty, &newCty});
    for (std::string_view line : lineViews(oldCountryText)) {
        if (!isUserLine(line)) continue;
        refresh.text += line;
        refresh.text += lineEnd;
        ++refresh.keptLines;
    }
    return refresh;
}

}  // namespace tarvelo
