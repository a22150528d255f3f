// A sound player that plays nothing: for runs without the audio back end.
#pragma once

#include "platform/Services.h"

namespace quorby {

class SilentSoundPlayer final : public SoundPlayer {
  public:
    void PlaySoundResource(int id) override { (void)id; }
};

} // namespace quorby
