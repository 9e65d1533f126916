/*
 * Tracks which audio sources are sounding and works out from the clock when each voice ends or
 * wraps, because the backend never reports back. Calls from a source change its entry in playing_
 * first and then tell the backend. endFrame then walks the same list once per frame to raise ends
 * and loops, drop entries whose source is gone and refresh spatial gains. Every time comparison
 * uses the entry's start time, which pausing shifts, so elapsed time excludes pauses.
 */
#include "engine/audio/audio_module.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {
// Frame times are sums of 1/60: a clip of 0.25 s ends in frame 15 however the sum rounds.
constexpr double kClipTimeSlack = 1e-6;
}

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::current() { return Runtime::running<AudioModule>(); }

std::unique_ptr<AudioModule> AudioModule::create(bool headless) {
    if (headless) return std::make_unique<AudioModule>(std::make_unique<RecordingBackend>());
    auto mixer = std::make_unique<MixerBackend>();
    std::string error;
    if (mixer->open(error)) return std::make_unique<AudioModule>(std::move(mixer));
    log::warning("audio device unavailable (" + error + "); sounds are recorded, not played");
    return std::make_unique<AudioModule>(std::make_unique<RecordingBackend>());
}

RecordingBackend* AudioModule::recording() const { return dynamic_cast<RecordingBackend*>(backend_.get()); }

nlohmann::json AudioModule::timeline() const {
    nlohmann::json t = backend_->timeline();
    return t.is_null() ? nlohmann::json::array() : t;
}

// Without a runtime the time stays 0, so voices do not advance.
double AudioModule::now() const { return Runtime::exists() ? Runtime::get().clock().unscaledTime : 0.0; }

AudioModule::Playing* AudioModule::find(const AudioSource& s) {
    for (auto& p : playing_)
        if (p.source.get() == &s) return &p;
    return nullptr;
}

const AudioModule::Playing* AudioModule::find(const AudioSource& s) const {
    for (const auto& p : playing_)
        if (p.source.get() == &s) return &p;
    return nullptr;
}

std::shared_ptr<AudioClip> AudioModule::cachedClip(const std::string& key) const {
    auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second;
}

// The key is the path exactly as asked for, so "click" and "sound/click" get separate entries.
// Entries stay for the module's lifetime.
void AudioModule::cacheClip(const std::string& key, std::shared_ptr<AudioClip> clip) { clips_[key] = std::move(clip); }

void AudioModule::play(AudioSource& s) {
    if (!s.clip_) return;
    // Ids count from 1, and 0 marks a source that has not played yet; a source keeps its id when
    // it plays again.
    if (s.sourceId_ == 0) s.sourceId_ = ++nextSourceId_;
    Playing* p = find(s);
    // A source has at most one entry: playing it again restarts that entry in place, and the
    // backend gets a new play without a Stop.
    if (!p) {
        playing_.push_back(Playing{Ref<AudioSource>(&s), {}, 0.0});
        p = &playing_.back();
    }
    p->voice = Voice{s.sourceId_, s.gameObject().path(), s.clip_, s.loop_, s.gainAt(listener_)};
    // A voice started during a pause counts from the moment of the pause, so the shift on resuming
    // lands on the resume time: paused at 10, played at 12, resumed at 15 gives 10 + 5 = 15.
    p->started = paused_ ? pausedAt_ : now();
    backend_->play(p->voice);
}

void AudioModule::stop(AudioSource& s) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.source.get() == &s; });
    if (it == playing_.end()) return;
    // Copied because erasing destroys the entry that the backend still has to be told about.
    Voice v = it->voice;
    playing_.erase(it);
    backend_->event(v, VoiceEvent::Stop);
}

bool AudioModule::isPlaying(const AudioSource& s) const {
    const Playing* p = find(s);
    if (!p) return false;
    // This is the loop flag as it was at the last play().
    if (p->voice.loop) return true;
    double t = paused_ ? pausedAt_ : now();
    // Judged by time alone, so a finished one-shot reads as not playing even before endFrame
    // removes its entry.
    return t - p->started < p->voice.clip->length() - kClipTimeSlack;
}

void AudioModule::volumeChanged(AudioSource& s) {
    if (Playing* p = find(s)) {
        p->voice.gain = s.gainAt(listener_);
        backend_->setGain(p->voice);
    }
}

void AudioModule::pauseAll(bool paused) {
    // A second pause must not overwrite pausedAt_, or the time already spent paused would count as
    // played.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = now();
    } else {
        // Moving the start keeps the elapsed time: started at 8, paused at 10 and resumed at 15
        // becomes started at 13, still 2 s in.
        double shift = now() - pausedAt_;
        for (auto& p : playing_) p.started += shift;
    }
    backend_->pauseAll(paused);
}

void AudioModule::endFrame() {
    // Only a change of the window's pause state pauses or resumes, so pauseAll() by code stands.
    bool appPaused = Application::isPaused();
    if (appPaused != appPaused_) {
        appPaused_ = appPaused;
        pauseAll(appPaused);
    }
    if (paused_) return;
    double t = now();
    // Events are raised in the order the voices started, so the timeline is the same each run.
    for (size_t i = 0; i < playing_.size();) {
        Playing& p = playing_[i];
        AudioSource* s = p.source.get();
        if (!s) {
            Voice v = p.voice;
            playing_.erase(playing_.begin() + static_cast<long>(i));
            backend_->event(v, VoiceEvent::Stop);
            // The index stays, since erasing moved the next entry into this place.
            continue;
        }
        double length = p.voice.clip->length();
        if (!p.voice.loop) {
            if (t - p.started >= length - kClipTimeSlack) {
                Voice v = p.voice;
                playing_.erase(playing_.begin() + static_cast<long>(i));
                backend_->event(v, VoiceEvent::End);
                continue;
            }
        } else if (length > 0.0 && t - p.started >= length - kClipTimeSlack) {
            // A clip shorter than a frame may wrap several times; the timeline notes one wrap a frame.
            p.started += std::floor((t - p.started + kClipTimeSlack) / length) * length;
            // The start moved by whole clip lengths, which keeps the position within the clip: 0.6
            // s into a 0.25 s loop moves it by 0.5 and leaves 0.1. Zero-length loops never get
            // here, which also avoids dividing by zero.
            backend_->event(p.voice, VoiceEvent::Loop);
        }
        if (s->spatialBlend > 0.0f) {
            float g = s->gainAt(listener_);
            // Compared with the last gain sent, not last frame's, so a slow drift still gets
            // through once it adds up to more than 0.001.
            if (std::fabs(g - p.voice.gain) > 0.001f) {
                p.voice.gain = g;
                backend_->setGain(p.voice);
            }
        }
        ++i;
    }
}

// Null means nothing is recorded; AudioModule::timeline() turns it into an empty array.
nlohmann::json AudioBackend::timeline() const { return nullptr; }

}  // namespace engine
