/*
 * Turns the text of a cty.dat file into prefix records, and those records into country.txt lines.
 * parseCtyFile walks the text one entry at a time: it cuts the eight header fields at colons,
 * takes the comma list up to the next semicolon, and hands each list item to readAlias. readAlias
 * drops the override markers and keeps only a CQ zone given in parentheses. A prefix takes that
 * zone, or else the entity's header zone, both brought to two characters by zoneText. The first
 * malformed entry ends the parse with an error and keeps the records made before it.
 */
#include "tools/cty2country/CtyFile.h"

#include "database/PrefixLine.h"

namespace tarvelo {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A zone of one or two digits in the two-digit form; two blanks otherwise.
std::string zoneText(std::string_view zone) {
    zone = trim(zone);
    // For example " 5" gives "05" and "14" stays, while "123", "5a" or a blank field give two
    // blanks.
    if (zone.empty() || zone.size() > 2) return "  ";
    for (char c : zone)
        if (c < '0' || c > '9') return "  ";
    return zone.size() == 1 ? "0" + std::string(zone) : std::string(zone);
}

struct Alias {
    std::string prefix;
    std::string cqZone;  // empty when the prefix has no CQ zone of its own
};

// Strips the override markers of one prefix, keeping its own CQ zone.
// Returns false for a marker that is never closed.
bool readAlias(std::string_view text, Alias& alias) {
    // Every character outside a marker, except white space, goes to the prefix. A marker's
    // contents are skipped, and only those of parentheses are read as a zone, so "K(4)[7]" gives
    // prefix "K" and zone "04"; a later parenthesised zone replaces an earlier one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char close = 0;
        switch (text[i]) {
        case '(': close = ')'; break;
        case '[': close = ']'; break;
        case '<': close = '>'; break;
        case '{': close = '}'; break;
        case '~': close = '~'; break;
        default: break;
        }
        if (close == 0) {
            if (!isSpace(text[i])) alias.prefix += text[i];
            continue;
        }
        const std::size_t end = text.find(close, i + 1);
        if (end == std::string_view::npos) return false;
        if (close == ')') alias.cqZone = zoneText(text.substr(i + 1, end - i - 1));
        i = end;
    }
    return true;
}

}  // namespace

CtyContents parseCtyFile(std::string_view text) {
    CtyContents contents;
    std::size_t pos = 0;
    for (int entry = 1;; ++entry) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        // White space after the last semicolon ends the file without an error.
        if (pos >= text.size()) break;
        const std::string where = "entry " + std::to_string(entry);

        std::string_view header[8];
        for (auto& field : header) {
            const std::size_t colon = text.find(':', pos);
            const std::size_t semicolon = text.find(';', pos);
            // A semicolon before the next colon means the entry's list ended while its header
            // still lacked fields.
            if (colon == std::string_view::npos || semicolon < colon) {
                contents.error = where + ": the header does not have its eight fields";
                return contents;
            }
            field = trim(text.substr(pos, colon - pos));
            pos = colon + 1;
        }
        const std::size_t end = text.find(';', pos);
        if (end == std::string_view::npos) {
            contents.error = where + ": the prefix list is not ended by ';'";
            return contents;
        }
        const std::string_view list = text.substr(pos, end - pos);
        pos = end + 1;

        std::string_view dxcc = header[7];
        if (dxcc.starts_with('*')) dxcc.remove_prefix(1);
        if (header[0].empty() || dxcc.empty()) {
            contents.error = where + ": the entity has no name or no main prefix";
            return contents;
        }
        const std::string entityZone = zoneText(header[1]);

        std::size_t start = 0;
        // The test uses <= so that the item after the last comma is read too: for the list "K,W"
        // (size 3) the items start at 0 and 2, and start becomes 4 after "W".
        while (start <= list.size()) {
            std::size_t comma = list.find(',', start);
            if (comma == std::string_view::npos) comma = list.size();
            const std::string_view item = trim(list.substr(start, comma - start));
            start = comma + 1;
            // Exact call signs are left out, and an empty item, as from ",," or a trailing comma,
            // is skipped.
            if (item.empty() || item.starts_with('=')) continue;
            Alias alias;
            if (!readAlias(item, alias)) {
                contents.error = where + ": an override of " + std::string(item) + " is not closed";
                return contents;
            }
            // An item made only of markers leaves no prefix and adds no record.
            if (alias.prefix.empty()) continue;
            contents.prefixes.push_back({alias.prefix, std::string(dxcc),
                                         alias.cqZone.empty() ? entityZone : alias.cqZone,
                                         std::string(header[0])});
        }
    }
    return contents;
}

std::string countryFileText(const std::vector<CtyPrefix>& prefixes) {
    std::string text;
    for (const CtyPrefix& p : prefixes) {
        text += buildPrefixLine(p.prefix, p.dxcc, p.cqZone, p.country);
        text += "\r\n";
    }
    return text;
}

}  // namespace tarvelo
