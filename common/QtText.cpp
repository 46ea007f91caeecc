#include "common/QtText.h"

#include <QList>

#include "common/Message.h"

namespace tarvelo {

QString fromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStdUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString errorTitle(const char* start, int code) { return fromUtf8(errorTitleText(start, code)); }

QString upperSameLength(const QString& text) {
    // Per code point, QChar's simple mapping (one character in, one out). QString's
    // own toUpper() uses the full mapping, which lengthens texts (sharp s -> SS).
    const QList<uint> codePoints = text.toUcs4();
    QString out;
    out.reserve(text.size());
    for (const uint cp : codePoints) {
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(cp));
        out += QString::fromUcs4(&upper, 1);
    }
    return out;
}

QString withoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
        shown += caption[i];
    }
    return shown;
}

}  // namespace tarvelo
