#include "platform/qt/sound/AlsaSoundPlayer.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <pthread.h>
#include <utility>

#include "platform/WavImage.h"
#include "platform/qt/log/LogCategories.h"
#include "platform/qt/sound/AlsaLibrary.h"
#include "platform/sound/DeadlineWorker.h"

namespace quorby {

namespace {

constexpr unsigned LATENCY_US = 100000;
constexpr int SOFT_RESAMPLE = 1;
// Consecutive failed writes after which playback gives up instead of looping on a broken device.
constexpr int MAX_RECOVERIES = 3;

struct PcmCloser {
    const AlsaLibrary* alsa;
    void operator()(snd_pcm_t* pcm) const { alsa->pcm_close(pcm); }
};
using PcmHandle = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Opening without blocking fails at once when the device is busy or absent; playback itself blocks.
PcmHandle OpenDefaultDevice(const AlsaLibrary& alsa) {
    snd_pcm_t* pcm = nullptr;
    if (const int error = alsa.pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        error < 0) {
        qCWarning(logSound, "cannot open the ALSA device \"default\": %s; the cue stays silent",
                  alsa.strerror(error));
        return nullptr;
    }
    PcmHandle handle(pcm, PcmCloser{&alsa});
    if (const int error = alsa.pcm_nonblock(pcm, 0); error < 0) {
        qCWarning(logSound, "the ALSA device \"default\" cannot block: %s", alsa.strerror(error));
        return nullptr;
    }
    return handle;
}

bool Configure(const AlsaLibrary& alsa, snd_pcm_t* pcm, const WavFormat& format) {
    const snd_pcm_format_t sampleFormat =
        format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    const int error = alsa.pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                                          format.sampleRate, SOFT_RESAMPLE, LATENCY_US);
    if (error < 0) {
        qCWarning(logSound, "the ALSA device refuses %u channel(s) of %u-bit sound at %u Hz: %s",
                  unsigned(format.channels), unsigned(format.bitsPerSample), unsigned(format.sampleRate),
                  alsa.strerror(error));
    }
    return error >= 0;
}

// Writes every frame a period at a time, recovering from underruns and suspends; false when the device
// keeps failing or the cue was abandoned meanwhile, so that no more of it plays late.
bool WriteAll(const AlsaLibrary& alsa, snd_pcm_t* pcm, std::span<const std::uint8_t> data,
              std::size_t blockAlign, const CueRunner::AbandonFlag& abandoned) {
    snd_pcm_uframes_t bufferSize = 0;
    snd_pcm_uframes_t periodSize = 0;
    if (const int error = alsa.pcm_get_params(pcm, &bufferSize, &periodSize); error < 0 || periodSize == 0) {
        qCWarning(logSound, "the ALSA device reports no period size: %s", alsa.strerror(error));
        return false;
    }
    const std::size_t frames = data.size() / blockAlign;
    std::size_t done = 0;
    int failures = 0;
    while (done < frames) {
        if (abandoned) {
            return false;
        }
        const std::size_t step = std::min<std::size_t>(frames - done, periodSize);
        const snd_pcm_sframes_t written =
            alsa.pcm_writei(pcm, data.data() + done * blockAlign, static_cast<snd_pcm_uframes_t>(step));
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            failures = 0;
            continue;
        }
        if (++failures > MAX_RECOVERIES) {
            qCWarning(logSound, "playback given up: the device failed %d writes in a row", failures);
            return false;
        }
        if (written < 0 && alsa.pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
            qCWarning(logSound, "playback given up: the device did not recover from: %s",
                      alsa.strerror(static_cast<int>(written)));
            return false;
        }
    }
    return true;
}

// Plays on the calling thread and returns when the device has played it all, has failed, or the cue was
// abandoned; an abandoned cue's frames still waiting in the device are dropped, not played.
void PlayWav(const WavImage& wav, const CueRunner::AbandonFlag& abandoned) {
    const AlsaLibrary* alsa = SystemAlsa();
    if (alsa == nullptr) {
        return;
    }
    const PcmHandle pcm = OpenDefaultDevice(*alsa);
    if (!pcm || abandoned || !Configure(*alsa, pcm.get(), wav.format)) {
        return;
    }
    if (WriteAll(*alsa, pcm.get(), wav.data, wav.format.blockAlign, abandoned) && !abandoned) {
        alsa->pcm_drain(pcm.get());
    } else {
        alsa->pcm_drop(pcm.get());
    }
}

// The cue's thread takes no signals: the window thread handles the process's, and a write to a device
// whose reader went away fails with an error instead of ending the program with SIGPIPE.
void StartWithoutSignals(std::function<void()> body) {
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved); // the new thread inherits the mask
    try {
        DeadlineWorker::StartDetached(std::move(body));
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

void ReportCue(int id, CueFate fate) {
    switch (fate) {
    case CueFate::Muted:
        qCInfo(logSound, "cue %d not played: sound is off (QUORBY_MUTE)", id);
        break;
    case CueFate::Unplayable:
        qCWarning(logSound, "cue %d not played: its sound image is missing or malformed", id);
        break;
    case CueFate::Abandoned:
        qCWarning(logSound, "cue %d given up on: the device took more than the stall margin past its length",
                  id);
        break;
    case CueFate::Busy:
        qCWarning(logSound, "cue %d not played: a cue given up on still holds the device", id);
        break;
    case CueFate::NoThread:
        qCWarning(logSound, "cue %d not played: no thread could be started for it", id);
        break;
    }
}

} // namespace

void PlayWavImage(std::span<const std::uint8_t> image) {
    const WavImage wav = ParseWavImage(image);
    const CueRunner::AbandonFlag never{false};
    if (wav.ok() && !wav.data.empty()) {
        PlayWav(wav, never);
    }
}

AlsaSoundPlayer::AlsaSoundPlayer(SoundLookup lookup, SoundOutput output)
    : CuePlayer(std::move(lookup),
                CueDevice{[](const Cue& cue, const CueRunner::AbandonFlag& abandoned) {
                              PlayWav(cue.wav, abandoned);
                          },
                          {},
                          &ReportCue},
                output, std::make_unique<DeadlineWorker>(&StartWithoutSignals)) {}

} // namespace quorby
