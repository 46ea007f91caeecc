#pragma once
// A message for the user as plain data. The windows show it in a message box
// (Services::messageBox); the command line writes it to standard error.
#include <string>
#include <string_view>

#include "common/Failure.h"

namespace tarvelo {

enum class MsgIcon { None, Information, Exclamation, Question };

struct Message {
    std::string text;  // UTF-8; "\r" or "\n" starts a new line
    std::string title;
    MsgIcon icon = MsgIcon::Exclamation;
    friend bool operator==(const Message&, const Message&) = default;
};

// A title made of a fixed start and a failure code in the sign-blank form:
// errorTitleText("Error nr:", 53) is "Error nr: 53".
std::string errorTitleText(std::string_view start, int code);

// A failure told in its own words under the title "Error nr: N".
Message failureMessage(const Failure& failure);

}  // namespace tarvelo
