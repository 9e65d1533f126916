#include "engine/audio/audio_clip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/audio_module.hpp"
#include "engine/core/asset_name.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/text_case.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The granule position of the last Ogg page in data that ends a packet.
std::optional<uint64_t> lastGranule(const std::vector<unsigned char>& data) {
    if (data.size() < 28) return std::nullopt;
    for (size_t i = data.size() - 27; i-- > 0;) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | data[i + 6 + static_cast<size_t>(b)];
        if (granule == ~uint64_t(0)) continue;  // a page that ends no packet
        return granule;
    }
    return std::nullopt;
}

// Bytes [from, from + count) of a file, fewer at its end.
std::vector<unsigned char> readPart(std::ifstream& in, std::uint64_t from, std::uint64_t count) {
    std::vector<unsigned char> data(static_cast<size_t>(count));
    in.clear();
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(count));
    data.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return data;
}

// Length of an Ogg stream: the last page's granule position over the sample rate of the
// first (identification) packet. Vorbis and Opus streams are understood.
Result<double> oggLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const std::uint64_t size = fs::file_size(file, ec);
    if (!in || ec) {
        return fail("cannot be opened");
    }
    // The length is the last page's sample position: the first page names the codec and the
    // last lies within the final 64 kB (a page holds at most 65307 bytes), so a long piece
    // of music is not read whole just to learn its length.
    const std::vector<unsigned char> data = readPart(in, 0, std::min<std::uint64_t>(size, 4096));
    if (data.size() < 28 || std::memcmp(data.data(), "OggS", 4) != 0) {
        return fail("not an Ogg file");
    }
    size_t segments = data[26];
    size_t packet = 27 + segments;
    double rate = 0.0;
    if (packet + 16 <= data.size() && std::memcmp(&data[packet], "\x01vorbis", 7) == 0) {
        const unsigned char* r = &data[packet + 12];
        rate = static_cast<double>(uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 24);
    } else if (packet + 8 <= data.size() && std::memcmp(&data[packet], "OpusHead", 8) == 0) {
        rate = 48000.0;
    }
    if (rate <= 0.0) {
        return fail("unsupported Ogg codec");
    }
    constexpr std::uint64_t kTail = 65536 + 27;
    std::optional<uint64_t> granule = lastGranule(size > kTail ? readPart(in, size - kTail, kTail) : readPart(in, 0, size));
    if (!granule && size > kTail) granule = lastGranule(readPart(in, 0, size));  // pages that end no packet
    if (granule) return static_cast<double>(*granule) / rate;
    return fail("no Ogg page with a sample position");
}

Result<double> wavLength(const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) return fail(SDL_GetError());
    SDL_FreeWAV(buf);
    double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels);
    return frameBytes > 0 && wav.freq > 0 ? len / frameBytes / wav.freq : 0.0;
}

// Splits the accepted path forms into candidate files relative to the assets folder.
std::vector<std::string> candidates(const std::string& path, std::string& name) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    std::string ext = toLowerAscii(fs::path(p).extension().string());
    name = fs::path(p).stem().string();
    if (ext == ".ogg" || ext == ".wav") return {p};
    if (p.find('/') == std::string::npos) p = "sound/" + p;
    return {p + ".ogg", p + ".wav"};
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::fromFile(const std::string& file, const std::string& name) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail("no such file");
    const Result<double> seconds =
        toLowerAscii(fs::path(file).extension().string()) == ".ogg" ? oggLength(file) : wavLength(file);
    if (!seconds) return fail(seconds.error());
    return std::make_shared<AudioClip>(name, file, *seconds);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    AudioModule* module = AudioModule::current();
    if (module)
        if (auto cached = module->cachedClip(path)) return cached;
    std::string name;
    std::vector<std::string> files = candidates(path, name);
    std::string tried;
    for (const std::string& rel : files) {
        if (std::string problem = assetNameProblem(rel); Runtime::exists() && !problem.empty()) {
            log::warning("audio clip '" + text::printable(path) + "' " + problem);
            return nullptr;
        }
        std::string file = Runtime::exists() ? Runtime::get().assetPath(rel) : rel;
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            tried += (tried.empty() ? "" : " or ") + file;
            continue;
        }
        Result<std::shared_ptr<AudioClip>> read = fromFile(file, name);
        if (!read) {
            if (!module || module->firstMiss(path)) log::warning("audio clip '" + file + "' cannot be read: " + read.error());
            return nullptr;
        }
        std::shared_ptr<AudioClip> clip = std::move(read).value();
        clip->key_ = path;
        if (module) module->cacheClip(path, clip);
        return clip;
    }
    if (!module || module->firstMiss(path)) log::warning("audio clip '" + path + "' not found (looked for " + tried + ")");
    return nullptr;
}

nlohmann::json FieldCodec<std::shared_ptr<AudioClip>>::save(const std::shared_ptr<AudioClip>& v, SaveContext&) {
    if (!v) return nullptr;
    return v->key().empty() ? v->file() : v->key();
}

void FieldCodec<std::shared_ptr<AudioClip>>::load(std::shared_ptr<AudioClip>& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) throw FieldError("expected a sound name or path string");
    // A missing clip is an asset problem, not a file-format one: it is logged and the field stays empty.
    v = AudioClip::load(j.get<std::string>());
}

}  // namespace engine
