// The batch of --call -: arbitrary bytes as standard input, coming in chunks.
// Input: one byte for the chunk size, then the bytes.
//
// Oracles: the lines are the same however the bytes are cut into chunks; every
// line gets exactly one answer line, a JSON object that parses, holds valid
// UTF-8 and names the line's call; a record-line answer ends with CR LF.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Text.h"
#include "fuzz/FuzzCheck.h"
#include "lookup/CallBatch.h"

using namespace tarvelo;

namespace {

// A small country file with a prefix, overrides, an exact call, a WAE-only
// entity and a call-area entity, with its cty.csv and place tables.
constexpr const char* kCty =
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL,=DL0XYZ/P(15);\n"
    "Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:\n"
    "    I;\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9;\n"
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,W,N,W6(3)[6];\n"
    "Svalbard:                 40:  18:  EU:   78.00:   -16.00:    -1.0:  JW:\n"
    "    JW;\n";
constexpr const char* kCsv =
    "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL =DL0XYZ/P(15);\n"
    "I,Italy,248,EU,15,28,42.82,-12.58,-1.0,I;\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,K W N W6(3)[6];\n"
    "JW,Svalbard,259,EU,40,18,78.00,-16.00,-1.0,JW;\n";

const CallIndex& index() {
    static const CallIndex shared(
        kCty, " 0000 QQ9               QQ     07  NOWHERE ISLAND \r\n", kCsv,
        std::make_shared<const PlaceTables>(readPlaceTables(
            "DL,Europe/Berlin\nI,Europe/Rome\nIT9,Europe/Rome\nK,America/Chicago\nJW,Arctic/Longyearbyen\n",
            "K,,6,37.24,-119.61,America/Los_Angeles,US-CA\n")));
    return shared;
}

std::vector<std::string> lines(std::string_view bytes, std::size_t chunk) {
    std::vector<std::string> result;
    LineSplitter splitter;
    const auto add = [&](std::string_view line) { result.emplace_back(line); };
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk) splitter.feed(bytes.substr(pos, chunk), add);
    splitter.finish(add);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t chunk = data[0] % 16 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<std::string> whole = lines(bytes, bytes.size() + 1);
    REQUIRE(lines(bytes, chunk) == whole);

    CallBatchAnswerer json(index(), CallAnswerContext{"JO31", 1797148140}, true);
    CallBatchAnswerer records(index(), CallAnswerContext{}, false);
    for (const std::string& line : whole) {
        std::string answer;
        json.answer(line, answer);
        REQUIRE(answer.ends_with('\n'));
        REQUIRE(answer.find('\n') == answer.size() - 1);  // one line: the object holds no line end
        REQUIRE(isValidUtf8(answer));
        rapidjson::Document d;
        d.Parse(answer.c_str(), answer.size() - 1);
        REQUIRE(!d.HasParseError() && d.IsObject());
        REQUIRE(d.HasMember("call") && d["call"].IsString() && d["found"].IsBool());
        const std::string call(d["call"].GetString(), d["call"].GetStringLength());
        REQUIRE(call == answerCallText(line));
        if (!d["found"].GetBool()) REQUIRE(d.MemberCount() == 2);

        std::string record;
        records.answer(line, record);
        REQUIRE(record.ends_with("\r\n"));
        REQUIRE(d["found"].GetBool() == (record != "--call not found!\r\n"));
    }
    return 0;
}
