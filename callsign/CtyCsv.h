#pragma once
// cty.csv, published beside cty.dat in the same release: one line per entity
// in cty.dat's order, ten comma-separated fields: primary prefix ("*" for an
// entity that counts only for the WAE and CQ contests), name, ADIF DXCC number,
// continent, CQ zone, ITU zone, latitude, longitude (west positive), offset from
// UTC (west positive), and the aliases separated by blanks and ended by ";".
// Read here for the DXCC number, which cty.dat lacks. Plain C++, no window code.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "callsign/CtyDat.h"

namespace tarvelo {

struct CtyCsvRow {
    std::string primaryPrefix;  // without "*"
    bool wae = false;
    std::string name;
    int dxcc = 0;  // the ADIF number; for a WAE-only entity its DXCC entity's
};

struct CtyCsv {
    std::vector<CtyCsvRow> rows;
    // Set when a line cannot be read (kCountryFileDamaged): what is wrong, naming
    // the line. The rows before it are kept.
    Failure failure;
};

// Reads the whole text (decoded). Blank lines are skipped; a line without its
// ten fields or with a number that is no DXCC number is an error.
CtyCsv readCtyCsv(std::string_view text);

// An entity's DXCC entity: its ADIF number (0 when cty.csv does not list it)
// and the name of the entity that carries the number on the DXCC list (for a
// WAE-only entity, the entity it belongs to).
struct DxccEntity {
    int number = 0;
    std::string name;
};

class DxccTable {
public:
    DxccTable() = default;
    explicit DxccTable(const CtyCsv& csv);
    DxccEntity operator()(const CtyEntity& entity) const;

private:
    std::unordered_map<std::string, DxccEntity> byPrefix_;  // the first line of each primary prefix
};

// What is wrong when cty.csv does not belong with cty.dat (kCountryFileDamaged): a
// different number of entities or an entity missing; no failure when every
// entity has its number.
Failure ctyCsvMismatch(const CtyData& cty, const CtyCsv& csv);

}  // namespace tarvelo
