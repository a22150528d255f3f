#include "platform/win32/PlaySoundPlayer.h"

namespace quorby {

namespace {

constexpr const wchar_t* SOUND_TYPE = L"SOUND";

// PlaySound cannot watch a flag while it plays; an abandoned cue is cut by a stop request instead. That
// request waits for the stuck playback under Wine, which is why it runs on a thread of its own.
CueDevice PlaySoundDevice() {
    return CueDevice{[](const Cue& cue, const CueRunner::AbandonFlag&) {
                         ::PlaySoundW(reinterpret_cast<LPCWSTR>(cue.image.data()), nullptr,
                                      SND_MEMORY | SND_SYNC | SND_NODEFAULT);
                     },
                     [] { ::PlaySoundW(nullptr, nullptr, 0); },
                     {}};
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

// Resource memory lives as long as the module, so a cue that never comes out still reads valid bytes.
PlaySoundPlayer::PlaySoundPlayer(HMODULE module, SoundOutput output)
    : CuePlayer([module](int id) { return FindSoundImage(module, id); }, PlaySoundDevice(), output) {}

} // namespace quorby
