// alsa-lib, loaded when the first cue plays rather than when the program starts: a game that stays
// muted, or has not played a cue yet, keeps none of the library in memory.
#pragma once

#include <alsa/asoundlib.h>

namespace quorby {

// The alsa-lib calls playback makes, looked up in the loaded library.
struct AlsaLibrary {
    decltype(&snd_lib_error_set_handler) lib_error_set_handler;
    decltype(&snd_strerror) strerror;
    decltype(&snd_pcm_open) pcm_open;
    decltype(&snd_pcm_close) pcm_close;
    decltype(&snd_pcm_nonblock) pcm_nonblock;
    decltype(&snd_pcm_set_params) pcm_set_params;
    decltype(&snd_pcm_get_params) pcm_get_params;
    decltype(&snd_pcm_writei) pcm_writei;
    decltype(&snd_pcm_recover) pcm_recover;
    decltype(&snd_pcm_drain) pcm_drain;
    decltype(&snd_pcm_drop) pcm_drop;
};

// The system's alsa-lib, loaded on the first call and kept; null (with one warning) when it is not
// installed or lacks a call, and every cue then stays silent.
const AlsaLibrary* SystemAlsa();

// Loads the library of that name and looks the calls up; null when it cannot, with why in `why`.
// The library stays loaded.
const AlsaLibrary* LoadAlsaLibrary(const char* soname, const char** why);

} // namespace quorby
