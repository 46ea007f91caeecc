/*
 * Reads cty.csv into rows of primary prefix, WAE flag, name and DXCC number, stopping at the first
 * bad line, and builds from those rows a table that gives each cty.dat entity its DXCC number and
 * list name. ctyCsvMismatch checks a parsed cty.dat against the rows, first by entity count and
 * then by looking up each entity in that table.
 */
#include "callsign/CtyCsv.h"

#include <algorithm>
#include <charconv>

#include "common/Text.h"

namespace tarvelo {

namespace {

constexpr std::size_t kFields = 10;
constexpr int kHighestDxcc = 999;  // ADIF numbers have three digits

}  // namespace

CtyCsv readCtyCsv(std::string_view text) {
    CtyCsv csv;
    std::size_t number = 0;
    forEachLine(text, [&](std::string_view line) {
        ++number;
        if (csv.failure || trimBlanks(line).empty()) return;
        std::string_view fields[kFields];
        std::size_t count = 0;
        std::size_t start = 0;
        // At most ten fields are cut; the tenth runs to the next comma or to the line's end, which
        // the check below uses to spot an eleventh field.
        while (count < kFields) {
            const std::size_t comma = line.find(',', start);
            fields[count++] = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        const auto wrong = [&](const char* what) {
            csv.failure = {kCountryFileDamaged, "line " + std::to_string(number) + ": " + what};
        };
        // The aliases, the last field, hold no comma: one more is a field too many.
        if (count != kFields || fields[kFields - 1].data() + fields[kFields - 1].size() != line.data() + line.size())
            return wrong("it does not have its ten fields");
        if (!trimBlanks(fields[9]).ends_with(';')) return wrong("the prefix list is not ended by ';'");
        CtyCsvRow row;
        std::string_view prefix = trimBlanks(fields[0]);
        row.wae = prefix.starts_with('*');
        if (row.wae) prefix.remove_prefix(1);
        row.primaryPrefix = prefix;
        row.name = trimBlanks(fields[1]);
        const std::string_view dxcc = trimBlanks(fields[2]);
        // The whole field must parse as an int, so "+12", "12a" or an empty field fails, as does
        // any number outside 1 to 999.
        const auto [end, ec] = std::from_chars(dxcc.data(), dxcc.data() + dxcc.size(), row.dxcc);
        if (ec != std::errc() || end != dxcc.data() + dxcc.size() || row.dxcc < 1 || row.dxcc > kHighestDxcc)
            return wrong("the DXCC number is not a number from 1 to 999");
        if (row.primaryPrefix.empty() || row.name.empty()) return wrong("the entity has no name or no main prefix");
        csv.rows.push_back(std::move(row));
    });
    return csv;
}

DxccTable::DxccTable(const CtyCsv& csv) {
    for (const CtyCsvRow& row : csv.rows) {
        DxccEntity dxcc{row.dxcc, row.name};
        // A WAE row takes the name of the first non-WAE row with the same number; when there is
        // none it keeps its own name.
        if (row.wae) {
            // The entity on the DXCC list is the one with the same number and no "*".
            const auto parent = std::find_if(csv.rows.begin(), csv.rows.end(),
                                             [&](const CtyCsvRow& r) { return !r.wae && r.dxcc == row.dxcc; });
            if (parent != csv.rows.end()) dxcc.name = parent->name;
        }
        // try_emplace keeps the first row of a repeated primary prefix.
        byPrefix_.try_emplace(row.primaryPrefix, std::move(dxcc));
    }
}

DxccEntity DxccTable::operator()(const CtyEntity& entity) const {
    const auto it = byPrefix_.find(entity.primaryPrefix);
    // An unknown prefix gives number 0 and an empty name.
    if (it == byPrefix_.end()) return {};
    // An entity of the DXCC list goes by its cty.dat name, which may be longer.
    return entity.wae ? it->second : DxccEntity{it->second.number, entity.name};
}

Failure ctyCsvMismatch(const CtyData& cty, const CtyCsv& csv) {
    // The count is checked first, so a cty.csv with a different number of entities fails before
    // any lookup.
    if (cty.entities.size() != csv.rows.size())
        return {kCountryFileDamaged, "cty.csv lists " + std::to_string(csv.rows.size()) +
                                   " entities, cty.dat " + std::to_string(cty.entities.size())};
    const DxccTable table(csv);
    // Only the first entity whose prefix has no row is reported; the entities after it are not
    // checked.
    for (const CtyEntity& entity : cty.entities)
        if (table(entity).number == 0)
            return {kCountryFileDamaged, "cty.csv does not list " + entity.primaryPrefix};
    return {};
}

}  // namespace tarvelo
