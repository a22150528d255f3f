// The scale at which the game draws into a very large client area.
//
// The screens' text units stop growing past a width of 1600 while the fonts keep growing with the height,
// so on a client much larger than 1920 x 1200 the recap's headers overlap and the prompts lose their last
// line. There the game is laid out on a smaller logical client and drawn magnified, as a high-density
// screen would be; every client up to 1920 x 1200 is drawn 1:1.
#pragma once

#include "platform/Geometry.h"

namespace quorby {

// The largest logical client drawn without magnification.
constexpr int UNSCALED_CLIENT_WIDTH = 1920;
constexpr int UNSCALED_CLIENT_HEIGHT = 1200;

struct ClientScale {
    double factor = 1.0; // device pixels per logical pixel, at least 1
    Size logical;        // the client the game lays out, in logical pixels
};

// The scale for a client of width x height pixels. The logical client never falls below the size the
// game accepts (780 x 540) when the real one is at least that large.
ClientScale ClientScaleFor(int width, int height);

} // namespace quorby
