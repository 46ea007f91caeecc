// cty2country <new cty.dat> [<country.txt>]
// Refreshes a Tarvelo prefix database from a newer amateur radio country file:
// the lines made from cty.dat are written anew, every line the user added is
// kept, and the cty.dat beside country.txt is replaced by the newer one.
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "callsign/CallFiles.h"
#include "common/NumberText.h"
#include "common/PosixIo.h"
#include "common/Text.h"

namespace {

constexpr std::string_view kProgram = "cty2country";
constexpr std::string_view kUsage =
    "usage: cty2country <new cty.dat> [<country.txt>]\n"
    "Writes the prefixes of the new country file into country.txt (in the\n"
    "current folder unless named), keeps the lines added by hand, and puts\n"
    "the new country file in place of the cty.dat beside country.txt.\n"
    "A country file that is damaged changes nothing.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvelo;
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h"))
        return writeStandardOutput(kUsage, kProgram) ? 0 : kOutputFailed;
    if (argc != 2 && argc != 3) {
        writeAll(STDERR_FILENO, kUsage);
        return 2;
    }
    // A file whose name begins with "-" is given as "./-name".
    if (first.starts_with("-")) {
        writeAll(STDERR_FILENO, "cty2country: unknown option " + escapeControls(first) + "\n");
        writeAll(STDERR_FILENO, kUsage);
        return 2;
    }
    const std::filesystem::path country = argc == 3 ? argv[2] : kCountryFileName;
    const std::filesystem::path cty = country.parent_path() / kCtyFileName;
    const RefreshResult result = refreshCountryFiles(argv[1], country.string(), cty.string());
    if (result.failure) {
        writeAll(STDERR_FILENO, "cty2country: " + escapeControls(result.failure.reason) + "\n");
        return 1;
    }
    return writeStandardOutput(countText(result.ctyLines, "prefix", "prefixes") + " written to " +
                                   escapeControls(country.string()) + ", " +
                                   countText(result.keptLines, "line", "lines") + " of your own kept\n",
                               kProgram)
               ? 0
               : kOutputFailed;
}
