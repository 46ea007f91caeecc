#pragma once
// Qt side of the text rules in Text.h.
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/Text.h"

namespace tarvelo {

QString fromUtf8(const std::string& utf8);
std::string toStdUtf8(const QString& text);
// A message title made of a fixed start and a failure code in the sign-blank
// form: errorTitle("Error nr:", 53) is "Error nr: 53".
QString errorTitle(const char* start, int code);
// Upper case that never changes the length (see upperChar in Text.h).
QString upperSameLength(const QString& text);
// Reads a whole file and decodes it (UTF-8 when valid, else Windows-1252);
// nullopt when it cannot be opened or read. Files larger than maxBytes are
// refused (nullopt).
std::optional<QString> readTextFile(const QString& path, qint64 maxBytes = 64 * 1024 * 1024);
// The encoding of an existing file (UTF-8 when missing or empty).
Encoding fileEncoding(const QString& path);

}  // namespace tarvelo
