// The game as quorby-render drives it: the view on the service doubles, a render window of the logical
// client and the driver that plays it to the screen asked for.
#pragma once

#include <QImage>
#include <cstdint>

#include "app/QuorbyView.h"
#include "platform/testing/ServiceDoubles.h"
#include "tools/render/GameDriver.h"
#include "tools/render/RenderWindow.h"

namespace quorby {

struct RenderedGame {
    // seed: the fixed time value of the deal; image: where the pixels go, or none for operations only.
    RenderedGame(std::int64_t seed, int width, int height, QImage* image)
        : d(seed), window(d.log, width, height, image),
          view(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, window}),
          driver(view, window, d.shell) {}
    RenderedGame(const RenderedGame&) = delete;
    RenderedGame& operator=(const RenderedGame&) = delete;

    ServiceDoubles d;
    RenderWindow window;
    CQuorbyView view;
    GameDriver driver;
};

} // namespace quorby
