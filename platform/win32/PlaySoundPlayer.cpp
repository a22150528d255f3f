#include "platform/win32/PlaySoundPlayer.h"

#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>

#include "platform/WavImage.h"

namespace quorby {

namespace {

constexpr const wchar_t* SOUND_TYPE = L"SOUND";
constexpr const char* MUTE_VARIABLE = "QUORBY_MUTE";

bool MutedByEnvironment() {
    const char* value = std::getenv(MUTE_VARIABLE);
    return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

} // namespace

std::span<const std::uint8_t> FindSoundImage(HMODULE module, int id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), SOUND_TYPE);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(bytes), ::SizeofResource(module, found)};
}

std::chrono::milliseconds CueLength(std::span<const std::uint8_t> image) {
    const WavImage wav = ParseWavImage(image);
    if (!wav.ok() || wav.format.byteRate == 0) {
        return std::chrono::milliseconds{0};
    }
    return std::chrono::milliseconds{static_cast<long long>(wav.data.size()) * 1000 / wav.format.byteRate};
}

PlaySoundPlayer::PlaySoundPlayer(HMODULE module, std::chrono::milliseconds margin)
    : m_module(module), m_margin(margin), m_muted(MutedByEnvironment()) {}

// The cue plays on a worker thread so that the wait can have a deadline; resource memory lives as long
// as the module, so a worker that never returns still reads valid bytes.
void PlaySoundPlayer::PlaySoundResource(int id) {
    if (m_muted) {
        return;
    }
    const std::span<const std::uint8_t> image = FindSoundImage(m_module, id);
    if (image.empty() || !ParseWavImage(image).ok()) {
        return;
    }
    const auto deadline = CueLength(image) + m_margin;
    std::packaged_task<void()> task([image] {
        ::PlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
    });
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    if (done.wait_for(deadline) == std::future_status::timeout) {
        ::PlaySoundW(nullptr, nullptr, 0); // stops the sound that is playing
        if (done.wait_for(m_margin) == std::future_status::timeout) {
            worker.detach();
            return;
        }
    }
    worker.join();
}

} // namespace quorby
