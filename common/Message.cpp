/*
 * Builds a user message from a failure, titled with a fixed start and its code in sign-blank form.
 */
#include "common/Message.h"

#include "common/NumberText.h"

namespace tarvelo {

std::string errorTitleText(std::string_view start, int code) {
    return std::string(start) + signBlankText(code);
}

Message failureMessage(const Failure& failure) {
    return {failure.reason, errorTitleText("Error nr:", failure.code), MsgIcon::Exclamation};
}

}  // namespace tarvelo
