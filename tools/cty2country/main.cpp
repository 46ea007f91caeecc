// cty2country <cty.dat> <country.txt>
// Converts the amateur radio country file into a Tarvelo prefix database, so a
// user can refresh the database from a newer country file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "common/Text.h"
#include "tools/cty2country/CtyFile.h"

namespace {

constexpr std::uintmax_t kMaxInputBytes = 64u * 1024u * 1024u;

int fail(const std::string& message) {
    std::cerr << "cty2country: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cty2country <cty.dat> <country.txt>\n"
                     "Writes one country.txt record per prefix of the country file.\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];

    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(input, ec);
    if (ec) return fail(input.string() + ": " + ec.message());
    if (size > kMaxInputBytes) return fail(input.string() + ": too large for a country file");
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return fail(input.string() + ": cannot be read");

    const tarvelo::CtyContents contents = tarvelo::parseCtyFile(tarvelo::decodeToUtf8(bytes));
    if (!contents.error.empty()) return fail(input.string() + ": " + contents.error);
    if (contents.prefixes.empty()) return fail(input.string() + ": no prefixes found");

    // Written beside the target first, so a failed run leaves the old database whole.
    std::filesystem::path temporary = output;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << tarvelo::countryFileText(contents.prefixes);
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return fail(temporary.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(temporary, ec);
        return fail(output.string() + ": cannot be replaced: " + reason);
    }
    std::cout << contents.prefixes.size() << " prefixes written to " << output.string() << '\n';
    return 0;
}
