// Clips by sound name, the recording backend's timeline, pausing, and the mixer's channels.
#include <gtest/gtest.h>


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/run_report.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 16-bit mono PCM at 8000 Hz, silent, of the given length.
void writeWav(const fs::path& file, double seconds) {
    // Writes the value's bytes as they lie in memory, which is the little-endian order WAV needs
    // on little-endian machines.
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t rate = 8000;
    // 0.25 seconds gives 2000 samples, and at two bytes each 4000 bytes of data.
    auto samples = static_cast<uint32_t>(seconds * rate);
    uint32_t bytes = samples * 2;
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data chunk header make 36, plus the samples.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    // Format 1 is plain PCM; the next 1 is the channel count.
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // each other: 16 bits on one channel is 2 bytes, times 8000 is 16000.
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    std::vector<char> zeros(bytes, 0);
    o.write(zeros.data(), bytes);
}

// An Ogg page header with the given granule position (the reader looks at nothing else).
std::string oggPage(uint64_t granule) {
    std::string page = "OggS";
    // Zero bytes are appended one at a time because a string literal would end at the first of
    // them.
    page += '\0';
    page += '\0';
    // Lowest byte first, as Ogg stores it: 44100 is AC44 in hex, so 44 is written before AC.
    for (int b = 0; b < 8; ++b) page += static_cast<char>(granule >> (8 * b) & 0xff);
    page += std::string(12, '\0');  // serial, sequence, checksum
    page += '\0';                   // no segments
    return page;
}

// A file the length reader takes for Vorbis at 44100 Hz: an identification page, then the
// given bytes.
std::string oggFile(const std::string& rest) {
    std::string head = "OggS" + std::string(22, '\0');
    head += '\1';  // one segment
    // The length of the one segment, 30 bytes, which has to match what follows: 7 for the packet
    // type and name, 5, 4 and 14.
    head += '\x1e';
    head += "\x01vorbis";
    head += std::string(5, '\0');      // version, channels
    // The length is passed explicitly because the text holds zero bytes.
    head += std::string("\x44\xac\0\0", 4);  // 44100
    head += std::string(14, '\0');
    return head + rest;
}

// The length comes from the last page that ends a packet, whether it lies near the end of a
// long file, further back behind pages that end none, or in a short file.
TEST(AudioClipLength, OggLengthIsTheLastPagesSamplePosition) {
    const testsupport::TempFolder tmp("shamble-ogg");
    const fs::path file = tmp.file("clip.ogg");
    // Puts some 200000 bytes between an early page and the end of the file, so a look at the tail
    // alone would miss that page.
    const std::string filler(200000, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
    };
    // Seconds are the position divided by 44100: 88200 gives 2, 441000 gives 10 and 132300 gives
    // 3. A position with all bits set is Ogg's mark for a page on which no packet ends, so the
    // third case must fall back to the page before the filler.
    const Case cases[] = {
        {"short file", oggFile(oggPage(44100) + std::string(100, '\0') + oggPage(88200) + std::string(100, '\0')), 2.0},
        {"long file", oggFile(oggPage(44100) + filler + oggPage(441000) + std::string(1000, '\0')), 10.0},
        {"last pages end no packet", oggFile(oggPage(132300) + filler + oggPage(~uint64_t(0)) + std::string(100, '\0')), 3.0},
    };
    for (const Case& c : cases) {
        // Opening truncates the file left by the previous case, and the unnamed stream is closed
        // before the clip is read.
        std::ofstream(file, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        auto clip = AudioClip::fromFile(file.string(), "x");
        ASSERT_TRUE(clip) << c.what << ": " << clip.error();
        EXPECT_DOUBLE_EQ((*clip)->length(), c.seconds) << c.what;
    }
    std::ofstream(file, std::ios::binary) << "RIFF and more";
    const auto refused = AudioClip::fromFile(file.string(), "x");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error_or(""), "not an Ogg file");
}

