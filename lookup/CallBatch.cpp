/*
 * Writes call answers either as JSON objects through rapidjson or as record lines, and runs the
 * batch over file descriptors. writeJson always writes "call" and "found"; for a match it writes a
 * fixed set of keys, using null for what the match lacks. The place texts (facts, local time, sun
 * times) come from placeTexts, either passed in by the caller or worked out for that one answer.
 * CallBatchAnswerer caches those texts per place and reuses one buffer. runCallBatch reads chunks,
 * splits them into lines with LineSplitter, answers each line, and writes the answers after every
 * chunk.
 */
#include "lookup/CallBatch.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <unistd.h>

#include "common/Files.h"
#include "common/PosixIo.h"
#include "common/Text.h"
#include "lookup/CallCommand.h"

namespace tarvelo {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void key(Writer& w, const char* name) { w.Key(name); }

void text(Writer& w, std::string_view value) {
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// 2026-12-13T18:49:00+11:00, or with Z for UTC.
std::string isoTime(std::chrono::sys_seconds utc, std::chrono::seconds offset) {
    using namespace std::chrono;
    // Adding the offset to UTC gives local wall time; flooring to days then gives the local date.
    // For example, 07:49:00 UTC with a +39600 s offset is 18:49:00 on the same date.
    const sys_seconds local = utc + offset;
    const sys_days day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(local - day);
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02lld", int(date.year()),
                          unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                          long(clock.minutes().count()), static_cast<long long>(clock.seconds().count()));
    // The offset is cut to whole minutes. For example, -19800 s gives -330 minutes, a magnitude of
    // 330, and the text "-05:30".
    const long long minutes = offset.count() / 60;
    if (minutes == 0) {
        std::snprintf(buffer + n, sizeof buffer - n, "Z");
    } else {
        const long long magnitude = minutes < 0 ? -minutes : minutes;
        std::snprintf(buffer + n, sizeof buffer - n, "%c%02lld:%02lld", minutes < 0 ? '-' : '+',
                      magnitude / 60, magnitude % 60);
    }
    return buffer;
}

void sunTime(Writer& w, const char* name, const std::optional<std::string>& when) {
    key(w, name);
    // A missing sun time becomes JSON null, so the key is present in every answer that has a
    // match.
    if (when) text(w, *when);
    else w.Null();
}

}  // namespace

// What an answer says of a place at the run's instant, as texts: worked out
// once for each place a batch meets.
struct AnswerPlaceTexts {
    CallFacts facts;
    std::string localTime;
    std::optional<std::string> sunrise, sunset;
};

namespace {

AnswerPlaceTexts placeTexts(const CallMatch& match, const CallAnswerContext& context) {
    AnswerPlaceTexts texts;
    // The facts are worked out once for the home locator and the run's instant. Local time uses
    // the facts' UTC offset, while sunrise and sunset are written in UTC with Z.
    texts.facts = callFacts(match, context.homeLocator, context.now);
    texts.localTime = isoTime(std::chrono::sys_seconds(std::chrono::seconds(context.now)), texts.facts.utcOffset);
    if (texts.facts.sun.rise) texts.sunrise = isoTime(*texts.facts.sun.rise, std::chrono::seconds(0));
    if (texts.facts.sun.set) texts.sunset = isoTime(*texts.facts.sun.set, std::chrono::seconds(0));
    return texts;
}

void writeJson(rapidjson::StringBuffer& buffer, std::string_view call, const std::optional<CallMatch>& match,
               const CallAnswerContext& context, const AnswerPlaceTexts* known) {
    // A null known means no cached texts, so they are worked out below into own.
    Writer w(buffer);
    // Doubles such as latitude and longitude are written with at most four decimals.
    w.SetMaxDecimalPlaces(4);
    w.StartObject();
    key(w, "call");
    text(w, answerCallText(call));
    key(w, "found");
    w.Bool(match.has_value());
    if (match) {
        const CtyPlace& place = match->place;
        key(w, "entity");
        text(w, callEntityName(*match));
        key(w, "prefix");
        if (match->entity) text(w, match->entity->primaryPrefix);
        else w.Null();
        key(w, "dxcc");
        if (match->dxcc.number > 0) w.Int(match->dxcc.number);
        else w.Null();
        key(w, "dxcc_name");
        if (match->dxcc.number > 0) text(w, match->dxcc.name);
        else w.Null();
        key(w, "wae");
        w.Bool(match->entity && match->entity->wae);
        key(w, "cq");
        if (place.cqZone > 0) w.Int(place.cqZone);
        else w.Null();
        key(w, "itu");
        if (match->hasPlace) w.Int(place.ituZone);
        else w.Null();
        key(w, "continent");
        if (match->hasPlace) text(w, place.continent);
        else w.Null();
        AnswerPlaceTexts own;
        // own lives until the function ends, so known stays valid for every use below.
        if (match->hasPlace && !known) {
            own = placeTexts(*match, context);
            known = &own;
        }
        // facts is null without a place; each use below is guarded by hasPlace.
        const CallFacts* facts = match->hasPlace ? &known->facts : nullptr;
        const auto orNull = [&](const char* name, auto write) {
            key(w, name);
            if (match->hasPlace) write();
            else w.Null();
        };
        orNull("latitude", [&] { w.Double(place.latitude); });
        // The stored longitude is west-positive and is negated for the answer; a zero is written
        // as 0.0 so it never appears as negative zero.
        orNull("longitude", [&] { w.Double(place.longitude == 0 ? 0.0 : -place.longitude); });  // east positive
        key(w, "time_zone");
        // A zone name is written only when the match has one and the facts found an abbreviation
        // for it.
        if (match->hasPlace && !match->timeZone.empty() && !facts->zoneAbbreviation.empty())
            text(w, match->timeZone);
        else w.Null();
        orNull("local_time", [&] { text(w, known->localTime); });
        sunTime(w, "sunrise", match->hasPlace ? known->sunrise : std::nullopt);
        sunTime(w, "sunset", match->hasPlace ? known->sunset : std::nullopt);
        // Without a home, the four path keys are left out entirely rather than written as null.
        if (match->hasPlace && facts->hasHome) {
            const auto path = [&](const char* azimuth, const char* km, const Bearing& b) {
                key(w, azimuth);
                // Azimuth is floored, so 359.7 is written as 359.
                w.Int(static_cast<int>(std::floor(b.azimuth)));
                key(w, km);
                w.Int(static_cast<int>(WholeKilometres(b.distanceKm)));
            };
            path("short_path_azimuth", "short_path_km", facts->shortPath);
            path("long_path_azimuth", "long_path_km", facts->longPath);
        }
    }
    w.EndObject();
}

}  // namespace

