// The clipboard keeper as its callers see it when it cannot do its work.
#include "common/KeptClipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

TEST(ClipboardKeeper, AKeeperThatCannotStartIsAFailureNotAHang) {
    EXPECT_EQ(keepOnClipboard("/nonexistent/tarvelo-clipboard", "PA\r\n"), ClipboardOutcome::Failed);
    // A keeper that ends without a word.
    EXPECT_EQ(keepOnClipboard("/bin/true", std::string(200000, 'x')), ClipboardOutcome::Failed);
}

}  // namespace
}  // namespace tarvelo
