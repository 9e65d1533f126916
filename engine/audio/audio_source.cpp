/*
 * Passes a component's play, stop and volume requests to the current AudioModule and works out how
 * loud the source is for a listener. The playing state is kept by the module, so with no current
 * module requests do nothing and isPlaying is false. Scene data reaches the fields through
 * describe, and the FieldCodec at the end turns the rolloff mode into text and back.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_module.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.passive();  // plays sound only
    t.field("clip", &AudioSource::clip_);
    t.field("loop", &AudioSource::loop_);
    t.field("volume", &AudioSource::volume_);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("rolloff", &AudioSource::rolloff);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.message("play", &AudioSource::play);
    t.message("stop", &AudioSource::stop);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // The clamped value is stored first, because the module receives the source itself and not the
    // number.
    if (auto* m = AudioModule::current()) m->volumeChanged(*this);
}

void AudioSource::play() {
    if (auto* m = AudioModule::current()) m->play(*this);
}

void AudioSource::stop() {
    if (auto* m = AudioModule::current()) m->stop(*this);
}

bool AudioSource::isPlaying() const {
    auto* m = AudioModule::current();
    return m && m->isPlaying(*this);
}

float AudioSource::gainAt(glm::vec3 listener) const {
    // Clamped again because describe binds the volume field to the member, not to setVolume.
    float v = std::clamp(volume_, 0.0f, 1.0f);
    if (spatialBlend <= 0.0f || rolloff == AudioRolloff::None) return v;
    float d = glm::length(transform().position() - listener);
    float span = maxDistance - minDistance;
    // The near test comes first, so a maxDistance at or below minDistance gives a hard cut at
    // minDistance and never a division by zero. With 1 and 500, a distance of 250.5 gives 1 -
    // 249.5 / 499 = 0.5; a spatialBlend of 0.5 then yields 0.75 of the volume.
    float fall = d <= minDistance ? 1.0f : (span <= 0.0f || d >= maxDistance) ? 0.0f : 1.0f - (d - minDistance) / span;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return v * (1.0f - blend + blend * fall);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

nlohmann::json FieldCodec<AudioRolloff>::save(const AudioRolloff& v, SaveContext&) {
    return v == AudioRolloff::Linear ? "linear" : "none";
}

// The match is exact and case-sensitive; on any other value v keeps what it had and the error is
// thrown.
void FieldCodec<AudioRolloff>::load(AudioRolloff& v, const nlohmann::json& j, LoadContext&) {
    if (j == "linear")
        v = AudioRolloff::Linear;
    else if (j == "none")
        v = AudioRolloff::None;
    else
        throw FieldError("expected \"linear\" or \"none\"");
}

}  // namespace engine
