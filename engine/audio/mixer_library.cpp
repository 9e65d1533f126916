#include "engine/audio/mixer_library.hpp"

#include <SDL_loadso.h>

#include <type_traits>

namespace engine::mixer {

#ifdef __EMSCRIPTEN__
const Api* api(std::string&) {
    static const Api linked{Mix_OpenAudio, Mix_CloseAudio, Mix_AllocateChannels, Mix_LoadWAV_RW, Mix_FreeChunk,
                            Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Volume, Mix_Pause, Mix_Resume,
                            Mix_Playing, Mix_Paused, Mix_LoadMUS_RW, Mix_FreeMusic, Mix_PlayMusic,
                            Mix_VolumeMusic, Mix_HaltMusic, Mix_PauseMusic, Mix_ResumeMusic};
    return &linked;
}
#else
namespace {

struct Loaded {
    Api api{};
    bool ok = false;
    std::string error;
};

// The table's types are the header's: a function renamed or retyped there is a build error
// here, not a crash at the first sound.
template <class A, class B>
constexpr bool same = std::is_same_v<A, B>;
static_assert(same<decltype(&Mix_OpenAudio), decltype(Api::OpenAudio)> &&
              same<decltype(&Mix_CloseAudio), decltype(Api::CloseAudio)> &&
              same<decltype(&Mix_AllocateChannels), decltype(Api::AllocateChannels)> &&
              same<decltype(&Mix_LoadWAV_RW), decltype(Api::LoadWAV_RW)> &&
              same<decltype(&Mix_FreeChunk), decltype(Api::FreeChunk)> &&
              same<decltype(&Mix_PlayChannelTimed), decltype(Api::PlayChannelTimed)> &&
              same<decltype(&Mix_HaltChannel), decltype(Api::HaltChannel)> &&
              same<decltype(&Mix_Volume), decltype(Api::Volume)> && same<decltype(&Mix_Pause), decltype(Api::Pause)> &&
              same<decltype(&Mix_Resume), decltype(Api::Resume)> &&
              same<decltype(&Mix_Playing), decltype(Api::Playing)> &&
              same<decltype(&Mix_Paused), decltype(Api::Paused)> &&
              same<decltype(&Mix_LoadMUS_RW), decltype(Api::LoadMUS_RW)> &&
              same<decltype(&Mix_FreeMusic), decltype(Api::FreeMusic)> &&
              same<decltype(&Mix_PlayMusic), decltype(Api::PlayMusic)> &&
              same<decltype(&Mix_VolumeMusic), decltype(Api::VolumeMusic)> &&
              same<decltype(&Mix_HaltMusic), decltype(Api::HaltMusic)> &&
              same<decltype(&Mix_PauseMusic), decltype(Api::PauseMusic)> &&
              same<decltype(&Mix_ResumeMusic), decltype(Api::ResumeMusic)>);

template <class F>
bool bind(void* lib, const char* name, F& slot, std::string& error) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    if (!slot) error = std::string("no function ") + name + " in " + SHAMBLE_MIXER_LIBRARY;
    return slot != nullptr;
}

Loaded load() {
    Loaded l;
    // Kept loaded for the rest of the process: chunks and the device outlive any one backend.
    void* lib = SDL_LoadObject(SHAMBLE_MIXER_LIBRARY);
    if (!lib) {
        l.error = std::string("cannot load ") + SHAMBLE_MIXER_LIBRARY + ": " + SDL_GetError();
        return l;
    }
    Api& a = l.api;
    l.ok = bind(lib, "Mix_OpenAudio", a.OpenAudio, l.error) && bind(lib, "Mix_CloseAudio", a.CloseAudio, l.error) &&
           bind(lib, "Mix_AllocateChannels", a.AllocateChannels, l.error) &&
           bind(lib, "Mix_LoadWAV_RW", a.LoadWAV_RW, l.error) && bind(lib, "Mix_FreeChunk", a.FreeChunk, l.error) &&
           bind(lib, "Mix_PlayChannelTimed", a.PlayChannelTimed, l.error) &&
           bind(lib, "Mix_HaltChannel", a.HaltChannel, l.error) && bind(lib, "Mix_Volume", a.Volume, l.error) &&
           bind(lib, "Mix_Pause", a.Pause, l.error) && bind(lib, "Mix_Resume", a.Resume, l.error) &&
           bind(lib, "Mix_Playing", a.Playing, l.error) && bind(lib, "Mix_Paused", a.Paused, l.error) &&
           bind(lib, "Mix_LoadMUS_RW", a.LoadMUS_RW, l.error) && bind(lib, "Mix_FreeMusic", a.FreeMusic, l.error) &&
           bind(lib, "Mix_PlayMusic", a.PlayMusic, l.error) && bind(lib, "Mix_VolumeMusic", a.VolumeMusic, l.error) &&
           bind(lib, "Mix_HaltMusic", a.HaltMusic, l.error) && bind(lib, "Mix_PauseMusic", a.PauseMusic, l.error) &&
           bind(lib, "Mix_ResumeMusic", a.ResumeMusic, l.error);
    if (!l.ok) SDL_UnloadObject(lib);
    return l;
}

}  // namespace

const Api* api(std::string& error) {
    static const Loaded loaded = load();
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}
#endif

}  // namespace engine::mixer