std::string answerCallText(std::string_view call) {
    // Pure ASCII input skips decoding and is upper-cased by hand, a-z only; any other byte sends
    // the whole text through decoding and toUpperUtf8.
    const bool ascii = std::all_of(call.begin(), call.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string upper = ascii ? std::string(call) : toUpperUtf8(textToUtf8(call));
    if (ascii)
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(upper.begin(), upper.end(), blank);
    const auto last = std::find_if_not(upper.rbegin(), upper.rend(), blank).base();
    // Trims spaces, tabs, CR and LF at both ends, so "  k1abc\r" becomes "K1ABC"; an all-blank
    // call gives an empty string.
    return first < last ? std::string(first, last) : std::string();
}

void appendCallJson(std::string& out, std::string_view call, const std::optional<CallMatch>& match,
                    const CallAnswerContext& context) {
    rapidjson::StringBuffer buffer;
    // With no cache here, the place texts are worked out for this one answer.
    writeJson(buffer, call, match, context, nullptr);
    out.append(buffer.GetString(), buffer.GetSize());
}

// The texts of each place (position, zone, cty.dat offset) seen in this run,
// and one buffer for every answer.
struct CallBatchAnswerer::Cache {
    // Places equal in latitude, longitude, UTC offset and zone name share one set of texts; the
    // doubles are compared exactly.
    std::map<std::tuple<double, double, double, std::string>, AnswerPlaceTexts> places;
    rapidjson::StringBuffer buffer;
};

CallBatchAnswerer::CallBatchAnswerer(const CallIndex& index, CallAnswerContext context, bool json)
    : index_(index), context_(std::move(context)), json_(json), cache_(std::make_unique<Cache>()) {}

CallBatchAnswerer::~CallBatchAnswerer() = default;

void CallBatchAnswerer::answer(std::string_view line, std::string& out) {
    const std::optional<CallMatch> match = index_.resolve(line);
    if (!json_) {
        // Text answers use neither the cache nor the buffer, and end with CR LF.
        out += match ? callRecordLine(*match) : std::string(kCallNotFoundText) + "\r\n";
        return;
    }
    const AnswerPlaceTexts* place = nullptr;
    if (match && match->hasPlace) {
        const CtyPlace& p = match->place;
        auto key = std::make_tuple(p.latitude, p.longitude, p.utcOffset, match->timeZone);
        auto it = cache_->places.find(key);
        if (it == cache_->places.end())
            it = cache_->places.emplace(std::move(key), placeTexts(*match, context_)).first;
        place = &it->second;
    }
    // Clearing keeps the buffer's storage, so later answers reuse it.
    cache_->buffer.Clear();
    writeJson(cache_->buffer, line, match, context_, place);
    out.append(cache_->buffer.GetString(), cache_->buffer.GetSize());
    // JSON answers end with LF alone.
    out += '\n';
}

CallBatchEnd runCallBatch(int in, int out, CallBatchAnswerer& answerer) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string chunk(kChunk, '\0');
    std::string answers;
    LineSplitter lines;
    const auto answer = [&](std::string_view line) { answerer.answer(line, answers); };
    // The answers to what has come go out before the next read waits, so a
    // program that writes one call and waits gets its answer at once.
    const auto flush = [&]() -> CallBatchEnd {
        if (!writeAll(out, answers)) {
            // errno is saved before any other call can change it; EPIPE marks a reader that has
            // gone.
            const int error = errno;
            Failure failure = writeFailure(error);
            return {{failure.code, "cannot write the answers: " + failure.reason}, error == EPIPE};
        }
        answers.clear();
        return {};
    };
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            // The answers so far still go out; the reading's failure is the one told.
            flush();
            return {{kDeviceIoError, std::string("cannot read the calls: ") + std::strerror(error)}};
        }
        if (n == 0) break;
        // Each completed line is answered into answers; a part line stays in LineSplitter until
        // the next chunk or finish.
        lines.feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)), answer);
        // A failed write ends the batch at once, with the write failure as its result.
        if (CallBatchEnd end = flush()) return end;
    }
    // At end of input, a last line with no line end is still answered.
    lines.finish(answer);
    return flush();
}

}  // namespace tarvelo