class AudioTest : public testsupport::FreshEngineTest {
protected:
    // The sound files come first so that they are in place when the engine starts with this folder
    // as its assets. The audio module and the scene object depend on that start, so they are
    // fetched after the base class has done its part.
    void SetUp() override {
        fs::create_directories(dir_ / "sound");
        writeWav(dir_ / "sound" / "beep.wav", 0.25);
        writeWav(dir_ / "sound" / "hum.wav", 0.5);
        FreshEngineTest::SetUp();
        audio_ = AudioModule::current();
        music_ = GameObject::create("music");
    }
    // The tests read audio_->recording(), which this headless engine has to provide.
    EngineConfig config() const override {
        EngineConfig cfg;
        cfg.headless = true;
        cfg.assetsDir = dir_.string();
        return cfg;
    }
    void install(Engine& e) override {
        registerCoreTypes();
        registerAudioTypes();
        installAudioModule(e);
    }
    void frames(int n) { frame(n); }
    // Adds another source to the same object on each call, so one object can hold several voices.
    AudioSource* source(const std::string& clip, bool loop) {
        auto* s = music_->addComponent<AudioSource>();
        s->setClip(AudioClip::load("sound\\" + clip));
        s->setLoop(loop);
        return s;
    }
    // (source, clip, event) of the timeline so far.
    std::vector<std::tuple<int, std::string, std::string>> events() const {
        // Times and object names are left out, so a test can compare the whole sequence exactly
        // and check times separately.
        std::vector<std::tuple<int, std::string, std::string>> out;
        for (const auto& e : audio_->recording()->entries())
            out.emplace_back(e.sourceId, e.clip, voiceEventName(e.event));
        return out;
    }

    // Has to stay above dir_, which takes its path during construction.
    testsupport::TempFolder tmp_{"shamble-audio"};
    const fs::path dir_ = tmp_.path();
    AudioModule* audio_ = nullptr;
    GameObject* music_ = nullptr;
};

TEST_F(AudioTest, ClipsLoadByTheGamesPathFormsAndMissingOnesWarnOnce) {
    auto a = AudioClip::load("sound\\beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "beep");
    EXPECT_NEAR(a->length(), 0.25, 1e-6);
    auto b = AudioClip::load("sound/hum");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "hum");
    EXPECT_NEAR(b->length(), 0.5, 1e-6);

    EXPECT_FALSE(AudioClip::load("sound\\nothing"));
    EXPECT_FALSE(AudioClip::load("sound\\nothing"));
    // Two failed loads of the same name leave one warning.
    EXPECT_EQ(log::count("sound\\nothing", log::Level::Warning), 1);

    std::ofstream(dir_ / "sound" / "broken.wav") << "not a wave";
    // The file is found but cannot be read as a wave, which gives no clip and a warning that names
    // the file.
    EXPECT_FALSE(AudioClip::load("sound\\broken"));
    EXPECT_EQ(log::count("broken.wav", log::Level::Warning), 1);
}

TEST_F(AudioTest, TimelineRecordsOneShotEndAndLoopWrapsUntilStop) {
    AudioSource* shot = source("beep", false);
    AudioSource* loop = source("hum", true);
    shot->play();
    loop->play();
    EXPECT_TRUE(shot->isPlaying());
    frames(14);  // 0.233 s
    EXPECT_TRUE(shot->isPlaying());
    frames(2);  // 0.267 s
    EXPECT_FALSE(shot->isPlaying());
    // 66 frames in all, or 1.1 seconds: the half-second clip wraps at 0.5 and at 1.0.
    frames(50);  // past 1.0 s: two wraps
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
    EXPECT_FALSE(loop->isPlaying());
    frames(1);

    using E = std::tuple<int, std::string, std::string>;
    // Events are in order of time, so the short clip's end at 0.25 comes before the first wrap at
    // 0.5.
    std::vector<E> want = {E{1, "beep", "play"}, E{2, "hum", "play"}, E{1, "beep", "end"},
                           E{2, "hum", "loop"},  E{2, "hum", "loop"}, E{2, "hum", "stop"}};
    EXPECT_EQ(events(), want);
    const auto& entries = audio_->recording()->entries();
    // The end lands in the first frame at or past the clip's length (0.25 s, give or take the
    // decoder's rounding of the sample count).
    EXPECT_GE(entries[2].time, 0.25 - 1e-4);
    // Ends are noticed once per frame, so this one may be up to a sixtieth of a second late.
    EXPECT_LE(entries[2].time, 0.25 + 1.0 / 60.0 + 1e-4);
    EXPECT_EQ(entries[0].object, "music");
    EXPECT_EQ(report::sections()["sounds"], audio_->timeline());
}

