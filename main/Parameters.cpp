#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "common/QtFiles.h"
#include "common/QtText.h"
#include "main/CommandLine.h"
#include "main/LookupRun.h"
#include "main/Form1.h"

namespace tarvelo {

// The command-line lookup, at every activation of the window: a visible lookup
// fills the prefix box and the output window again each time.
void Form1::Parameters() {
    const CommandLineLookup lookup = parseCommandLine(toStdUtf8(ArgumentText));
    if (lookup.empty) return;
    SwitchText = fromUtf8(lookup.SwitchText);
    SearchText = fromUtf8(lookup.SearchText);

    if (lookup.hidden) hide();
    if (const std::optional<SearchMethod> method = switchMethod(lookup.method))
        methodOption(*method)->setChecked(true);
    if (!lookup.hidden) {
        Text1->setText(SearchText);
        SearchDatabase();
        if (FoundFlag == 1) setOutputText(ResultText);
        return;
    }

    // A hidden lookup is answered before any window exists; one that arrives
    // here gets the same answer, through the services, and ends the program.
    const HiddenLookupOutcome answer = searchForHiddenLookup(lookup, programFiles(ctx_.services));
    for (const Message& message : answer.messages) showMessage(ctx_.services, this, message);
    ctx_.services.clearClipboard();
    ctx_.services.setClipboardText(fromUtf8(answer.clipboardText));
    QCoreApplication::exit(answer.exitStatus);
}

}  // namespace tarvelo
