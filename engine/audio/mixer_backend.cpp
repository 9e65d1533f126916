#include "engine/audio/mixer_backend.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int kInitialChannels = 128;
// A looping clip at least this long (music) is streamed, decoded as it plays, rather than
// decoded whole into memory at its first play: 32 s of stereo is 5.6 MB and a tenth of a
// second of decoding before the first note. The browser's mixer is built for clips alone.
#ifdef __EMSCRIPTEN__
constexpr double kStreamedSeconds = 1e300;
#else
constexpr double kStreamedSeconds = 10.0;
#endif
int volumeOf(float gain) { return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}

MixerBackend::~MixerBackend() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [file, chunk] : chunks_) mix_->FreeChunk(chunk);
    for (auto& [file, music] : streams_)
        if (music) mix_->FreeMusic(music);
    mix_->CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open(std::string& error) {
    const mixer::Api* mix = mixer::api(error);
    if (!mix) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        ownsAudioSubsystem_ = true;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    }
    mix_ = mix;
    open_ = true;
    channels_ = mix_->AllocateChannels(kInitialChannels);
    ownerOf_.assign(static_cast<size_t>(channels_), 0);
    return true;
}

Mix_Chunk* MixerBackend::chunkFor(const Voice& v) {
    const std::string& file = v.clip->file();
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) log::warning("audio clip '" + file + "' cannot be decoded: " + Mix_GetError());
    chunks_[file] = chunk;  // a failure is remembered too, so it is reported once
    return chunk;
}

int MixerBackend::freeChannel() {
    for (int c = 0; c < channels_; ++c)
        if (!mix_->Playing(c) && !mix_->Paused(c)) return c;
    int grown = mix_->AllocateChannels(channels_ * 2);
    if (grown <= channels_) return -1;
    int first = channels_;
    channels_ = grown;
    ownerOf_.resize(static_cast<size_t>(channels_), 0);
    return first;
}

bool MixerBackend::playStreamed(const Voice& v) {
    if (!v.loop || v.clip->length() < kStreamedSeconds || (musicOwner_ && musicOwner_ != v.sourceId)) return false;
    const std::string& file = v.clip->file();
    auto it = streams_.find(file);
    if (it == streams_.end()) {
        Mix_Music* music = mix_->LoadMUS_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!music) log::warning("audio clip '" + file + "' cannot be streamed: " + Mix_GetError());
        it = streams_.emplace(file, music).first;  // a failure is remembered: the clip is decoded whole
    }
    if (!it->second) return false;
    mix_->VolumeMusic(volumeOf(v.gain));
    if (mix_->PlayMusic(it->second, -1) < 0) return false;
    musicOwner_ = v.sourceId;
    return true;
}

void MixerBackend::halt(int sourceId) {
    if (musicOwner_ && musicOwner_ == sourceId) {
        mix_->HaltMusic();
        musicOwner_ = 0;
    }
    auto it = channelOf_.find(sourceId);
    if (it == channelOf_.end()) return;
    // A finished channel may already carry another voice; only its owner may stop it.
    if (ownerOf_[static_cast<size_t>(it->second)] == sourceId) {
        mix_->HaltChannel(it->second);
        ownerOf_[static_cast<size_t>(it->second)] = 0;
    }
    channelOf_.erase(it);
}

void MixerBackend::play(const Voice& v) {
    if (!open_ || !v.clip) return;
    halt(v.sourceId);
    if (playStreamed(v)) return;
    Mix_Chunk* chunk = chunkFor(v);
    if (!chunk) return;
    int c = freeChannel();
    if (c < 0) return;
    mix_->Volume(c, volumeOf(v.gain));
    if (mix_->PlayChannelTimed(c, chunk, v.loop ? -1 : 0, -1) < 0) return;
    ownerOf_[static_cast<size_t>(c)] = v.sourceId;
    channelOf_[v.sourceId] = c;
}

void MixerBackend::event(const Voice& v, VoiceEvent e) {
    if (e == VoiceEvent::Stop) halt(v.sourceId);
    // The device lags the clock by its buffer: an ended voice is let run out, not cut.
    if (e == VoiceEvent::End) channelOf_.erase(v.sourceId);
}

void MixerBackend::setGain(const Voice& v) {
    if (musicOwner_ && musicOwner_ == v.sourceId) mix_->VolumeMusic(volumeOf(v.gain));
    auto it = channelOf_.find(v.sourceId);
    if (it == channelOf_.end() || ownerOf_[static_cast<size_t>(it->second)] != v.sourceId) return;
    mix_->Volume(it->second, volumeOf(v.gain));
}

void MixerBackend::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) {
        mix_->Pause(-1);
        mix_->PauseMusic();
    } else {
        mix_->Resume(-1);
        mix_->ResumeMusic();
    }
}

}  // namespace engine