TEST_F(AudioTest, ReplayRestartsAndDestroyStopsAPlayingSource) {
    AudioSource* shot = source("beep", false);
    shot->play();
    frames(12);  // 0.2 s
    shot->play();
    // 0.4 seconds after the first play the clip would be over, so it can only still sound because
    // play() went back to its start.
    frames(12);  // 0.2 s after the restart: still sounding
    EXPECT_TRUE(shot->isPlaying());
    GameObject::destroy(shot);
    frames(1);
    using E = std::tuple<int, std::string, std::string>;
    // The restart is a second "play" with no "stop" between, and destroying the source records the
    // stop.
    EXPECT_EQ(events(), (std::vector<E>{E{1, "beep", "play"}, E{1, "beep", "play"}, E{1, "beep", "stop"}}));
}

TEST_F(AudioTest, PausedAudioKeepsItsPlaceInTheClip) {
    AudioSource* shot = source("beep", false);
    shot->play();
    frames(6);  // 0.1 s played
    audio_->pauseAll(true);
    // A whole second, four times the clip's length, passes while paused. The source still counts
    // as playing and uses up none of its clip.
    frames(60);
    EXPECT_TRUE(shot->isPlaying());
    audio_->pauseAll(false);
    // 6 + 8 frames make 0.233 seconds of sound, just short of 0.25; two more frames pass the end.
    frames(8);  // 0.233 s played
    EXPECT_TRUE(shot->isPlaying());
    frames(2);
    EXPECT_FALSE(shot->isPlaying());
}

// The device backend on the dummy driver: more sources than the first channel allocation.
TEST(AudioMixer, ChannelsGrowWhenAllAreBusy) {
    // Without the variable SDL would choose a real audio device, which a test machine may lack.
    if (!SDL_getenv("SDL_AUDIODRIVER")) GTEST_SKIP() << "needs SDL_AUDIODRIVER (ctest sets dummy)";
    const testsupport::TempFolder tmp("shamble-mixer");
    const fs::path dir = tmp.path();
    fs::create_directories(dir / "sound");
    writeWav(dir / "sound" / "long.wav", 2.0);
    {
        // The inner scope ends the engine before the temporary folder is removed.
        EngineConfig cfg;
        cfg.headless = false;
        cfg.assetsDir = dir.string();
        Engine e(cfg);
        registerCoreTypes();
        registerAudioTypes();
        e.addModule(AudioModule::create(false));
        // The channel counts below only mean something if the mixer is the backend in use.
        ASSERT_STREQ(AudioModule::current()->backend().backendName(), "mixer");
        auto clip = AudioClip::load("sound\\long");
        auto* g = GameObject::create("music");
        // The clip lasts two seconds and no frame is run, so the sources are expected to be busy
        // together and none can reuse another's channel.
        for (int i = 0; i < 150; ++i) {
            auto* s = g->addComponent<AudioSource>();
            s->setClip(clip);
            s->play();
        }
        std::string error;
        const mixer::Api* mix = mixer::api(error);
        ASSERT_NE(mix, nullptr) << error;
        // With -1 this call changes nothing and returns the number of channels; Playing(-1) counts
        // those in use.
        EXPECT_GE(mix->AllocateChannels(-1), 150);
        EXPECT_GE(mix->Playing(-1), 150);
    }
}

}  // namespace
