#include "platform/qt/sound/AlsaLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "platform/qt/log/LogCategories.h"

namespace quorby {

namespace {

// The library's name with its ABI version, as every distribution installs it.
constexpr const char* kAlsaSoname = "libasound.so.2";

void SilentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

template <typename Call> bool Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

} // namespace

const AlsaLibrary* LoadAlsaLibrary(const char* soname, const char** why) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        *why = dlerror();
        return nullptr;
    }
    auto alsa = std::make_unique<AlsaLibrary>();
    const bool found =
        Find(library, "snd_lib_error_set_handler", alsa->lib_error_set_handler) &&
        Find(library, "snd_strerror", alsa->strerror) && Find(library, "snd_pcm_open", alsa->pcm_open) &&
        Find(library, "snd_pcm_close", alsa->pcm_close) &&
        Find(library, "snd_pcm_nonblock", alsa->pcm_nonblock) &&
        Find(library, "snd_pcm_set_params", alsa->pcm_set_params) &&
        Find(library, "snd_pcm_get_params", alsa->pcm_get_params) &&
        Find(library, "snd_pcm_writei", alsa->pcm_writei) &&
        Find(library, "snd_pcm_recover", alsa->pcm_recover) &&
        Find(library, "snd_pcm_drain", alsa->pcm_drain) && Find(library, "snd_pcm_drop", alsa->pcm_drop);
    if (!found) {
        *why = "a call is missing from it";
        dlclose(library);
        return nullptr;
    }
    return alsa.release(); // kept with the library for the rest of the process
}

const AlsaLibrary* SystemAlsa() {
    static const AlsaLibrary* const alsa = [] {
        const char* why = "";
        const AlsaLibrary* loaded = LoadAlsaLibrary(kAlsaSoname, &why);
        if (loaded == nullptr) {
            qCWarning(logSound, "cannot load %s (%s); every cue stays silent", kAlsaSoname, why);
        } else {
            // alsa-lib prints every failed open to stderr (eight lines without a device); the game
            // shows no message for a missing sound, and the sound log says why instead.
            loaded->lib_error_set_handler(&SilentErrorHandler);
        }
        return loaded;
    }();
    return alsa;
}

} // namespace quorby
