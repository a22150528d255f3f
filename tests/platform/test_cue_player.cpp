// The sound policy both desktop back ends share: the deadline worker with fake cue tasks that end, stick
// or cannot start, and the cue player over it with a fake device.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/WavImage.h"
#include "platform/sound/CuePlayer.h"
#include "platform/sound/DeadlineWorker.h"
#include "platform/sound/SoundSettings.h"
#include "tests/support/WaitFor.h"

namespace quorby {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Outcome = CueRunner::Outcome;
using testsupport::WaitFor;

// Generous: the machine is shared and busy.
constexpr auto kPatience = 30s;
// Long enough that a task released at once always ends in time.
constexpr auto kLong = 60s;
// Short enough that a stuck task is abandoned quickly.
constexpr auto kShort = 50ms;

// A cue of a few steps that the test holds or lets go. Its task owns it, so it may outlive the test's
// own variables: the test reads it through its shared pointer.
struct FakeCue {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int steps = 3;
    int played = 0;           // steps played
    bool sawAbandon = false;  // it stopped because it was told to
    bool started = false;     // its task began
    bool ended = false;       // its task returned
    std::thread::id thread{}; // where it ran

    void Release() {
        const std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    }
    // Waits for the flag to become true; false when it did not within the test's patience.
    bool WaitUntil(bool FakeCue::*flag) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return this->*flag; });
    }
    int Played() {
        const std::lock_guard lock(mutex);
        return played;
    }
};

std::shared_ptr<FakeCue> MakeCue(bool held) {
    auto cue = std::make_shared<FakeCue>();
    cue->held = held;
    return cue;
}

// Plays the cue's steps, each once the test lets it; stops at the first step after the flag is raised.
CueRunner::Task TaskOf(std::shared_ptr<FakeCue> cue) {
    return [cue](const CueRunner::AbandonFlag& abandoned) {
        std::unique_lock lock(cue->mutex);
        cue->started = true;
        cue->thread = std::this_thread::get_id();
        cue->changed.notify_all();
        for (int i = 0; i < cue->steps; ++i) {
            cue->changed.wait(lock, [&] { return !cue->held; });
            if (abandoned) {
                cue->sawAbandon = true;
                break;
            }
            ++cue->played;
        }
        cue->ended = true;
        cue->changed.notify_all();
    };
}

TEST(DeadlineWorker, WaitsForATaskThatEndsInTime) {
    DeadlineWorker worker;
    const auto cue = MakeCue(false);
    EXPECT_EQ(worker.Run(TaskOf(cue), kLong), Outcome::Finished);
    EXPECT_EQ(cue->Played(), 3);
    EXPECT_NE(cue->thread, std::this_thread::get_id()) << "the task runs on a thread of its own";
    EXPECT_FALSE(worker.Busy());
}

// A stuck cue is given up on at its deadline and told so; once the device moves again it plays nothing
// more, and until it has come out no other cue starts, not even once its deadline would allow it.
TEST(DeadlineWorker, AStuckTaskIsAbandonedNeverPlaysLateAndHoldsOffTheNext) {
    DeadlineWorker worker;
    const auto stuck = MakeCue(true);
    EXPECT_EQ(worker.Run(TaskOf(stuck), kShort), Outcome::Abandoned);
    EXPECT_TRUE(worker.Busy());

    const auto next = MakeCue(false);
    EXPECT_EQ(worker.Run(TaskOf(next), kLong), Outcome::Busy) << "returns at once, without waiting";

    stuck->Release();
    ASSERT_TRUE(stuck->WaitUntil(&FakeCue::ended));
    EXPECT_TRUE(stuck->sawAbandon);
    EXPECT_EQ(stuck->Played(), 0) << "nothing of the abandoned cue plays late";
    ASSERT_TRUE(WaitFor([&] { return !worker.Busy(); }, kPatience, 1ms));
    EXPECT_FALSE(next->started) << "the refused cue never runs";

    const auto after = MakeCue(false);
    EXPECT_EQ(worker.Run(TaskOf(after), kLong), Outcome::Finished) << "plays again once the stuck one is out";
    EXPECT_EQ(after->Played(), 3);
}

// No thread to be had: the cue is skipped as if there were no device, and the next one is tried anew.
TEST(DeadlineWorker, ACueWhoseThreadCannotStartIsSkipped) {
    auto failures = std::make_shared<int>(1);
    DeadlineWorker worker([failures](std::function<void()> body) {
        if ((*failures)-- > 0) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        DeadlineWorker::StartDetached(std::move(body));
    });
    const auto skipped = MakeCue(false);
    EXPECT_EQ(worker.Run(TaskOf(skipped), kLong), Outcome::NoThread);
    EXPECT_FALSE(skipped->started);
    EXPECT_FALSE(worker.Busy());

    const auto next = MakeCue(false);
    EXPECT_EQ(worker.Run(TaskOf(next), kLong), Outcome::Finished);
    EXPECT_EQ(next->Played(), 3);
}

