#pragma once
// Call answers for programs: one JSON object per call (--call CALL --json), and
// the batch (--call - [--json]) that reads calls from standard input, one a
// line, and writes one answer a line in the same order. Plain C++.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "callsign/CallLookup.h"
#include "common/Failure.h"

namespace tarvelo {

// What every answer of one run shares.
struct CallAnswerContext {
    std::string homeLocator;  // line 1 of locator.ini; may be empty or no locator
    std::time_t now = 0;
};

// The call as the answer names it: decoded (UTF-8 when valid, else
// Windows-1252), upper-cased and trimmed.
std::string answerCallText(std::string_view call);

// Appends the JSON object of one answer, without a line end. A match of
// nothing gives only "call" and "found": false.
void appendCallJson(std::string& out, std::string_view call, const std::optional<CallMatch>& match,
                    const CallAnswerContext& context);

// Splits a byte stream into lines, chunk by chunk: CR LF, LF and CR each end a
// line, also across chunk borders; the last line needs no end. A line longer
// than kMaxBatchLine bytes keeps its first kMaxBatchLine bytes.
inline constexpr std::size_t kMaxBatchLine = 16u << 20;
class LineSplitter {
public:
    template <typename Fn>
    void feed(std::string_view chunk, Fn onLine) {
        for (std::size_t pos = 0; pos < chunk.size();) {
            if (afterCr_) {
                afterCr_ = false;
                if (chunk[pos] == '\n') {
                    ++pos;
                    continue;
                }
            }
            std::size_t end = pos;
            while (end < chunk.size() && chunk[end] != '\n' && chunk[end] != '\r') ++end;
            keep(chunk.substr(pos, end - pos));
            if (end == chunk.size()) return;
            afterCr_ = chunk[end] == '\r';
            onLine(std::string_view(line_));
            line_.clear();
            pending_ = false;
            pos = end + 1;
        }
    }
    // The last line, when it has no line end.
    template <typename Fn>
    void finish(Fn onLine) {
        if (pending_) onLine(std::string_view(line_));
        line_.clear();
        pending_ = false;
    }

private:
    void keep(std::string_view part) {
        pending_ = pending_ || !part.empty();
        if (line_.size() < kMaxBatchLine) line_.append(part.substr(0, kMaxBatchLine - line_.size()));
    }
    std::string line_;
    bool pending_ = false;  // a line has begun and is not ended
    bool afterCr_ = false;  // the last chunk ended in CR: an LF first in the next one belongs to it
};

// Answers calls with a shared index, keeping the facts of each place it has
// worked out, so that many calls of one country cost no more sun and zone work.
class CallBatchAnswerer {
public:
    CallBatchAnswerer(const CallIndex& index, CallAnswerContext context, bool json);
    ~CallBatchAnswerer();
    // Appends the answer of one line and its line end.
    void answer(std::string_view line, std::string& out);

private:
    struct Cache;
    const CallIndex& index_;
    CallAnswerContext context_;
    bool json_;
    std::unique_ptr<Cache> cache_;
};

// How a batch ended: a failure when reading or writing failed, its reason
// saying which.
struct CallBatchEnd : Failure {
    bool readerGone = false;  // the answers' reader went away (a pipe closed): nothing to tell it
};

// The batch over file descriptors: every line of `in` answered on `out`.
CallBatchEnd runCallBatch(int in, int out, CallBatchAnswerer& answerer);

}  // namespace tarvelo
