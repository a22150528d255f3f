// The game's cues as every back end plays them: looked up by resource id, parsed, then handed to the
// platform's device on a runner that waits for the cue's length plus a margin. A missing, malformed or
// muted cue plays nothing; a cue that overruns is abandoned, and while it is stuck the cues after it
// return at once, silently. The platform supplies only how one cue is played.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/Services.h"
#include "platform/WavImage.h"
#include "platform/sound/CueRunner.h"
#include "platform/sound/SoundSettings.h"

namespace quorby {

// The WAVE image of a cue by its resource id; empty when there is none. The image must last as long as
// the program: an abandoned cue may still be playing from it.
using SoundLookup = std::function<std::span<const std::uint8_t>(int id)>;

// One cue, accepted by the parser.
struct Cue {
    std::span<const std::uint8_t> image; // the whole WAVE image
    WavImage wav;                        // its format and samples, inside the image
};

// What became of a cue that did not play to its end, for a back end's diagnostics.
enum class CueFate {
    Muted,      // sound is off
    Unplayable, // no image for the id, a malformed one, or one without samples
    Abandoned,  // the device overran the cue's limit
    Busy,       // an abandoned cue still holds the device
    NoThread,   // there was no thread to play it on
};

// How a platform plays a cue: `play` plays it on the calling thread and returns when it has ended; once
// the flag is raised it plays nothing more and returns as soon as it can. `cut`, when given, stops a
// `play` that cannot watch the flag. Both may outlive the player: they own what they touch. `report`,
// when given, hears of each cue that did not play to its end, on the caller's thread.
struct CueDevice {
    std::function<void(const Cue& cue, const CueRunner::AbandonFlag& abandoned)> play;
    CueRunner::Cut cut;
    std::function<void(int id, CueFate fate)> report;
};

// The time the game waits for a cue at most.
std::chrono::microseconds CueLimit(const WavImage& wav, std::chrono::milliseconds margin);

class CuePlayer : public SoundPlayer {
  public:
    // Without a runner, each cue plays on a DeadlineWorker thread. The stall margin comes from the
    // environment.
    CuePlayer(SoundLookup lookup, CueDevice device, SoundOutput output = SoundOutputFromEnvironment(),
              std::unique_ptr<CueRunner> runner = nullptr);

    void PlaySoundResource(int id) override;
    bool Silent() const override { return !m_device.play || m_output == SoundOutput::Muted; }

    // True while an abandoned cue is still inside the device.
    bool Stalled() const;

    // Tests shorten the wait for a stalled device.
    void SetStallMargin(std::chrono::milliseconds margin) { m_margin = margin; }

  private:
    SoundLookup m_lookup;
    CueDevice m_device;
    SoundOutput m_output;
    void Report(int id, CueFate fate) const;

    std::unique_ptr<CueRunner> m_runner;
    std::chrono::milliseconds m_margin = StallMarginFromEnvironment();
};

} // namespace quorby
