// The cues through the page's WebAudio, on the shared cue player: each plays to its end before the call
// returns, never longer than the cue's limit. The page has one thread, so a cue runs in place and its
// wait suspends the game until the buffer has ended or the limit has passed. Before the player's first
// key or click, where the browser refuses audio, or muted, nothing plays and the call returns at once.
#pragma once

#include <vector>

#include "platform/WavImage.h"
#include "platform/sound/CuePlayer.h"

namespace quorby {

// The samples of a cue as WebAudio takes them: each channel's frames in turn, from -1 to 1.
std::vector<float> PlanarSamples(const WavImage& wav);

// Runs each cue in place: the page's wait ends by itself at the cue's limit.
class PageCueRunner final : public CueRunner {
  public:
    Outcome Run(Task task, Clock::duration limit, Cut cut = {}) override;
    bool Busy() const override { return false; }
};

// The shared player with the page's device; muted, the page makes no audio at all.
class WebSoundPlayer final : public CuePlayer {
  public:
    WebSoundPlayer(SoundLookup lookup, SoundOutput output);
};

} // namespace quorby
