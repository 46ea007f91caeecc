#pragma once
// Where a window opens on the screen: plain arithmetic over rectangles in
// screen pixels, outer sizes (frame included).
namespace tarvelo {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A window of this outer size, made to fit the screen's free area.
ScreenRect fitToArea(int width, int height, const ScreenRect& area);

// Where a window of this outer size opens when it is opened from another
// window: beside it (to the right, else the left, else below, else above) when
// the area has room there; else where it covers the other window least, inside
// the area. The size is first made to fit the area.
ScreenRect placeBeside(int width, int height, const ScreenRect& other, const ScreenRect& area);

}  // namespace tarvelo
