// A timer that cannot be started stops the game: the warning box, then the process ends with status 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/FlowFixture.h"

namespace quorby {
namespace {

using testing::HeadlessGame;
using Lines = std::vector<std::string>;

// The two log entries of the stop, in their required order: the box comes before the exit. 0x30 is
// MB_ICONWARNING as the log prints it.
const Lines STOP = {"messagebox \"Program Abort: No timer available\" \"Quorby\" 0x30", "exit 1"};

// One way of reaching a timer start that fails. Only the end of the event log is compared, so a
// case needn't list what led up to it.
struct FailCase {
    const char* name;
    int failingStart; // counted over the run from 1
    std::function<void(HeadlessGame&)> reach;
    Lines tail; // the last events, ending with the stop
    int points;
};

TEST(TimerFailure, StopsWithTheWarningAndExitStatusOne) {
    // The opening Space makes the first timer start, so the cases that fail later use 2 and let
    // that one succeed. The tails also fix what is done before the failing start: the surface is
    // released or, on a tick, the old timer is killed and the numbers erased.
    const std::vector<FailCase> cases = {
        {"first showing of round 1",
         1,
         [](HeadlessGame& g) { g.Space(); },
         {"surface release 1", "timer set 1 4000 failed", STOP[0], STOP[1]},
         7},
        {"a tick's restart",
         2,
         [](HeadlessGame& g) {
             g.Space();
             g.Tick();
         },
         {"timer kill 1", "screen EraseNumbers", "timer set 1 4000 failed", STOP[0], STOP[1]},
         7},
        {"the next round after a click",
         2,
         [](HeadlessGame& g) {
             g.Space();
             g.ClickPrime();
         },
         {"surface release 2", "timer set 1 4000 failed", STOP[0], STOP[1]},
         7},
        {"a repaint of the first showing",
         2,
         [](HeadlessGame& g) {
             g.Space();
             g.flow.ShowRound();
         },
         {"surface release 2", "timer set 1 4000 failed", STOP[0], STOP[1]},
         7},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame g;
        // Set before reach runs, so that the very first start is already counted.
        g.d.timer.FailFromStart(c.failingStart);
        c.reach(g);
        const Lines events = g.Events();
        // Guards the iterator arithmetic below, which would step before the beginning of a log
        // shorter than the tail.
        ASSERT_GE(events.size(), c.tail.size());
        EXPECT_EQ(Lines(events.end() - static_cast<std::ptrdiff_t>(c.tail.size()), events.end()), c.tail);
        EXPECT_TRUE(g.flow.Stopped());
        EXPECT_EQ(g.d.shell.ExitCode(), FATAL_EXIT_CODE);
        ASSERT_EQ(g.d.shell.Boxes().size(), 1u);
        EXPECT_EQ(g.d.shell.Boxes()[0].text, "Program Abort: No timer available");
        EXPECT_EQ(g.d.shell.Boxes()[0].caption, "Quorby");
        EXPECT_EQ(g.d.shell.Boxes()[0].type, MB_ICONWARNING);
        EXPECT_EQ(g.flow.GetPoints(), c.points);
    }
}

TEST(TimerFailure, NothingHappensAfterTheStop) {
    HeadlessGame g;
    g.d.timer.FailFromStart(1);
    g.Space();
    // Taken after the stop, so any entry logged by the five calls below shows up in Since(mark).
    // The exit count must stay at 1 as well.
    const std::size_t mark = g.d.log.Size();
    g.Tick();
    g.ClickPrime();
    g.Space();
    g.flow.ShowRound();
    g.flow.ReshowRound();
    EXPECT_EQ(g.d.log.Since(mark), Lines{});
    EXPECT_EQ(g.d.shell.ExitCount(), 1);
}

} // namespace
} // namespace quorby