// A cue that cannot watch its flag is cut once abandoned, on a thread of its own: a cut that blocks as
// long as the cue does never holds the caller, and no cue starts before the cut is over.
TEST(DeadlineWorker, AnAbandonedTaskIsCutOnAThreadOfItsOwn) {
    DeadlineWorker worker;
    const auto stuck = MakeCue(true);
    const auto cut = MakeCue(true); // the cut's own record: it starts, then blocks until released
    const auto cutTask = TaskOf(cut);
    EXPECT_EQ(worker.Run(TaskOf(stuck), kShort, [cutTask] { cutTask(CueRunner::AbandonFlag{false}); }),
              Outcome::Abandoned);
    ASSERT_TRUE(cut->WaitUntil(&FakeCue::started));
    EXPECT_NE(cut->thread, std::this_thread::get_id());
    EXPECT_FALSE(cut->ended) << "the cut still blocks, and the caller went on";
    stuck->Release();
    ASSERT_TRUE(stuck->WaitUntil(&FakeCue::ended));
    EXPECT_TRUE(worker.Busy()) << "a stop request still pending could stop the next cue";
    EXPECT_EQ(worker.Run(TaskOf(MakeCue(false)), kLong), Outcome::Busy);
    cut->Release();
    ASSERT_TRUE(cut->WaitUntil(&FakeCue::ended));
    EXPECT_TRUE(WaitFor([&] { return !worker.Busy(); }, kPatience, 1ms));
}

// ---- The cue player ----

// A mono WAVE image of the given frames, rate and sample size.
Bytes MakeWav(std::uint32_t frames, std::uint32_t rate, std::uint16_t bits) {
    const std::uint32_t align = bits / 8;
    const std::uint32_t dataSize = frames * align;
    Bytes b;
    const auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto id = [&](const char(&s)[5]) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(s[i]));
        }
    };
    id("RIFF");
    u32(36 + dataSize + dataSize % 2);
    id("WAVE");
    id("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * align);
    u16(static_cast<std::uint16_t>(align));
    u16(bits);
    id("data");
    u32(dataSize);
    b.resize(b.size() + dataSize + dataSize % 2, 0x80);
    return b;
}

TEST(WavLength, IsTheFramesOverTheRate) {
    struct Case {
        std::uint32_t frames, rate;
        std::uint16_t bits;
        long long micros;
    };
    const Case cases[] = {
        {15606, 22050, 8, 707755}, // the round's cue: 0.71 s
        {5513, 22050, 16, 250022}, // the wrong answer's cue: 0.25 s
        {44100, 44100, 16, 1000000},
        {0, 22050, 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WavLength(ParseWavImage(MakeWav(c.frames, c.rate, c.bits))).count(), c.micros) << c.frames;
    }
    EXPECT_EQ(WavLength(ParseWavImage(Bytes{'R', 'I', 'F', 'F'})).count(), 0) << "a refused image";
}

// A runner that records what it is asked and runs each task at once, never abandoning it.
class RecordingRunner final : public CueRunner {
  public:
    struct Log {
        std::vector<Clock::duration> limits;
        bool busy = false;
    };
    explicit RecordingRunner(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    Outcome Run(Task task, Clock::duration limit, Cut) override {
        m_log->limits.push_back(limit);
        task(AbandonFlag{false});
        return Outcome::Finished;
    }
    bool Busy() const override { return m_log->busy; }

  private:
    std::shared_ptr<Log> m_log;
};

struct PlayerFixture {
    Bytes round = MakeWav(15606, 22050, 8);
    Bytes silent = MakeWav(0, 22050, 8);
    Bytes malformed = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::shared_ptr<RecordingRunner::Log> log = std::make_shared<RecordingRunner::Log>();
    std::shared_ptr<std::vector<std::size_t>> played = std::make_shared<std::vector<std::size_t>>();
    std::shared_ptr<std::vector<CueFate>> fates = std::make_shared<std::vector<CueFate>>();

