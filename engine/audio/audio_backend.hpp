#pragma once
// AudioBackend: what actually makes (or records) the sound of the audio sources. The audio
// module owns one backend and tells it about every voice: a source that started a clip, and
// each change of it. The module keeps the play positions, so a backend never needs to report
// back; backends must not call into scene objects.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class AudioClip;

struct Voice {
    int sourceId = 0;
    std::string objectPath;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float gain = 1.0f;  // volume after distance attenuation, 0..1
};

enum class VoiceEvent { Play, Stop, Loop, End };
const char* voiceEventName(VoiceEvent e);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* backendName() const = 0;
    // The voice starts (again) from the beginning of its clip.
    virtual void play(const Voice& v) = 0;
    // Stop, end of a one-shot, wrap of a loop; for Play see play().
    virtual void event(const Voice& v, VoiceEvent e) = 0;
    virtual void setGain(const Voice& v) = 0;
    virtual void pauseAll(bool paused) = 0;
    // The recorded timeline, or null for backends that only play.
    virtual nlohmann::json timeline() const;
};

}  // namespace engine
