#pragma once

// Where a region's marker sits on the scene window.
struct MarkerPlace {
    int left = 0;
    int top = 0;
    friend bool operator==(const MarkerPlace &, const MarkerPlace &) = default;
};

// The marker of the region at picture position (x, y) in a scene window of
// the given outer size. X spans the picture's 640 columns across the window's
// width; Y runs upwards from the picture's bottom row, and the band Y 50..200
// fills nine tenths of the window's height from the top:
//   left = round(width / 640 * x)
//   top  = round((200 - y) * 0.9 * (height / 200))
// The products are taken in this order in extended precision and halves round
// to even, so markers land on the same pixels as the data were laid out for.
// Results beyond the range of int are held at its ends.
MarkerPlace PlaceMarker(int x, int y, int windowWidth, int windowHeight);
