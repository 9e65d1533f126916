#pragma once
// AudioClip: one sound asset, known by its sound name ("click") and the file it came from.
// A clip is plain data (path, name, length); backends decode it themselves and keep the
// decoded samples, so a clip can be loaded and measured without an audio device. Load clips
// through load(); do not construct them for files that were never checked.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/result.hpp"
#include "engine/core/field_codec_fwd.hpp"

namespace engine {

class AudioClip {
public:
    // Accepts the game's path form "sound\\click", "sound/click", a bare name ("click", looked
    // up in the sound folder) or a file path relative to the assets folder with its extension.
    // Resolves to assets/sound/NAME.ogg, then .wav. A missing or unreadable file gives none and
    // one warning naming the path (once per path while an audio module runs).
    static std::shared_ptr<AudioClip> load(const std::string& path);
    // Reads a file directly (absolute or relative to the working folder); no cache. When it
    // cannot be read, why ("not an Ogg file").
    static Result<std::shared_ptr<AudioClip>> fromFile(const std::string& file, const std::string& name);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // The path the clip was asked for, kept so scene files save what they loaded.
    const std::string& key() const { return key_; }
    double length() const { return length_; }

    AudioClip(std::string name, std::string file, double length) :
        name_(std::move(name)), file_(std::move(file)), length_(length) {}

private:
    std::string name_;
    std::string file_;
    std::string key_;
    double length_ = 0.0;
};

// A clip field in scene files: a sound name or path string, or null.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static nlohmann::json save(const std::shared_ptr<AudioClip>& v, SaveContext&);
    static void load(std::shared_ptr<AudioClip>& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
