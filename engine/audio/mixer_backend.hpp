#pragma once
// MixerBackend: plays voices through SDL_mixer on the audio device (windowed runs). Each voice
// takes a mixer channel; the channel count doubles when all are busy, so any number of
// sources can sound at once. Decoded clips are kept until the backend closes. A long looping
// clip (music) is streamed instead, on the mixer's music stream (one at a time; a second such
// clip at once is decoded whole and takes a channel). Open it with
// open(); a failing device (or a mixer library that cannot be loaded) is reported by open()
// returning false, never by a crash.
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/mixer_library.hpp"

namespace engine {

class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override;
    // Opens the device at 44100 Hz stereo; error gets SDL's message on failure.
    bool open(std::string& error);

    const char* backendName() const override { return "mixer"; }
    void play(const Voice& v) override;
    void event(const Voice& v, VoiceEvent e) override;
    void setGain(const Voice& v) override;
    void pauseAll(bool paused) override;

private:
    Mix_Chunk* chunkFor(const Voice& v);
    // Plays a long looping clip as the mixer's one music stream; false when it is not such a
    // clip, the stream carries another source's clip, or the clip cannot be streamed.
    bool playStreamed(const Voice& v);
    int freeChannel();
    void halt(int sourceId);

    const mixer::Api* mix_ = nullptr;  // set by a successful open()
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int channels_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file
    std::map<std::string, Mix_Music*> streams_;  // by file
    int musicOwner_ = 0;                         // source id on the music stream (0: none)
    std::map<int, int> channelOf_;              // source id -> channel
    std::vector<int> ownerOf_;                  // channel -> source id (0: none)
};

}  // namespace engine
