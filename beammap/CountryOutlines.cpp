/*
 * Reads the country outline JSON into Country records and gives the fill colours for land and sea.
 * readCountries hands each feature to readCountry, which hands each ring to readRing, and stops at
 * the first malformed place with a message that counts features, rings and points from 1, such as
 * "feature 3 ring 2 point 5 is not a [longitude, latitude] pair". After an error the country list
 * is left empty, so a caller gets either every country or none.
 */
#include "beammap/CountryOutlines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <array>

namespace tarvelo {

namespace {

// Soft pastels, one per colour index; none of them close to the sea's blue.
constexpr std::array<QRgb, 7> kLand = {
    0xf6eba6,  // 1 pale yellow
    0xf6cfa7,  // 2 peach
    0xf0c0c4,  // 3 rose
    0xd8c8e8,  // 4 lavender
    0xcde6b0,  // 5 light green
    0xb9e0c8,  // 6 mint
    0xead9bd,  // 7 tan
};
// The neutral tint for colour indexes outside 1 to 7, including the 0 given when mapcolor7 is
// missing.
constexpr QRgb kUnknownLand = 0xe4e2dc;
constexpr QRgb kSea = 0xc4dcef;

// Why a ring is not a list of [lon, lat] number pairs; empty when it is.
QString readRing(const QJsonArray& points, QList<QPointF>& ring) {
    // A ring of fewer than three points encloses no area, so it counts as malformed.
    if (points.size() < 3) return QStringLiteral("has fewer than 3 points");
    ring.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QJsonArray pair = points[i].toArray();
        // toArray on a value that is not an array gives an empty array, so the isArray test is
        // what tells a bad value apart.
        if (!points[i].isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return QStringLiteral("point %1 is not a [longitude, latitude] pair").arg(i + 1);
        ring.append(QPointF(pair[0].toDouble(), pair[1].toDouble()));
    }
    return {};
}

QString readCountry(const QJsonObject& feature, Country& country) {
    const QJsonObject props = feature.value(QStringLiteral("properties")).toObject();
    country.name = props.value(QStringLiteral("name")).toString();
    // A missing or non-numeric mapcolor7 gives 0, which landColour maps to the neutral tint.
    country.colourIndex = props.value(QStringLiteral("mapcolor7")).toInt(0);
    const QJsonValue rings = feature.value(QStringLiteral("rings"));
    if (!rings.isArray()) return QStringLiteral("has no \"rings\" array");
    const QJsonArray list = rings.toArray();
    for (qsizetype r = 0; r < list.size(); ++r) {
        // An entry that is not an object gives an empty object here, so it is reported as having
        // no "ring" array.
        const QJsonValue points = list[r].toObject().value(QStringLiteral("ring"));
        if (!points.isArray()) return QStringLiteral("ring %1 has no \"ring\" array").arg(r + 1);
        QList<QPointF> ring;
        const QString why = readRing(points.toArray(), ring);
        if (!why.isEmpty()) return QStringLiteral("ring %1 %2").arg(r + 1).arg(why);
        country.rings.append(std::move(ring));
    }
    return {};
}

}  // namespace

CountryFile readCountries(const QByteArray& json) {
    CountryFile file;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        file.error = QStringLiteral("not JSON: %1 at byte %2")
                         .arg(parseError.errorString())
                         .arg(parseError.offset);
        return file;
    }
    // A document whose top level is an array yields an empty object here, and so reports no
    // "features" array.
    const QJsonValue features = doc.object().value(QStringLiteral("features"));
    if (!features.isArray()) {
        file.error = QStringLiteral("no \"features\" array");
        return file;
    }
    const QJsonArray list = features.toArray();
    for (qsizetype f = 0; f < list.size(); ++f) {
        Country country;
        const QString why = readCountry(list[f].toObject(), country);
        if (!why.isEmpty()) {
            // Countries read before the bad feature are dropped, so an error never comes with a
            // partial list.
            file.countries.clear();
            file.error = QStringLiteral("feature %1 %2").arg(f + 1).arg(why);
            return file;
        }
        file.countries.append(std::move(country));
    }
    return file;
}

QColor seaColour() { return QColor::fromRgb(kSea); }

QColor landColour(int colourIndex) {
    if (colourIndex < 1 || colourIndex > static_cast<int>(kLand.size()))
        return QColor::fromRgb(kUnknownLand);
    // Index 1 is the first entry: mapcolor7 = 3 gives kLand[2], the rose tint.
    return QColor::fromRgb(kLand[static_cast<size_t>(colourIndex - 1)]);
}

}  // namespace tarvelo
