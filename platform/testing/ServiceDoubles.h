// Every service double on one shared log, for tests that wire a whole layer.
#pragma once

#include <cstdint>

#include "platform/testing/EventLog.h"
#include "platform/testing/FakeViewWindow.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/MemorySettings.h"
#include "platform/testing/RecordingRandom.h"
#include "platform/testing/RecordingShell.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/RecordingSurface.h"
#include "platform/testing/RecordingTimer.h"

namespace quorby {

struct ServiceDoubles {
    EventLog log;
    RecordingRandom random{log};
    FixedClock clock;
    RecordingTimer timer{log};
    RecordingSoundPlayer sound{log};
    RecordingShell shell{log};
    FakeViewWindow window{log};
    MemorySettings settings{log};

    ServiceDoubles() = default;
    // The clock stands at `time` from the start, before anything built on the doubles reads it.
    explicit ServiceDoubles(std::int64_t time) : clock(time) {}
    ServiceDoubles(const ServiceDoubles&) = delete;
    ServiceDoubles& operator=(const ServiceDoubles&) = delete;
};

} // namespace quorby
