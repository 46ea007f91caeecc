// Reading loop of the prefix search over a generated database of 1,000,000 lines,
// for every method on both fields.
//
//   bench_search                       generates the database once, then measures
//   bench_search --generate-only       only writes the database and prints its path
//   bench_search --count FIELD METHOD TEXT
//                                      one search, like grep -c: prints the count
//                                      (FIELD prefix or country, METHOD 1 to 4)
//   bench_search --print FIELD METHOD TEXT
//                                      one search: prints its result text
// The database is $TARVELO_BENCH_DB, else /tmp/tarvelo-bench-country.txt.
// bench/search_vs_grep.sh sets the search beside grep counting the same lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "database/Search.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr int kLines = 1'000'000;

std::string databasePath() {
    const char* path = std::getenv("TARVELO_BENCH_DB");
    return path && *path ? path : "/tmp/tarvelo-bench-country.txt";
}

// Lines in the layout the add-prefix dialog writes, with prefixes, DXCC columns
// and zones from a fixed pseudo-random sequence, and now and then a lower-case or
// non-ASCII line as hand edits leave them.
void generate(const std::string& path) {
    static constexpr std::string_view kCountries[] = {
        "NETHERLANDS",
        "FEDERAL REPUBLIC OF GERMANY",
        "BELGIUM",
        "ENGLAND",
        "SCOTLAND",
        "UNITED STATES OF AMERICA",
        "JAPAN",
        "BRAZIL",
        "ARGENTINA",
        "NEW ZEALAND",
        "FINLAND",
        "ICELAND",
        "GREENLAND",
        "POLAND",
        "IRELAND",
        "SWITZERLAND",
        "SPAIN",
        "ITALY",
        "FRANCE",
        "ASIATIC RUSSIA",
        "EUROPEAN RUSSIA",
        "CANARY ISLANDS",
        "AUSTRALIA",
        "SOUTH AFRICA",
        "NETHERLANDS ANTILLES",
        "SOV MIL ORDER OF MALTA",
        "SPRATLY ISLANDS",
        "CANADA",
        "MEXICO",
        "CHILE",
        "PERU",
        "CHINA",
        "INDIA",
        "KENYA",
        "EGYPT",
        "MOROCCO",
    };
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&state](std::uint32_t below) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state % below);
    };
    const auto word = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += kChars[next(sizeof kChars - 1)];
        return text;
    };

    const std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary);
    std::string line;
    for (int i = 0; i < kLines; ++i) {
        const std::string prefix = word(1 + next(4));
        std::string country(kCountries[next(std::size(kCountries))]);
        if (next(5000) == 0) country = "CURAÇAO";
        char zone[3];
        std::snprintf(zone, sizeof zone, "%02u", 1 + next(40));
        line = tarvelo::test::record(prefix, word(1 + next(3)), zone, country);
        if (next(100) == 0)
            for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out << line << "\r\n";
    }
    out.close();
    std::filesystem::rename(temporary, path);
}

const std::string& database() {
    static const std::string path = [] {
        const std::string p = databasePath();
        if (!std::filesystem::exists(p)) generate(p);
        return p;
    }();
    return path;
}

void search(benchmark::State& state, tarvelo::SearchField field, tarvelo::SearchMethod method,
            const char* text) {
    const std::string& path = database();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    float count = 0;
    for (auto _ : state) {
        const tarvelo::SearchOutcome outcome = tarvelo::SearchDatabaseFile(path, field, method, text);
        if (outcome.failure) state.SkipWithError("database not readable");
        count = outcome.count;
        benchmark::DoNotOptimize(outcome.resultText.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["matches"] = count;
    state.SetLabel(text);
}

using tarvelo::SearchField;
using tarvelo::SearchMethod;

// Names: field/method; the label is the search text, which the grep comparison uses.
// (Kept unformatted: a blank around the slash would end up in the names.)
// clang-format off
BENCHMARK_CAPTURE(search, Prefix/Exact, SearchField::Prefix, SearchMethod::Exact, "PA");
BENCHMARK_CAPTURE(search, Prefix/Partial, SearchField::Prefix, SearchMethod::Partial, "PA");
BENCHMARK_CAPTURE(search, Prefix/Any, SearchField::Prefix, SearchMethod::Any, "PA");
BENCHMARK_CAPTURE(search, Prefix/Compare, SearchField::Prefix, SearchMethod::Compare, "PA");
BENCHMARK_CAPTURE(search, Country/Exact, SearchField::Country, SearchMethod::Exact, "NETHERLANDS ");
BENCHMARK_CAPTURE(search, Country/Partial, SearchField::Country, SearchMethod::Partial, "LAND");
BENCHMARK_CAPTURE(search, Country/Any, SearchField::Country, SearchMethod::Any, "LAND");
BENCHMARK_CAPTURE(search, Country/Compare, SearchField::Country, SearchMethod::Compare, "NETH");
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--generate-only") == 0) {
        std::printf("%s\n", database().c_str());
        return 0;
    }
    const bool count = argc == 5 && std::strcmp(argv[1], "--count") == 0;
    if (count || (argc == 5 && std::strcmp(argv[1], "--print") == 0)) {
        const auto field =
            std::strcmp(argv[2], "country") == 0 ? SearchField::Country : SearchField::Prefix;
        const auto method = static_cast<SearchMethod>(std::atoi(argv[3]));
        const tarvelo::SearchOutcome outcome =
            tarvelo::SearchDatabaseFile(database(), field, method, argv[4]);
        if (count) std::printf("%.0f\n", static_cast<double>(outcome.count));
        else std::fwrite(outcome.resultText.data(), 1, outcome.resultText.size(), stdout);
        return outcome.failure.code;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
