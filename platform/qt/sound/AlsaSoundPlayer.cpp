#include "platform/qt/sound/AlsaSoundPlayer.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/WavImage.h"
#include "platform/qt/log/LogCategories.h"

namespace quorby {

namespace {

constexpr unsigned LATENCY_US = 100000;
constexpr int SOFT_RESAMPLE = 1;
// Consecutive failed writes after which playback gives up instead of looping on a broken device.
constexpr int MAX_RECOVERIES = 3;
// How much longer than its own length a cue may hold the game before it is given up on: room for the
// device's latency and start-up on a working device, short enough that a stalled one is hardly felt.
constexpr std::chrono::milliseconds STALL_MARGIN{1000};

void SilentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints every failed open to stderr (eight lines without a device); the game shows no message
// for a missing sound, so its handler is replaced once for the process.
void SilenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&SilentErrorHandler); });
}

struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using PcmHandle = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Opening without blocking fails at once when the device is busy or absent; playback itself blocks.
PcmHandle OpenDefaultDevice() {
    snd_pcm_t* pcm = nullptr;
    if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        error < 0) {
        qCWarning(logSound, "cannot open the ALSA device \"default\": %s; the cue stays silent",
                  snd_strerror(error));
        return nullptr;
    }
    PcmHandle handle(pcm);
    if (const int error = snd_pcm_nonblock(pcm, 0); error < 0) {
        qCWarning(logSound, "the ALSA device \"default\" cannot block: %s", snd_strerror(error));
        return nullptr;
    }
    return handle;
}

bool Configure(snd_pcm_t* pcm, const WavFormat& format) {
    const snd_pcm_format_t sampleFormat =
        format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    const int error = snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                                         format.sampleRate, SOFT_RESAMPLE, LATENCY_US);
    if (error < 0) {
        qCWarning(logSound, "the ALSA device refuses %u channel(s) of %u-bit sound at %u Hz: %s",
                  unsigned(format.channels), unsigned(format.bitsPerSample), unsigned(format.sampleRate),
                  snd_strerror(error));
    }
    return error >= 0;
}

// Writes every frame, recovering from underruns and suspends; false when the device keeps failing.
bool WriteAll(snd_pcm_t* pcm, std::span<const std::uint8_t> data, std::size_t blockAlign) {
    const std::size_t frames = data.size() / blockAlign;
    std::size_t done = 0;
    int failures = 0;
    while (done < frames) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, data.data() + done * blockAlign,
                                                         static_cast<snd_pcm_uframes_t>(frames - done));
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            failures = 0;
            continue;
        }
        if (++failures > MAX_RECOVERIES) {
            qCWarning(logSound, "playback given up: the device failed %d writes in a row", failures);
            return false;
        }
        if (written < 0 && snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
            qCWarning(logSound, "playback given up: the device did not recover from: %s",
                      snd_strerror(static_cast<int>(written)));
            return false;
        }
    }
    return true;
}

// Plays on the calling thread and returns when the device has played it all, or has failed.
void PlayWav(const WavImage& wav) {
    SilenceAlsaErrors();
    const PcmHandle pcm = OpenDefaultDevice();
    if (!pcm || !Configure(pcm.get(), wav.format)) {
        return;
    }
    if (WriteAll(pcm.get(), wav.data, wav.format.blockAlign)) {
        snd_pcm_drain(pcm.get());
    }
}

std::chrono::microseconds LengthOf(const WavImage& wav) {
    const std::uint64_t frames = wav.data.size() / wav.format.blockAlign;
    return std::chrono::microseconds(frames * 1000000 / wav.format.sampleRate);
}

} // namespace

SoundOutput SoundOutputFromEnvironment() {
    const char* mute = std::getenv("QUORBY_MUTE");
    const bool muted = mute != nullptr && *mute != '\0' && std::strcmp(mute, "0") != 0;
    return muted ? SoundOutput::Muted : SoundOutput::Device;
}

void PlayWavImage(std::span<const std::uint8_t> image) {
    const WavImage wav = ParseWavImage(image);
    if (wav.ok() && !wav.data.empty()) {
        PlayWav(wav);
    }
}

AlsaSoundPlayer::AlsaSoundPlayer(SoundLookup lookup, SoundOutput output)
    : m_lookup(std::move(lookup)), m_output(output) {}

// The image lives in the program for its whole run, so the playing thread may keep using it after the
// game has given up on the cue.
void AlsaSoundPlayer::PlaySoundResource(int id) {
    if (m_output == SoundOutput::Muted || !m_lookup) {
        qCInfo(logSound, "cue %d not played: sound is off (QUORBY_MUTE)", id);
        return;
    }
    const WavImage wav = ParseWavImage(m_lookup(id));
    if (!wav.ok() || wav.data.empty()) {
        qCWarning(logSound, "cue %d not played: its sound image is missing or malformed", id);
        return;
    }
    const auto deadline = DeadlineWorker::Clock::now() + LengthOf(wav) + STALL_MARGIN;
    switch (m_worker.Run([wav] { PlayWav(wav); }, deadline)) {
    case DeadlineWorker::Outcome::Finished:
        break;
    case DeadlineWorker::Outcome::Abandoned:
        qCWarning(logSound, "cue %d given up on: the device took more than %lld ms past its length", id,
                  static_cast<long long>(STALL_MARGIN.count()));
        break;
    case DeadlineWorker::Outcome::Refused:
        qCWarning(logSound, "cue %d not played: a cue given up on still holds the device", id);
        break;
    }
}

bool AlsaSoundPlayer::Stalled() const {
    return m_worker.Busy();
}

} // namespace quorby
