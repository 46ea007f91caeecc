#pragma once
// Qt side of the text rules in Text.h.
#include <QString>

#include "common/Text.h"

namespace tarvelo {

QString fromUtf8(const std::string& utf8);
std::string toStdUtf8(const QString& text);
// A message title made of a fixed start and a failure code in the sign-blank
// form: errorTitle("Error nr:", 53) is "Error nr: 53".
QString errorTitle(const char* start, int code);
// Upper case that never changes the length (see upperChar in Text.h).
QString upperSameLength(const QString& text);

// A caption as it shows: the mnemonic marks taken out ("P&REFIX" -> "PREFIX", "&&" -> "&").
QString withoutMnemonic(const QString& caption);

}  // namespace tarvelo
