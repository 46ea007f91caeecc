#include "rotator/RotatorStore.h"

#include "common/QtText.h"

namespace tarvelo {

namespace {

const QString kSection = QStringLiteral("Tarvelo rotator");

}  // namespace

RotatorSettings loadRotatorSettings(Services& services) {
    RotatorSettings settings;
    const QHash<QString, QString> stored = services.readUserSettings(makerStore(), kSection);
    settings.on = stored.value(QStringLiteral("On")) == QLatin1String("1");
    // Host and port are read as one text, so a host that is no host keeps the default.
    const QString host = stored.value(QStringLiteral("Host"), QString::fromLatin1(kDefaultRotatorHost));
    const QString port = stored.value(QStringLiteral("Port"), QString::number(kDefaultRotatorPort));
    const bool ipv6 = host.contains(QLatin1Char(':'));
    if (const auto endpoint =
            parseEndpoint(toStdUtf8((ipv6 ? "[" + host + "]" : host) + QLatin1Char(':') + port)))
        settings.endpoint = *endpoint;
    if (const auto offset = stored.constFind(QStringLiteral("Offset")); offset != stored.constEnd())
        settings.offset = parseOffset(toStdUtf8(*offset)).value_or(0);
    return settings;
}

void saveRotatorSettings(Services& services, const RotatorSettings& settings) {
    // One save: the rotator's settings never come back half old, half new.
    services.writeUserSettings(makerStore(), kSection,
                               {{QStringLiteral("On"), settings.on ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("Host"), fromUtf8(settings.endpoint.host)},
                                {QStringLiteral("Port"), QString::number(settings.endpoint.port)},
                                {QStringLiteral("Offset"), QString::number(settings.offset)}});
}

}  // namespace tarvelo
