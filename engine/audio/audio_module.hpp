#pragma once
// AudioModule: the engine's audio. Owns the backend (SDL_mixer in windowed runs, the
// recording backend in headless runs, tests, and when the device fails), the clip cache and
// the play state of every audio source: when it started, whether it loops, and when a
// one-shot ends, all in unscaled time. The sound timeline of the recording backend is the
// run report's "sounds" section. Scene code talks to AudioSource, not to this class.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/ref.hpp"
#include "engine/runtime/module.hpp"

namespace engine {

class AudioClip;
class AudioSource;
class RecordingBackend;

class AudioModule : public Module {
public:
    explicit AudioModule(std::unique_ptr<AudioBackend> backend);
    ~AudioModule() override;
    // The module of the running engine, or none (also while the engine shuts down).
    static AudioModule* current();
    // Windowed: tries the mixer and falls back to recording with one warning.
    static std::unique_ptr<AudioModule> create(bool headless);

    const char* moduleName() const override { return "audio"; }
    void endFrame() override;

    AudioBackend& backend() { return *backend_; }
    // The recording backend, when that is the one in use.
    RecordingBackend* recording() const;
    nlohmann::json timeline() const;

    // Pauses or resumes everything that plays; a paused one-shot's time does not run. The
    // window losing focus (Application::isPaused) does the same by itself.
    void pauseAll(bool paused);
    bool paused() const { return paused_; }
    // Where distances for spatial sources are measured from; the origin unless set.
    void setListenerPosition(glm::vec3 p) { listener_ = p; }

    std::shared_ptr<AudioClip> cachedClip(const std::string& key) const;
    void cacheClip(const std::string& key, std::shared_ptr<AudioClip> clip);
    // True the first time a path is reported missing.
    bool firstMiss(const std::string& key) { return missing_.insert(key).second; }

    // Called by AudioSource.
    void play(AudioSource& s);
    void stop(AudioSource& s);
    bool isPlaying(const AudioSource& s) const;
    void volumeChanged(AudioSource& s);

private:
    struct Playing {
        Ref<AudioSource> source;
        Voice voice;
        double started = 0.0;  // unscaled time, shifted forward by pauses
    };
    double now() const;
    Playing* find(const AudioSource& s);
    const Playing* find(const AudioSource& s) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Playing> playing_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::set<std::string> missing_;
    int nextSourceId_ = 0;
    bool paused_ = false;
    bool appPaused_ = false;
    double pausedAt_ = 0.0;
    glm::vec3 listener_{0.0f};
};

}  // namespace engine
