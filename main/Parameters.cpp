#include <QLineEdit>
#include <QRadioButton>

#include "common/QtText.h"
#include "lookup/CommandLine.h"
#include "main/Form1.h"

namespace tarvelo {

// The command-line lookup, at every activation of the window: a visible lookup
// fills the prefix box and the output window again each time.
void Form1::Parameters() {
    const CommandLineLookup lookup = parseCommandLine(toStdUtf8(ArgumentText));
    // A hidden lookup is answered before any window exists (runWindowProgram).
    if (lookup.empty || lookup.hidden) return;
    SwitchText = fromUtf8(lookup.SwitchText);
    SearchText = fromUtf8(lookup.SearchText);
    if (const std::optional<SearchMethod> method = switchMethod(lookup.method))
        methodOption(*method)->setChecked(true);
    Text1->setText(SearchText);
    SearchDatabase();
    if (FoundFlag == 1) setOutputText(ResultText);
}

}  // namespace tarvelo
