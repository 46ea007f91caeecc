#pragma once
// What went wrong, in one shape for every reader, writer and lookup: a code of
// FailureCodes.h, which messages show as "Error nr: 53", and the reason in
// words. A result carries it as a member; nothing failed while its code is 0.
#include <string>

#include "common/FailureCodes.h"

namespace tarvelo {

struct Failure {
    int code = 0;        // 0 when nothing failed, else a code of FailureCodes.h
    std::string reason;  // in words, for a message: "No such file or directory"
    explicit operator bool() const { return code != 0; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

}  // namespace tarvelo
