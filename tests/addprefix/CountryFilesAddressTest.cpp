// Which addresses the update downloads from and where a redirect may lead.
#include <gtest/gtest.h>

#include "addprefix/CountryFilesUpdate.h"

namespace tarvelo {
namespace {

// addressProblem returns an empty string for an address it takes and a message otherwise. Each
// case checks only that the message contains the expected phrase.
TEST(CountryFilesAddress, OnlyWebAddressesWithAHostAreTaken) {
    // The scheme is matched without regard to case, as the HTTPS case shows. An empty address
    // counts as no web address.
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.country-files.com/bigcty/cty.dat", ""},
        {"http://127.0.0.1:18081/cty.dat", ""},
        {"HTTPS://Example.org/cty.dat", ""},
        {"file:///etc/passwd", "is no http or https address"},
        {"ftp://example.org/cty.dat", "is no http or https address"},
        {"/usr/share/hamradio-files/cty.dat", "is no http or https address"},
        {"www.country-files.com/bigcty/cty.dat", "is no http or https address"},
        {"", "is no http or https address"},
        {"https:///cty.dat", "names no host"},
        {"http://:80/cty.dat", "names no host"},
        {"https://example.org/cty dat", "holds a blank or a control character"},
        {"https://example.org/cty.dat\n", "holds a blank or a control character"},
    };
    for (const auto& [address, problem] : cases) {
        const std::string found = addressProblem(address);
        // An empty expected phrase marks an address that must be taken.
        if (*problem == '\0') {
            EXPECT_EQ(found, "") << address;
        } else {
            EXPECT_NE(found.find(problem), std::string::npos) << address << ": " << found;
        }
    }
}

// releaseAddresses turns a folder address into the addresses of its cty.dat and cty.csv. The
// default site's folder, with or without a trailing slash, gives exactly the default-constructed
// addresses.
TEST(CountryFilesAddress, AFolderGivesBothFilesOfTheRelease) {
    const std::pair<const char*, ReleaseAddresses> cases[] = {
        {"https://www.country-files.com/bigcty", ReleaseAddresses{}},
        {"https://www.country-files.com/bigcty/", ReleaseAddresses{}},
        {"http://127.0.0.1:18081", {"http://127.0.0.1:18081/cty.dat", "http://127.0.0.1:18081/cty.csv"}},
    };
    for (const auto& [base, addresses] : cases) {
        EXPECT_EQ(releaseAddresses(base).cty, addresses.cty) << base;
        EXPECT_EQ(releaseAddresses(base).csv, addresses.csv) << base;
    }
}

// redirectRefusal returns an empty string when the redirect may be followed, and the full message
// otherwise. Schemes are compared without regard to case, so HTTPS to Http counts as going from
// https to http.
TEST(CountryFilesAddress, RedirectsLeadOnlyToWebAddressesAndNeverDownToHttp) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"https://a.example/cty.dat", "https://b.example/files/cty.dat", true},
        {"http://a.example/cty.dat", "https://a.example/cty.dat", true},
        {"http://a.example/cty.dat", "http://b.example/cty.dat", true},
        {"https://a.example/cty.dat", "http://a.example/cty.dat", false},
        {"HTTPS://a.example/cty.dat", "Http://a.example/cty.dat", false},
        {"http://a.example/cty.dat", "ftp://a.example/cty.dat", false},
        {"http://a.example/cty.dat", "file:///etc/passwd", false},
        {"http://a.example/cty.dat", "data:text/plain,x", false},
    };
    for (const Case& c : cases) {
        const std::string refusal = redirectRefusal(c.from, c.to);
        EXPECT_EQ(refusal.empty(), c.allowed) << c.from << " -> " << c.to;
        if (!c.allowed) {
            // The refusal repeats both addresses exactly as given, letter case included.
            EXPECT_EQ(refusal, std::string(c.from) + " redirects to " + c.to +
                                   ", which is not followed: only http and https addresses are, never from "
                                   "https to http");
        }
    }
}

}  // namespace
}  // namespace tarvelo
