#pragma once
// tarvelo --turn TARGET [--long-path] [--rotator HOST:PORT]: turns the antenna
// to a station for a logger or a script, with no window. The target is read as
// the map window's target box reads it (a locator, else a call sign), home is
// line 1 of locator.ini; the heading goes to the rotator daemon and the answer
// comes once the daemon has accepted it, without waiting for the movement.
// Plain C++.
#include <optional>
#include <string>

#include "common/Files.h"
#include "lookup/CommandLine.h"
#include "main/CommandAnswer.h"
#include "rotator/RotatorClient.h"
#include "rotator/RotatorSettings.h"

namespace tarvelo {

struct TurnRequest {
    bool given = false;  // --turn, --long-path or --rotator is among the options
    std::string target;
    bool longPath = false;
    std::optional<std::string> rotator;  // --rotator's HOST:PORT
    std::string usageProblem;            // what is wrong with the arguments; empty when nothing
};
TurnRequest turnRequest(const ProgramArguments& arguments);

// Exit status 0 once the daemon accepted the heading, else 2; the output is
// the heading sent, the error why nothing was turned.
using TurnAnswer = CommandAnswer;

// stored: the rotator settings of the per-user store (endpoint and correction);
// --rotator takes the endpoint's place for this run.
TurnAnswer answerTurn(const TurnRequest& request, const FileLocations& files, const RotatorSettings& stored,
                      RotatorTimeouts timeouts = {});

}  // namespace tarvelo
