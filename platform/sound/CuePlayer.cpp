#include "platform/sound/CuePlayer.h"

#include <utility>

#include "platform/sound/DeadlineWorker.h"

namespace quorby {

std::chrono::microseconds CueLimit(const WavImage& wav, std::chrono::milliseconds margin) {
    return WavLength(wav) + margin;
}

CuePlayer::CuePlayer(SoundLookup lookup, CueDevice device, SoundOutput output,
                     std::unique_ptr<CueRunner> runner)
    : m_lookup(std::move(lookup)), m_device(std::move(device)), m_output(output),
      m_runner(runner ? std::move(runner) : std::make_unique<DeadlineWorker>()) {}

// The task holds its own copy of the cue and of the device's play, and the image lives in the program
// for its whole run, so an abandoned task never reaches into this player.
void CuePlayer::PlaySoundResource(int id) {
    if (!m_device.play) {
        return;
    }
    if (m_output == SoundOutput::Muted) {
        Report(id, CueFate::Muted);
        return;
    }
    const std::span<const std::uint8_t> image = m_lookup ? m_lookup(id) : std::span<const std::uint8_t>();
    const Cue cue{image, ParseWavImage(image)};
    if (!cue.wav.ok() || cue.wav.data.empty()) {
        Report(id, CueFate::Unplayable);
        return;
    }
    const auto task = [cue, play = m_device.play](const CueRunner::AbandonFlag& abandoned) {
        play(cue, abandoned);
    };
    switch (m_runner->Run(task, CueLimit(cue.wav, m_margin), m_device.cut)) {
    case CueRunner::Outcome::Finished:
        break;
    case CueRunner::Outcome::Abandoned:
        Report(id, CueFate::Abandoned);
        break;
    case CueRunner::Outcome::Busy:
        Report(id, CueFate::Busy);
        break;
    case CueRunner::Outcome::NoThread:
        Report(id, CueFate::NoThread);
        break;
    }
}

void CuePlayer::Report(int id, CueFate fate) const {
    if (m_device.report) {
        m_device.report(id, fate);
    }
}

bool CuePlayer::Stalled() const {
    return m_runner->Busy();
}

} // namespace quorby
