#include "rotator/RotatorStore.h"

#include "common/ProjectInfo.h"
#include "common/QtText.h"

namespace tarvelo {

namespace {

const QString kSection = QStringLiteral("Tarvelo rotator");
QString application() { return QString::fromLatin1(project::kMakerName); }

}  // namespace

RotatorSettings loadRotatorSettings(Services& services) {
    RotatorSettings settings;
    const auto read = [&](const char* key) {
        return services.readUserSetting(application(), kSection, QString::fromLatin1(key));
    };
    if (const auto on = read("On")) settings.on = *on == QLatin1String("1");
    // Host and port are read as one text, so a host that is no host keeps the default.
    const QString host = read("Host").value_or(QString::fromLatin1(kDefaultRotatorHost));
    const QString port = read("Port").value_or(QString::number(kDefaultRotatorPort));
    const bool ipv6 = host.contains(QLatin1Char(':'));
    if (const auto endpoint =
            parseEndpoint(toStdUtf8((ipv6 ? "[" + host + "]" : host) + QLatin1Char(':') + port)))
        settings.endpoint = *endpoint;
    if (const auto offset = read("Offset"))
        settings.offset = parseOffset(toStdUtf8(*offset)).value_or(0);
    return settings;
}

void saveRotatorSettings(Services& services, const RotatorSettings& settings) {
    const auto write = [&](const char* key, const QString& value) {
        services.writeUserSetting(application(), kSection, QString::fromLatin1(key), value);
    };
    write("On", settings.on ? QStringLiteral("1") : QStringLiteral("0"));
    write("Host", fromUtf8(settings.endpoint.host));
    write("Port", QString::number(settings.endpoint.port));
    write("Offset", QString::number(settings.offset));
}

}  // namespace tarvelo
