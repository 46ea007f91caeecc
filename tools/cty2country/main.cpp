// cty2country <new cty.dat> [<country.txt>]
// Refreshes a Tarvelo prefix database from a newer amateur radio country file:
// the lines made from cty.dat are written anew, every line the user added is
// kept, and the cty.dat beside country.txt is replaced by the newer one.
#include <filesystem>
#include <iostream>
#include <string>

#include "callsign/CallFiles.h"
#include "common/NumberText.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: cty2country <new cty.dat> [<country.txt>]\n"
                     "Writes the prefixes of the new country file into country.txt (in the\n"
                     "current folder unless named), keeps the lines added by hand, and puts\n"
                     "the new country file in place of the cty.dat beside country.txt.\n";
        return 2;
    }
    const std::filesystem::path country = argc == 3 ? argv[2] : tarvelo::kCountryFileName;
    const std::filesystem::path cty = country.parent_path() / tarvelo::kCtyFileName;
    const tarvelo::RefreshResult result =
        tarvelo::refreshCountryFiles(argv[1], country.string(), cty.string());
    if (result.errorCode != 0) {
        std::cerr << "cty2country: " << result.message << '\n';
        return 1;
    }
    std::cout << tarvelo::countText(result.ctyLines, "prefix", "prefixes") << " written to "
              << country.string() << ", " << tarvelo::countText(result.keptLines, "line", "lines")
              << " of your own kept\n";
    return 0;
}
