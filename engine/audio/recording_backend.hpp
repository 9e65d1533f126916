#pragma once
// RecordingBackend: the audio backend of headless runs and tests. It opens no device and keeps
// a timeline of what played, looped, ended and stopped, in the order it happened, for the run
// report and for tests. Not for windowed runs: nothing is heard.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

struct TimelineEntry {
    double time;  // unscaled seconds of the frame in which it happened
    unsigned long long frame;
    int sourceId;
    std::string object;
    std::string clip;
    VoiceEvent event;
};

class RecordingBackend : public AudioBackend {
public:
    const char* backendName() const override { return "recording"; }
    void play(const Voice& v) override;
    void event(const Voice& v, VoiceEvent e) override;
    void setGain(const Voice&) override {}
    void pauseAll(bool) override {}
    nlohmann::json timeline() const override;

    const std::vector<TimelineEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    void add(const Voice& v, VoiceEvent e);
    std::vector<TimelineEntry> entries_;
};

}  // namespace engine
