/*
 * Fills only the field the chosen answer needs and returns at the first test that matches, so
 * later options on the same command line are never looked at.
 */
#include "lookup/NoWindowRequest.h"

#include "lookup/ProgramOptions.h"

namespace tarvelo {

bool turnGiven(const ProgramArguments& arguments) {
    return arguments.given(kTurnOption) || arguments.given(kLongPathOption) || arguments.given(kRotatorOption);
}

NoWindowRequest noWindowRequest(const ProgramArguments& arguments) {
    NoWindowRequest request;
    if (auto text = programOptionText(arguments)) {
        request.answer = NoWindowAnswer::ProgramOption;
        request.optionText = std::move(*text);
        return request;
    }
    // The call option is stored before the test, so every request that gets past this line carries
    // an ungiven CallOption.
    if (request.call = callOption(arguments); request.call.given) {
        request.answer = NoWindowAnswer::Call;
        return request;
    }
    if (turnGiven(arguments)) {
        request.answer = NoWindowAnswer::Turn;
        return request;
    }
    if (arguments.given(kUpdateCtyOption)) {
        request.answer = NoWindowAnswer::UpdateCty;
        return request;
    }
    // Only a switch beginning "/H" sets HiddenLookup; "PA /X1" leaves the answer None with the
    // lookup filled in, so the window opens.
    if (request.lookup = parseCommandLine(arguments.lookupText); request.lookup.hidden)
        request.answer = NoWindowAnswer::HiddenLookup;
    return request;
}

}  // namespace tarvelo
