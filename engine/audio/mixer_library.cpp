/*
 * Provides the SDL_mixer functions as one table of pointers, so callers need no direct link to the
 * library. In the browser build the table is a constant made from the linked functions. Elsewhere
 * it is filled at run time by looking up each function by name, after compile-time checks that the
 * table's types agree with the SDL_mixer header. Both builds offer the same api() call.
 */
#include "engine/audio/mixer_library.hpp"

#include <type_traits>

#ifndef __EMSCRIPTEN__
#include "engine/platform/loaded_library.hpp"
#endif

namespace engine::mixer {

#ifdef __EMSCRIPTEN__
// The error parameter is unnamed because this variant cannot fail: it returns the address of a
// static table, valid until the program ends.
const Api* api(std::string&) {
    // Filled by position, so the order must be that of Api's members. Swapping two functions of
    // the same type, such as Mix_Pause and Mix_Resume, would still compile.
    static const Api linked{Mix_OpenAudio, Mix_CloseAudio, Mix_AllocateChannels, Mix_LoadWAV_RW, Mix_FreeChunk,
                            Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Volume, Mix_Pause, Mix_Resume,
                            Mix_Playing, Mix_Paused, Mix_LoadMUS_RW, Mix_FreeMusic, Mix_PlayMusic,
                            Mix_VolumeMusic, Mix_HaltMusic, Mix_PauseMusic, Mix_ResumeMusic};
    return &linked;
}
#else
namespace {

// The table's types are the header's: a function renamed or retyped there is a build error
// here, not a crash at the first sound.
template <class A, class B>
constexpr bool same = std::is_same_v<A, B>;
// decltype does not evaluate its operand, so naming the functions here creates no link dependency
// on the mixer. The check covers types only, not the name strings given to bind below. A function
// added to Api needs an entry here, in bindAll and in the browser table.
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

// The chain stops at the first name that fails to bind, leaving later pointers unfilled, so the
// table may be used only when this returns true.
bool bindAll(LoadedLibrary& lib, Api& a) {
    return lib.bind("Mix_OpenAudio", a.OpenAudio) && lib.bind("Mix_CloseAudio", a.CloseAudio) &&
           lib.bind("Mix_AllocateChannels", a.AllocateChannels) && lib.bind("Mix_LoadWAV_RW", a.LoadWAV_RW) &&
           lib.bind("Mix_FreeChunk", a.FreeChunk) && lib.bind("Mix_PlayChannelTimed", a.PlayChannelTimed) &&
           lib.bind("Mix_HaltChannel", a.HaltChannel) && lib.bind("Mix_Volume", a.Volume) &&
           lib.bind("Mix_Pause", a.Pause) && lib.bind("Mix_Resume", a.Resume) && lib.bind("Mix_Playing", a.Playing) &&
           lib.bind("Mix_Paused", a.Paused) && lib.bind("Mix_LoadMUS_RW", a.LoadMUS_RW) &&
           lib.bind("Mix_FreeMusic", a.FreeMusic) && lib.bind("Mix_PlayMusic", a.PlayMusic) &&
           lib.bind("Mix_VolumeMusic", a.VolumeMusic) && lib.bind("Mix_HaltMusic", a.HaltMusic) &&
           lib.bind("Mix_PauseMusic", a.PauseMusic) && lib.bind("Mix_ResumeMusic", a.ResumeMusic);
}

}  // namespace

// Kept loaded for the rest of the process: chunks and the device outlive any one backend.
const Api* api(std::string& error) {
    const Api* a = openOnce<Api>(SHAMBLE_MIXER_LIBRARY, bindAll);
    // SDL's message is copied into the caller's string at once, since a later SDL error would
    // replace it. On success the string is left untouched.
    if (!a) error = SDL_GetError();
    return a;
}
#endif

}  // namespace engine::mixer
