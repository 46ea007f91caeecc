// Frames of the DX drawings, each as the window draws it after a Calculate, a
// grey-line minute or a change of home, at the shipped map sizes (world map
// 794 x 407, Europe 800 x 560; beam map 640 x 640). The straight line, the
// drawing that was there before, is measured beside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "beammap/BeamMapPicture.h"
#include "common/Files.h"
#include "map/GreatCirclePath.h"
#include "map/GreyLine.h"
#include "map/MapSurface.h"

namespace tarvelo {
namespace {

const GeoPoint kHome{-4.041667f, 50.9375f};      // JO20AW
const GeoPoint kTarget{-151.2083f, -33.85417f};  // QF56OD, the longer way across the map

struct MapSize {
    MapFrame frame;
    QSize size;
};
const MapSize kSizes[] = {{worldFrame(), {794, 407}}, {MapFrame{330, 108, 75, 38}, {800, 560}}};

MapSurface& surfaceFor(benchmark::State& state) {
    static MapSurface surface;
    const MapSize& m = kSizes[state.range(0)];
    QImage picture(m.size, QImage::Format_RGB32);
    picture.fill(QColor(196, 220, 239));
    surface.setPicture(picture);
    surface.setFrame(m.frame);
    return surface;
}

void StraightLine(benchmark::State& state) {
    MapSurface& surface = surfaceFor(state);
    for (auto _ : state)
        surface.drawLine(mapPointOf(kHome.latitude, kHome.longitude),
                         mapPointOf(kTarget.latitude, kTarget.longitude), Qt::black);
}

void ShortAndLongPath(benchmark::State& state) {
    MapSurface& surface = surfaceFor(state);
    const double step = pathStepFor(surface.frame(), surface.image().width());
    for (auto _ : state) {
        for (const auto& line : mapPolylines(shortPathPoints(kHome, kTarget, step), surface.frame()))
            surface.drawPolyline(line, QColor(214, 0, 120), false);
        for (const auto& line : mapPolylines(longPathPoints(kHome, kTarget, step), surface.frame()))
            surface.drawPolyline(line, QColor(214, 0, 120), true);
    }
}

// A minute of the grey line: the sun, the night side and the picture shown with it.
void GreyLine(benchmark::State& state) {
    MapSurface& surface = surfaceFor(state);
    std::chrono::sys_seconds now{std::chrono::seconds{1734772800}};
    for (auto _ : state) {
        now += std::chrono::minutes{1};
        surface.setShade(nightPolygon(solarPosition(now), surface.frame()), QColor(10, 20, 60, 110));
        benchmark::DoNotOptimize(surface.visibleImage());
    }
}

BeamMapPicture& beamMap() {
    static BeamMapPicture map = [] {
        BeamMapPicture m;
        const FileBytes file = readFileBytes(TARVELO_DATA_DIR "/countries-110m.json", 32 << 20);
        m.setCountries(
            readCountries(QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size())))
                .countries);
        return m;
    }();
    return map;
}

const std::vector<BeamTarget> kTargets = {{"FN20XR", GeoPoint{74.04166f, 40.72917f}},
                                          {"QF56OD", kTarget}};

// A redraw (resize, new target) with the outlines already projected.
void BeamMapRedraw(benchmark::State& state) {
    BeamMapPicture& map = beamMap();
    map.setCentre(kHome, "JO20AW");
    for (auto _ : state) benchmark::DoNotOptimize(map.render(int(state.range(0)), kTargets));
}

// A change of home: every outline projected again, then drawn.
void BeamMapNewHome(benchmark::State& state) {
    BeamMapPicture& map = beamMap();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        map.setCentre(flip ? GeoPoint{74.04166f, 40.72917f} : kHome, "home");
        benchmark::DoNotOptimize(map.render(int(state.range(0)), kTargets));
    }
}

BENCHMARK(StraightLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShortAndLongPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GreyLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BeamMapRedraw)->Arg(640)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BeamMapNewHome)->Arg(640)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
