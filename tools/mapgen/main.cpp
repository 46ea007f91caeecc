// mapgen: draws the political maps that ship with the program from country outlines.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "common/Files.h"

#include "tools/mapgen/MapRenderer.h"
#include "tools/mapgen/Projection.h"

using namespace tarvelo::mapgen;

namespace {

// Printed to standard output for -h or --help, and to standard error when the number of positional
// arguments is wrong.
const char kUsage[] =
    "Usage: mapgen [options] <countries.json> <picture> <width> <height>\n"
    "              <west> <east> <top> <bottom>\n"
    "\n"
    "Draws a political map in equirectangular projection: sea, countries filled\n"
    "in soft colours by their mapcolor7 index, thin borders. Each edge of the\n"
    "picture is exactly the given meridian or parallel; both axes are linear.\n"
    "\n"
    "  countries.json  country outlines: a JSON object whose \"features\" carry\n"
    "                  \"properties\" (name, mapcolor7) and \"rings\" of [lon, lat]\n"
    "  picture         file to write; the extension picks the format (png, jpg, bmp)\n"
    "  width height    picture size in pixels, 1 to 10000 each\n"
    "  west east       longitudes of the left and right edges\n"
    "  top bottom      latitudes of the top and bottom edges\n"
    "\n"
    "Degrees are decimal, east and north positive (-30 is 30 degrees west), or\n"
    "unsigned with a hemisphere letter: 30W 45E 72N 34S. Windows across the\n"
    "180 degree meridian are not drawn.\n"
    "\n"
    "Options:\n"
    "  --graticule=DEG  faint lines every DEG degrees, 1 to 90 (default: none)\n"
    "  --quality=N      JPEG quality, 1 to 100 (default: 90)\n"
    "  -h, --help       show this text\n";

// Exit code for bad arguments; failures in reading, drawing or writing use fail's default of 1.
constexpr int kUsageError = 2;
// Country outlines of the finest scale are some tens of megabytes.
constexpr std::size_t kMaxOutlinesFile = 512 * 1024 * 1024;

// Returns its code so that main can report and exit in one statement.
int fail(const QString& message, int code = 1) {
    std::fprintf(stderr, "mapgen: %s\n", qPrintable(message));
    return code;
}

// A number option "--name=value" inside [low, high]; nothing when malformed.
std::optional<double> optionValue(const QString& arg, const QString& name, double low, double high) {
    bool ok = false;
    const double v = arg.mid(name.size() + 1).toDouble(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return v;
}

// A lone "-" counts as a positional argument, and "-x" as an option.
bool looksLikeOption(const QString& arg) {
    // "-30" and "-.5" are degrees, not options.
    return arg.size() > 1 && arg[0] == u'-' && !arg[1].isDigit() && arg[1] != u'.';
}

bool writePicture(const QImage& image, const QString& path, int quality, QString& error) {
    // The lower-cased suffix names the format, so "map.PNG" gives "png". A name with no suffix
    // gives an empty format, which is refused.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        error =
            QStringLiteral("cannot write pictures of the kind \"%1\"").arg(QString::fromLatin1(format));
        return false;
    }
    // The whole picture is encoded in memory before saveFile touches the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Quality applies only to JPEG; other formats ignore --quality.
    if (format == "jpg" || format == "jpeg") writer.setQuality(quality);
    if (!writer.write(image)) {
        error = writer.errorString();
        return false;
    }
    // A failed run leaves no half picture.
    const tarvelo::Failure failure =
        tarvelo::saveFile(QFile::encodeName(path).toStdString(),
                          std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (failure) error = QString::fromStdString(failure.reason);
    return !failure;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList positional;
    MapStyle style;
    int quality = 90;
    // Drops the program's own name.
    const QStringList args = app.arguments().mid(1);
    // Arguments are handled in order, and options may stand among the positional ones. An error in
    // an earlier option is therefore reported before a later --help is seen.
    for (const QString& arg : args) {
        if (arg == u"-h" || arg == u"--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg.startsWith(u"--graticule=")) {
            const auto v = optionValue(arg, QStringLiteral("--graticule"), 1, 90);
            if (!v) return fail(QStringLiteral("--graticule wants 1 to 90 degrees"), kUsageError);
            // A repeated option keeps its last value.
            style.graticuleStep = *v;
        } else if (arg.startsWith(u"--quality=")) {
            const auto v = optionValue(arg, QStringLiteral("--quality"), 1, 100);
            // Quality must be whole: "85.5" passes the range but not this test.
            if (!v || *v != static_cast<int>(*v))
                return fail(QStringLiteral("--quality wants a whole number from 1 to 100"), kUsageError);
            quality = static_cast<int>(*v);
        } else if (looksLikeOption(arg)) {
            return fail(QStringLiteral("unknown option %1 (see --help)").arg(arg), kUsageError);
        } else {
            positional.append(arg);
        }
    }
    // The order is outlines file, picture, width, height, west, east, top, bottom.
    if (positional.size() != 8) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }

    const auto width = parsePictureSide(positional[2].toStdString());
    const auto height = parsePictureSide(positional[3].toStdString());
    if (!width || !height)
        return fail(
            QStringLiteral("width and height must be whole numbers from 1 to %1").arg(kMaxPictureSide),
            kUsageError);
    const auto west = parseDegrees(positional[4].toStdString(), Axis::Longitude);
    const auto east = parseDegrees(positional[5].toStdString(), Axis::Longitude);
    const auto top = parseDegrees(positional[6].toStdString(), Axis::Latitude);
    const auto bottom = parseDegrees(positional[7].toStdString(), Axis::Latitude);
    if (!west || !east || !top || !bottom)
        return fail(QStringLiteral("edges must be degrees such as -30, 45.5, 30W or 72N"), kUsageError);
    // Top and bottom fill the north and south fields in GeoWindow's declared order.
    const GeoWindow window{*west, *east, *top, *bottom};
    // Each edge may be valid on its own while the window is not, for example west 30E with east
    // 30W.
    if (const std::string why = checkWindow(window); !why.empty())
        return fail(QString::fromStdString(why), kUsageError);

    const tarvelo::FileBytes input =
        tarvelo::readFileBytes(QFile::encodeName(positional[0]).toStdString(), kMaxOutlinesFile);
    if (input.failure)
        return fail(
            QStringLiteral("%1: %2").arg(positional[0], QString::fromStdString(input.failure.reason)));
    // QByteArray::fromRawData does not copy, so input must stay alive while the countries are
    // read; it lives to the end of main.
    const CountryFile countries =
        readCountries(QByteArray::fromRawData(input.bytes.data(), qsizetype(input.bytes.size())));
    if (!countries.error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(positional[0], countries.error));

    const QImage map = renderMap(countries.countries, window, QSize(*width, *height), style);
    // After the arguments pass, failures end with exit code 1.
    if (map.isNull()) return fail(QStringLiteral("not enough memory for the picture"));
    QString error;
    if (!writePicture(map, positional[1], quality, error))
        return fail(QStringLiteral("%1: %2").arg(positional[1], error));
    return 0;
}
