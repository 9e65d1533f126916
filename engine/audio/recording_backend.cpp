/*
 * Turns each voice event into a timeline entry stamped with the runtime's unscaled time and frame
 * number, and renders the collected entries as JSON on request. Both play and event end in add, so
 * the list keeps call order.
 */
#include "engine/audio/recording_backend.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

const char* voiceEventName(VoiceEvent e) {
    switch (e) {
        case VoiceEvent::Play: return "play";
        case VoiceEvent::Stop: return "stop";
        case VoiceEvent::Loop: return "loop";
        case VoiceEvent::End: return "end";
    }
    return "play";
}

void RecordingBackend::play(const Voice& v) { add(v, VoiceEvent::Play); }
void RecordingBackend::event(const Voice& v, VoiceEvent e) { add(v, e); }

// With no Runtime, time and frame both stay 0. Times are kept to four decimals: 1.23456 becomes
// 1.2346.
void RecordingBackend::add(const Voice& v, VoiceEvent e) {
    double t = 0.0;
    unsigned long long frame = 0;
    if (Runtime::exists()) {
        t = Runtime::get().clock().unscaledTime;
        frame = Runtime::get().clock().frameCount;
    }
    // Rounded so that reports compare equal across runs and print short.
    t = std::round(t * 10000.0) / 10000.0;
    // The entry holds its own strings, so it stays valid after the voice is gone; a voice without
    // a clip gets an empty clip name.
    entries_.push_back({t, frame, v.sourceId, v.objectPath, v.clip ? v.clip->name() : std::string(), e});
}

nlohmann::json RecordingBackend::timeline() const {
    // Created explicitly as an array so that an empty timeline is written as [] and not null.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : entries_)
        a.push_back({{"time", e.time},
                     {"frame", e.frame},
                     {"source", e.sourceId},
                     {"object", e.object},
                     {"clip", e.clip},
                     {"event", voiceEventName(e.event)}});
    return a;
}

}  // namespace engine
