#pragma once
// What a command given without a window answers: its exit status and the
// texts for standard output and standard error. Plain C++.
#include <string>

namespace tarvelo {

struct CommandAnswer {
    int exitStatus = 0;
    std::string output;  // for standard output
    std::string error;   // for standard error
};

}  // namespace tarvelo
