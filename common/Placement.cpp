#include "common/Placement.h"

#include <algorithm>
#include <array>

namespace tarvelo {

namespace {

long long overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The position moved as little as needed to lie inside the area.
ScreenRect inside(ScreenRect r, const ScreenRect& area) {
    r.x = std::clamp(r.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(r.y, area.y, area.y + area.height - r.height);
    return r;
}

}  // namespace

ScreenRect fitToArea(int width, int height, const ScreenRect& area) {
    return ScreenRect{area.x, area.y, std::clamp(width, 0, std::max(area.width, 0)),
                      std::clamp(height, 0, std::max(area.height, 0))};
}

ScreenRect placeBeside(int width, int height, const ScreenRect& other, const ScreenRect& area) {
    const ScreenRect size = fitToArea(width, height, area);
    const int w = size.width, h = size.height;
    // Beside the other window, lined up with its top or left edge.
    const std::array<ScreenRect, 4> beside{{
        {other.x + other.width, other.y, w, h},
        {other.x - w, other.y, w, h},
        {other.x, other.y + other.height, w, h},
        {other.x, other.y - h, w, h},
    }};
    ScreenRect best = inside(beside[0], area);
    for (const ScreenRect& wanted : beside) {
        const ScreenRect placed = inside(wanted, area);
        if (overlap(placed, other) == 0) return placed;
        if (overlap(placed, other) < overlap(best, other)) best = placed;
    }
    // No room anywhere beside it: the corner of the area that covers it least.
    for (const ScreenRect& corner :
         {ScreenRect{area.x, area.y, w, h}, ScreenRect{area.x + area.width - w, area.y, w, h},
          ScreenRect{area.x, area.y + area.height - h, w, h},
          ScreenRect{area.x + area.width - w, area.y + area.height - h, w, h}})
        if (overlap(corner, other) < overlap(best, other)) best = corner;
    return best;
}

}  // namespace tarvelo