    SoundLookup Lookup() {
        return [this](int id) -> std::span<const std::uint8_t> {
            switch (id) {
            case 1:
                return round;
            case 2:
                return silent;
            case 3:
                return malformed;
            default:
                return {};
            }
        };
    }
    CueDevice Device() {
        return {[played = played](const Cue& cue, const CueRunner::AbandonFlag&) {
                    played->push_back(cue.wav.data.size());
                },
                {},
                Reporter()};
    }
    std::function<void(int, CueFate)> Reporter() {
        return [fates = fates](int, CueFate fate) { fates->push_back(fate); };
    }
    CuePlayer Player(SoundOutput output = SoundOutput::Device) {
        return CuePlayer(Lookup(), Device(), output, std::make_unique<RecordingRunner>(log));
    }
};

// Each cue is waited for its own length plus the margin; tests may shorten the margin.
TEST(CuePlayer, WaitsForTheCueLengthPlusTheMargin) {
    PlayerFixture f;
    CuePlayer player = f.Player();
    player.PlaySoundResource(1);
    player.SetStallMargin(100ms);
    player.PlaySoundResource(1);
    ASSERT_EQ(f.log->limits.size(), 2u);
    EXPECT_EQ(f.log->limits[0], 707755us + DEFAULT_STALL_MARGIN);
    EXPECT_EQ(f.log->limits[1], 707755us + 100ms);
    EXPECT_EQ(*f.played, (std::vector<std::size_t>{15606, 15606}));
    EXPECT_TRUE(f.fates->empty()) << "a cue that played to its end is not reported";
}

TEST(CuePlayer, PlaysNothingForAMissingMalformedEmptyOrMutedCue) {
    struct Case {
        const char* name;
        int id;
        SoundOutput output;
        CueFate fate;
    };
    const Case cases[] = {
        {"missing", 9, SoundOutput::Device, CueFate::Unplayable},
        {"no samples", 2, SoundOutput::Device, CueFate::Unplayable},
        {"malformed", 3, SoundOutput::Device, CueFate::Unplayable},
        {"muted", 1, SoundOutput::Muted, CueFate::Muted},
    };
    for (const Case& c : cases) {
        PlayerFixture f;
        CuePlayer player = f.Player(c.output);
        player.PlaySoundResource(c.id);
        EXPECT_TRUE(f.log->limits.empty()) << c.name;
        EXPECT_TRUE(f.played->empty()) << c.name;
        EXPECT_EQ(*f.fates, std::vector<CueFate>{c.fate}) << c.name;
        EXPECT_EQ(player.Silent(), c.output == SoundOutput::Muted) << c.name << ": other cues may sound";
    }
    PlayerFixture f;
    EXPECT_TRUE(CuePlayer(f.Lookup(), CueDevice{}, SoundOutput::Device).Silent()) << "no device";
}

// The player on the real worker, with a device that sticks until the test lets it go: the first cue is
// abandoned at its deadline, the next returns at once without reaching the device, and the abandoned
// one never plays on.
TEST(CuePlayer, AStuckDeviceHoldsTheGameOnlyUntilTheDeadline) {
    PlayerFixture f;
    const auto device = MakeCue(true);
    const auto task = TaskOf(device);
    auto calls = std::make_shared<int>(0);
    CuePlayer player(f.Lookup(),
                     CueDevice{[task, calls](const Cue&, const CueRunner::AbandonFlag& abandoned) {
                                   ++*calls;
                                   task(abandoned);
                               },
                               {},
                               f.Reporter()},
                     SoundOutput::Device);
    player.SetStallMargin(10ms);
    player.PlaySoundResource(1);
    EXPECT_TRUE(player.Stalled());
    player.PlaySoundResource(1);
    EXPECT_EQ(*calls, 1) << "no new playback while one is stuck";
    EXPECT_EQ(*f.fates, (std::vector<CueFate>{CueFate::Abandoned, CueFate::Busy}));
    device->Release();
    ASSERT_TRUE(device->WaitUntil(&FakeCue::ended));
    EXPECT_EQ(device->Played(), 0);
    EXPECT_TRUE(WaitFor([&] { return !player.Stalled(); }, kPatience, 1ms));
}

TEST(SoundOutput, AnyValueButEmptyOrZeroMutes) {
    struct Case {
        const char* value;
        SoundOutput expected;
    };
    const Case cases[] = {
        {nullptr, SoundOutput::Device}, {"", SoundOutput::Device},   {"0", SoundOutput::Device},
        {"1", SoundOutput::Muted},      {"yes", SoundOutput::Muted}, {"00", SoundOutput::Muted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundOutputFromValue(c.value), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST(StallMargin, AWholeNumberOfMillisecondsOrTheDefault) {
    struct Case {
        const char* value;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {nullptr, DEFAULT_STALL_MARGIN},
        {"", DEFAULT_STALL_MARGIN},
        {"30000", 30000ms},
        {"0", 0ms},
        {"-5", DEFAULT_STALL_MARGIN},
        {"1.5", DEFAULT_STALL_MARGIN},
        {"9999999999", DEFAULT_STALL_MARGIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StallMarginFromValue(c.value), c.expected) << (c.value ? c.value : "(unset)");
    }
}

} // namespace
} // namespace quorby
