// The clipboard keepers as their callers see them when they cannot do their work.
#include "common/KeptClipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvelo {
namespace {

TEST(ClipboardKeeper, AKeeperThatCannotStartIsAFailureNotAHang) {
    EXPECT_EQ(keepOnXClipboard("/nonexistent/tarvelo-clipboard", "PA\r\n").outcome,
              ClipboardOutcome::Failed);
    // A keeper that ends without a word.
    EXPECT_EQ(keepOnXClipboard("/bin/true", std::string(200000, 'x')).outcome, ClipboardOutcome::Failed);
}

TEST(ClipboardKeeper, TheWaylandCopyProgramsEndDecides) {
    const KeptClipboard missing = keepOnWaylandClipboard("/nonexistent/wl-copy", "PA\r\n");
    EXPECT_EQ(missing.outcome, ClipboardOutcome::Failed);
    EXPECT_NE(missing.reason.find("package wl-clipboard"), std::string::npos) << missing.reason;
    // A program that refuses, and one that takes a text longer than a pipe holds.
    const KeptClipboard refused = keepOnWaylandClipboard("/bin/false", "PA\r\n");
    EXPECT_EQ(refused.outcome, ClipboardOutcome::Failed);
    EXPECT_NE(refused.reason.find("could not set the Wayland clipboard"), std::string::npos);
    EXPECT_EQ(keepOnWaylandClipboard("/bin/true", std::string(200000, 'x')).outcome,
              ClipboardOutcome::Kept);
}

// Sets the variable for the life of the object (unsets it for nullopt).
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(ClipboardKeeper, TheNamedDisplayDecidesWhatIsTriedAndWhatIsSaid) {
    struct Case {
        std::optional<std::string> wayland, x;
        ClipboardOutcome outcome;
        std::string reason;  // a part of it
    };
    const Case cases[] = {
        // No display named: the standard-output use, nothing tried, nothing said.
        {std::nullopt, std::nullopt, ClipboardOutcome::NoDisplay, ""},
        {"", "", ClipboardOutcome::NoDisplay, ""},
        // A compositor that is gone, by absolute socket path and by name.
        {"/nonexistent/wayland-9", std::nullopt, ClipboardOutcome::Failed,
         "the Wayland display \"/nonexistent/wayland-9\" cannot be reached"},
        {"tarvelo-test-no-such-socket", std::nullopt, ClipboardOutcome::Failed, "cannot be reached"},
        // A compositor gone and no X server either: both are named in the one line.
        {"/nonexistent/wayland-9", ":9999", ClipboardOutcome::Failed,
         "\"/nonexistent/wayland-9\" cannot be reached, and "},
    };
    for (const Case& c : cases) {
        const ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedVariable x("DISPLAY", c.x);
        const ScopedVariable socket("WAYLAND_SOCKET", std::nullopt);
        const KeptClipboard kept = keepOnClipboard("PA\r\n");
        EXPECT_EQ(kept.outcome, c.outcome) << c.wayland.value_or("(unset)");
        EXPECT_NE(kept.reason.find(c.reason), std::string::npos) << kept.reason;
        EXPECT_EQ(kept.reason.find('\n'), std::string::npos) << "one clause, no line end";
    }
}

}  // namespace
}  // namespace tarvelo
