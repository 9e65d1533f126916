#pragma once
// The sound mixer library, reached through a table of its functions. On the desktop it is
// loaded when a window's run first opens the sound device, not when the program starts: its
// decoders bring some twenty more libraries (synthesisers, sound servers, their toolkits)
// whose loading and start-up every headless run, test and tool would otherwise pay for.
// The browser build links it in and fills the table from the linked functions.
#include <SDL_mixer.h>

#include <string>

namespace engine::mixer {

struct Api {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int count);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*HaltChannel)(int channel);
    int (*Volume)(int channel, int volume);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    int (*Playing)(int channel);
    int (*Paused)(int channel);
    // The one streamed music track.
    Mix_Music* (*LoadMUS_RW)(SDL_RWops* src, int freeSrc);
    void (*FreeMusic)(Mix_Music* music);
    int (*PlayMusic)(Mix_Music* music, int loops);
    int (*VolumeMusic)(int volume);
    int (*HaltMusic)();
    void (*PauseMusic)();
    void (*ResumeMusic)();
};

// The library's functions, loaded at the first call; null with a message naming the library
// and what is missing when it cannot be loaded (the caller then records sounds instead).
const Api* api(std::string& error);

}  // namespace engine::mixer
