#pragma once
// AudioSource: a component that plays one clip, once or looping, on the engine's audio
// backend. Any number of sources may play at once. With spatialBlend above 0 the volume falls
// off linearly between minDistance and maxDistance from the listener (see AudioModule). A
// disabled or destroyed source stops. Not a mixer: no effects, no pitch, no streaming.
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

template <class T> class TypeBuilder;

enum class AudioRolloff { Linear, None };

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& t);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    float volume() const { return volume_; }
    void setVolume(float v);
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloff rolloff = AudioRolloff::Linear;
    float spatialBlend = 0.0f;  // 0: heard everywhere alike; 1: fully attenuated by distance
    bool playOnAwake = false;

    // Starts the clip from its beginning (a playing source restarts). Nothing without a clip.
    void play();
    void stop();
    // True until a one-shot's clip length has passed in unscaled time, or until stop().
    bool isPlaying() const;
    // The id of this source in the sound timeline; assigned at its first play.
    int sourceId() const { return sourceId_; }

    // Volume after attenuation by the distance from listener.
    float gainAt(glm::vec3 listener) const;

    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioModule;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    int sourceId_ = 0;
};

template <>
struct FieldCodec<AudioRolloff> {
    static nlohmann::json save(const AudioRolloff& v, SaveContext&);
    static void load(AudioRolloff& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
