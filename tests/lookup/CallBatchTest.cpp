// Answers for programs: the line splitter of the batch, the JSON object of one
// call, and the batch over files, with the shipped country files.
#include "lookup/CallBatch.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "callsign/CallFiles.h"
#include "common/PosixIo.h"
#include "tests/support/TempFolder.h"

namespace tarvelo {
namespace {

// Feeds the bytes to one LineSplitter in pieces of chunk bytes and collects each line it passes to
// the callback; finish then gives the last line when the bytes end without a line end. For "A\nB"
// in chunks of 2 the feeds are "A\n" and "B", feed yields "A" and finish yields "B".
std::vector<std::string> splitInChunks(std::string_view bytes, std::size_t chunk) {
    std::vector<std::string> lines;
    LineSplitter splitter;
    const auto add = [&](std::string_view line) { lines.emplace_back(line); };
    for (std::size_t pos = 0; pos < bytes.size(); pos += chunk) splitter.feed(bytes.substr(pos, chunk), add);
    splitter.finish(add);
    return lines;
}

// The lines are the same however the bytes come in: a CR LF split between
// two reads is one line end.
TEST(LineSplitter, EveryLineEndAcrossChunkBorders) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"DL1ABC\nIT9ABC\n", {"DL1ABC", "IT9ABC"}},
        {"DL1ABC\r\nIT9ABC\r\n", {"DL1ABC", "IT9ABC"}},
        {"DL1ABC\rIT9ABC\r", {"DL1ABC", "IT9ABC"}},
        {"DL1ABC\r\n\r\n\nIT9ABC", {"DL1ABC", "", "", "IT9ABC"}},  // empty lines; no last line end
        {"\n", {""}},
        {"", {}},
        {"\r\r\n\n", {"", "", ""}},
        {std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
    };
    // Chunk sizes run from 1, where a CR and its LF always arrive in separate feeds, up to one
    // more than the length, where everything arrives in one feed. For the empty input only chunk 1
    // is tried: no feed happens, and finish must give no line at all.
    for (const auto& c : cases)
        for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk)
            EXPECT_EQ(splitInChunks(c.bytes, chunk), c.lines) << c.bytes << " in chunks of " << chunk;
}

// The line is 1000 bytes longer than kMaxBatchLine and arrives in one 65536-byte chunk. The
// splitter must keep its first kMaxBatchLine bytes, drop the rest up to the LF, and still start
// the next line cleanly.
TEST(LineSplitter, AnOverlongLineKeepsItsHeadAndTheNextLineComesWhole) {
    const std::string longLine(kMaxBatchLine + 1000, 'Q');
    const std::vector<std::string> lines = splitInChunks(longLine + "\nDL1ABC", 65536);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), kMaxBatchLine);
    EXPECT_EQ(lines[1], "DL1ABC");
}

