#pragma once
// Labels that show a value (a count, a result, a read-out). A screen reader
// reads a label's name, so the name carries the value, kept current as the
// label's text changes: "Long path: 255° 25332 km", or the value alone where it
// names itself (" 4 Found"). The purpose alone is the label's description, and
// its name while the label is blank.
#include <QString>

class QLabel;

namespace tarvelo {

enum class ValueName { WithPurpose, ValueAlone };

void markValueLabel(QLabel* label, const QString& purpose, ValueName name = ValueName::WithPurpose);

// The name a screen reader reads for a value label showing this text.
QString valueLabelName(const QString& purpose, const QString& text, ValueName name);

}  // namespace tarvelo