std::string shippedFile(const std::string& name) {
    std::ifstream in(std::string(TARVELO_SHIPPED_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Function-local static, so the shipped country files are read and indexed once, by the first test
// that asks, and every later test shares the result.
const CallIndex& index() {
    static const CallIndex shipped(
        shippedFile("cty.dat"), "", shippedFile("cty.csv"),
        std::make_shared<const PlaceTables>(
            readPlaceTables(shippedFile("cty-zones.csv"), shippedFile("call-areas.csv"))));
    return shipped;
}

// A parse error is recorded as a non-fatal failure that shows the JSON. The document is returned
// anyway, so the test goes on with its other checks.
rapidjson::Document parsed(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

constexpr std::time_t kDecember = 1797148140;  // 2026-12-13 07:49 UTC

TEST(CallJson, TheFieldsOfAnAnswer) {
    CallAnswerContext context{"JO31", kDecember};
    std::string json;
    // The line carries blanks and lower case; the answer's call field must show it trimmed and
    // upper-cased.
    appendCallJson(json, " it9abc ", index().resolve("IT9ABC"), context);
    const rapidjson::Document d = parsed(json);
    EXPECT_STREQ(d["call"].GetString(), "IT9ABC");
    EXPECT_TRUE(d["found"].GetBool());
    EXPECT_STREQ(d["entity"].GetString(), "Sicily");
    EXPECT_STREQ(d["prefix"].GetString(), "IT9");
    EXPECT_EQ(d["dxcc"].GetInt(), 248);
    EXPECT_STREQ(d["dxcc_name"].GetString(), "Italy");
    EXPECT_TRUE(d["wae"].GetBool());
    EXPECT_EQ(d["cq"].GetInt(), 15);
    EXPECT_EQ(d["itu"].GetInt(), 28);
    EXPECT_STREQ(d["continent"].GetString(), "EU");
    EXPECT_DOUBLE_EQ(d["latitude"].GetDouble(), 37.5);
    EXPECT_DOUBLE_EQ(d["longitude"].GetDouble(), 14.0);  // east positive
    EXPECT_STREQ(d["time_zone"].GetString(), "Europe/Rome");
    EXPECT_STREQ(d["local_time"].GetString(), "2026-12-13T08:49:00+01:00");
    EXPECT_TRUE(std::string(d["sunrise"].GetString()).starts_with("2026-12-13T06:"));
    EXPECT_TRUE(std::string(d["sunset"].GetString()).ends_with("Z"));
    ASSERT_TRUE(d.HasMember("short_path_azimuth"));
    EXPECT_GT(d["short_path_km"].GetInt(), 1000);
    // The long path azimuth is the short one turned half a circle and wrapped into 0..359: a short
    // azimuth of 300 gives (300 + 180) % 360 = 120.
    EXPECT_EQ((d["short_path_azimuth"].GetInt() + 180) % 360, d["long_path_azimuth"].GetInt());

    // Without a home there are no paths; southern summer time; west is negative.
    json.clear();
    // An empty home locator in the context leaves the path fields out of the answer.
    appendCallJson(json, "VK2ABC", index().resolve("VK2ABC"), CallAnswerContext{"", kDecember});
    const rapidjson::Document vk = parsed(json);
    EXPECT_FALSE(vk.HasMember("short_path_azimuth"));
    EXPECT_STREQ(vk["local_time"].GetString(), "2026-12-13T18:49:00+11:00");
    json.clear();
    appendCallJson(json, "W1AW/6", index().resolve("W1AW/6"), CallAnswerContext{"", kDecember});
    EXPECT_LT(parsed(json)["longitude"].GetDouble(), -110);
    EXPECT_STREQ(parsed(json)["local_time"].GetString(), "2026-12-12T23:49:00-08:00");

    // In polar night there is no sunrise or sunset.
    json.clear();
    appendCallJson(json, "JW5RIA", index().resolve("JW5RIA"), CallAnswerContext{"", kDecember});
    EXPECT_TRUE(parsed(json)["sunrise"].IsNull());
    EXPECT_TRUE(parsed(json)["sunset"].IsNull());
}

// A not-found answer holds exactly two members, found and call, whatever the line held.
TEST(CallJson, NothingFoundGivesTheCallMadeValidAndNothingElse) {
    const struct {
        std::string line;
        const char* call;
    } cases[] = {
        {"  q/x ", "Q/X"},
        {"", ""},
        {"\xFF\xFE", "\xC5\xB8\xC3\x9E"},  // Windows-1252, upper-cased
        {std::string("A\0\"\\", 4), nullptr},
    };
    for (const auto& c : cases) {
        std::string json;
        appendCallJson(json, c.line, index().resolve(c.line), CallAnswerContext{});
        const rapidjson::Document d = parsed(json);
        EXPECT_EQ(d.MemberCount(), 2u) << json;
        EXPECT_FALSE(d["found"].GetBool());
        // The call is read with its length because the NUL in the last case would end it as a C
        // string. The quote and backslash must come back byte for byte through the JSON escaping.
        const std::string call(d["call"].GetString(), d["call"].GetStringLength());
        // A null call in the table selects, for the comparison, the four-byte string with its NUL,
        // which a C string literal cannot carry.
        EXPECT_EQ(call, c.call ? std::string(c.call) : std::string("A\0\"\\", 4));
    }
}

// The batch over files: one answer a line, in order, whatever the lines hold.
TEST(CallBatch, OneAnswerALineInOrder) {
    test::TempFolder folder;
    const std::string bigLine(10u << 20, 'X');
    // Six lines in all: CR LF and LF ends, an empty line, two non-UTF-8 bytes, a 10 MiB line and a
    // last line with no end. So six answers must come back, in the same order.
    folder.write("in", "DL1ABC\r\nIT9ABC\n\n\xFF\xFE\n" + bigLine + "\nW1AW/6");
    const int in = ::open(folder.path("in").c_str(), O_RDONLY);
    const int out = ::open(folder.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    // true asks for JSON answers; the record run below passes false and gets record lines.
    CallBatchAnswerer answerer(index(), CallAnswerContext{"", kDecember}, true);
    Failure failure = runCallBatch(in, out, answerer);
    EXPECT_EQ(failure.code, 0) << failure.reason;
    ::close(in);
    ::close(out);

    // The output is split with the same LineSplitter, in 1 MiB chunks.
    std::vector<std::string> answers = splitInChunks(folder.read("out"), 1u << 20);
    ASSERT_EQ(answers.size(), 6u);
    // The 10 MiB line has no call to compare as text; its call is checked by length further down.
    const char* calls[] = {"DL1ABC", "IT9ABC", "", "\xC5\xB8\xC3\x9E", nullptr, "W1AW/6"};
    const bool found[] = {true, true, false, false, false, true};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const rapidjson::Document d = parsed(answers[i]);
        EXPECT_EQ(d["found"].GetBool(), found[i]) << i;
        if (calls[i]) {
            EXPECT_STREQ(d["call"].GetString(), calls[i]);
        }
    }
    EXPECT_EQ(parsed(answers[4])["call"].GetStringLength(), bigLine.size());
    EXPECT_EQ(parsed(answers[1])["dxcc"].GetInt(), 248);

    // Record lines: the found line, or the not-found text, each ended by CR LF.
    folder.write("in", "DL1ABC\nQ/X");
    const int in2 = ::open(folder.path("in").c_str(), O_RDONLY);
    // The file exists from the first run, so O_TRUNC alone empties it without O_CREAT.
    const int out2 = ::open(folder.path("out").c_str(), O_WRONLY | O_TRUNC);
    CallBatchAnswerer records(index(), CallAnswerContext{}, false);
    EXPECT_EQ(runCallBatch(in2, out2, records).code, 0);
    ::close(in2);
    ::close(out2);
    // callRecordLine's result is used as is, so it must carry its own CR LF; the not-found line
    // "Q/X" gives only the fixed text.
    EXPECT_EQ(folder.read("out"), callRecordLine(*index().resolve("DL1ABC")) + "--call not found!\r\n");

    // A failed write is a failure, named.
    const int readOnly = ::open(folder.path("in").c_str(), O_RDONLY);
    // The output descriptor is opened read-only, so each write to it fails. runCallBatch must then
    // report the access error, with a reason naming the failed write.
    const int in3 = ::open(folder.path("in").c_str(), O_RDONLY);
    failure = runCallBatch(in3, readOnly, records);
    EXPECT_EQ(failure.code, kPathFileAccessError);
    EXPECT_NE(failure.reason.find("cannot write"), std::string::npos) << failure.reason;
    ::close(in3);
    ::close(readOnly);
}

// A reader that went away (a closed pipe) ends the batch as a failure that is
// not told; any other failed write is told.
TEST(CallBatch, AReaderThatWentAwayIsToldApart) {
    test::TempFolder folder;
    folder.write("in", "DL1ABC\n");
    // Each run opens the input afresh, answers in record mode and returns the batch end for the
    // caller to inspect.
    const auto run = [&](int out) {
        const int in = ::open(folder.path("in").c_str(), O_RDONLY);
        CallBatchAnswerer records(index(), CallAnswerContext{}, false);
        const CallBatchEnd end = runCallBatch(in, out, records);
        ::close(in);
        return end;
    };
    // Closing the read end at once leaves a pipe with no reader, so any write to ends[1] fails
    // with EPIPE.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // Writing to such a pipe raises SIGPIPE, which by default ends the process. The signal is
    // ignored for this one run, and the old handler is put back afterwards.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    const CallBatchEnd gone = run(ends[1]);
    std::signal(SIGPIPE, oldHandler);
    ::close(ends[1]);
    // A CallBatchEnd tests true when the batch ended in failure; readerGone marks the failure that
    // came from the pipe.
    EXPECT_TRUE(gone);
    EXPECT_TRUE(gone.readerGone) << gone.reason;

    const int readOnly = ::open(folder.path("in").c_str(), O_RDONLY);
    // A read-only descriptor as output fails too, but not as a gone reader, so readerGone stays
    // false.
    const CallBatchEnd refused = run(readOnly);
    ::close(readOnly);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(refused.readerGone);
}

}  // namespace
}  // namespace tarvelo
