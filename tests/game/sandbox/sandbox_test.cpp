// The sandbox scene end to end: the real scene file on a full headless engine, driven by the
// same scripted input the command line plays, and a whole run through the program's runner.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/app/runner.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/recording_backend.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/register.hpp"
#include "game/sandbox/SandboxCrateDropper.hpp"
#include "game/sandbox/SandboxGravity.hpp"
#include "game/sandbox/SandboxTapper.hpp"
#include "tests/support/frames.hpp"
#include "tests/support/temp_folder.hpp"

namespace sandboxtest {

using engine::GameObject;

// Tests the sandbox in two ways. This fixture loads the real scene on an engine of its own, acts
// through scripted taps or direct calls on components, steps frames, and reads the outcome from
// components, label texts and recorded sounds. The second fixture hands options to the program's
// runner, which makes its own engine, and compares the report and screenshot files left in a
// temporary folder. Both keep preferences in memory, so no saved state passes from one run to the
// next. Taps need frames to take effect, while a toggle set by code acts at once.
class SandboxScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process; errors left by an earlier test would otherwise
        // fail the check for a clean load.
        engine::log::clear();
        engine::EngineConfig config;
        config.dataDir = engine::PrefStore::kInMemory;
        engine_ = std::make_unique<engine::Engine>(config);
        engine::installModules(*engine_);
        engine::registerEngineTypes();
        game::registerGame(*engine_);
        // The load comes after the modules and both sets of types are in place, since the scene's
        // components are built from them.
        auto loaded = engine_->scenes().loadSceneNow("sandbox");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a
        // loaded scene.
        ASSERT_TRUE(loaded) << loaded.error();
        frames(60);  // the crates land and settle
    }
    void TearDown() override { engine_.reset(); }

    void frames(int n) {
        testsupport::stepFrames(*engine_, n);
    }
    // The action is stamped with the engine's current time so that it is due straight away. The
    // three frames let it play out, so callers can check its effect on return.
    void tap(const std::string& path) {
        engine::ScriptedAction a;
        a.time = engine_->clock().unscaledTime;
        a.kind = engine::ScriptedAction::TapObject;
        a.object = path;
        engine::Input::playScript({a});
        frames(3);
    }
    // Counts Play events and skips other events of the same clip. The total covers the recording
    // so far, so a test that taps twice has to expect the sum.
    int plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : engine_->module<engine::AudioModule>()->recording()->entries())
            if (e.clip == clip && e.event == engine::VoiceEvent::Play) ++n;
        return n;
    }
    static std::string text(const std::string& path) {
        GameObject* g = GameObject::find(path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Throws on a missing object; gtest reports the exception as a failure of that test and goes
    // on with the next. Use GameObject::find directly where absence is the expected result.
    static GameObject& obj(const std::string& path) {
        GameObject* g = GameObject::find(path);
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SandboxScene, LoadsCleanAndTheCratesStackOnThePlatform) {
    for (const auto& line : engine::log::lines())
        EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
    frames(120);
    // Landed, not fallen through: every crate rests above the platform's top (y = -2.5).
    for (const char* name : {"crates/crateA", "crates/crateB", "crates/crateC"}) {
        glm::vec3 p = obj(name).transform().position();
        // The lower bound is 0.4 above the platform's top, so a crate sunk into it fails; the
        // upper bound catches one that was thrown up or has not come down.
        EXPECT_GT(p.y, -2.1f) << name;
        EXPECT_LT(p.y, 1.0f) << name;
    }
    // crateB came down on crateA: a stack two high.
    EXPECT_GT(obj("crates/crateB").transform().position().y, obj("crates/crateA").transform().position().y + 0.8f);
    EXPECT_EQ(text("UICanvas/taps/count"), "0");
    EXPECT_EQ(text("UICanvas/gravity/label"), "Gravity: on");
}

TEST_F(SandboxScene, ATapOnTheBrainKicksCountsSoundsAndBursts) {
    auto& tapper = *obj("brain").getComponent<game::SandboxTapper>();
    auto& body = *obj("brain").getComponent<engine::Rigidbody2D>();
    // Taken after the settling frames and before the kick, so the rise measured below is due to
    // the tap alone.
    float restY = obj("brain").transform().position().y;

    tap("brain");
    EXPECT_EQ(tapper.taps, 1);
    EXPECT_EQ(text("UICanvas/taps/count"), "1");
    EXPECT_EQ(plays("pour"), 1);
    // Only the tap's three frames have passed, so the body is still on its way up.
    EXPECT_GT(body.velocity().y, 1.0f);
    EXPECT_GT(obj("burst").getComponent<engine::ParticleSystem>()->particleCount(), 0);
    frames(15);
    EXPECT_GT(obj("brain").transform().position().y, restY + 0.3f);

    // A tap on the sky next to it reaches nothing.
    engine::ScriptedAction miss;
    miss.time = engine_->clock().unscaledTime;
    miss.kind = engine::ScriptedAction::TapPoint;
    miss.a = {1100.0f, 500.0f};
    engine::Input::playScript({miss});
    frames(3);
    // The count is still the 1 from the first tap, so the scripted point did not reach the brain.
    EXPECT_EQ(tapper.taps, 1);
}

TEST_F(SandboxScene, TheButtonCopiesTheTemplateIntoOneFallingCrate) {
    auto& dropper = *obj("Sandbox").getComponent<game::SandboxCrateDropper>();
    tap("UICanvas/drop");
    EXPECT_EQ(dropper.dropped, 1);
    EXPECT_EQ(dropper.liveCrates(), 1);
    EXPECT_EQ(plays("click"), 1);
    EXPECT_EQ(plays("pour"), 0);  // the press stopped at the interface

    GameObject* crate = GameObject::find("crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->activeInHierarchy());
    // One press must make one copy; a button that fired on both press and release would leave a
    // second crate here.
    EXPECT_EQ(GameObject::find("crate2"), nullptr);
    GameObject* original = dropper.crateTemplate.get();
    ASSERT_NE(original, nullptr);
    // The template has to stay inactive after being copied, or it would join the scene as a crate
    // of its own.
    EXPECT_FALSE(original->activeSelf());

    float startY = crate->transform().position().y;
    frames(30);
    EXPECT_LT(crate->transform().position().y, startY - 0.5f);
}

TEST_F(SandboxScene, OldestDroppedCrateGoesPastTheLimit) {
    auto& dropper = *obj("Sandbox").getComponent<game::SandboxCrateDropper>();
    // With the limit at 2, the third drop is one too many: crate1 goes, while crate2 and crate3
    // stay.
    dropper.maxCrates = 2;
    for (int i = 0; i < 3; ++i) dropper.dropCrate();
    // Gives the removal a frame to take effect before the lookups.
    frames(1);
    EXPECT_EQ(dropper.liveCrates(), 2);
    EXPECT_EQ(GameObject::find("crate1"), nullptr);
    EXPECT_NE(GameObject::find("crate3"), nullptr);
}

TEST_F(SandboxScene, TheToggleSetByCodeSwitchesGravityOncePerChange) {
    auto& toggle = *obj("UICanvas/gravity").getComponent<engine::Toggle>();
    auto& gravity = *obj("Sandbox").getComponent<game::SandboxGravity>();
    ASSERT_TRUE(toggle.isOn());

    toggle.setIsOn(false);
    // No frame is stepped in between: setting the toggle reports the change during the call
    // itself, so the counter, gravity and label are already up to date.
    EXPECT_EQ(gravity.changes, 1);
    EXPECT_EQ(engine::Physics2D::gravity(), glm::vec2(0.0f));
    EXPECT_EQ(text("UICanvas/gravity/label"), "Gravity: off");
    toggle.setIsOn(false);  // same value: no event
    EXPECT_EQ(gravity.changes, 1);

    // Without gravity a kicked brain keeps rising.
    tap("brain");
    frames(60);
    EXPECT_GT(obj("brain").getComponent<engine::Rigidbody2D>()->velocity().y, 1.0f);

    toggle.setIsOn(true);
    // Off and on make two changes; the repeated off in between added nothing.
    EXPECT_EQ(gravity.changes, 2);
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
    EXPECT_EQ(text("UICanvas/gravity/label"), "Gravity: on");
}

TEST_F(SandboxScene, ACrateLeftHangingWithoutGravityFallsWhenItComesBack) {
    auto& toggle = *obj("UICanvas/gravity").getComponent<engine::Toggle>();
    toggle.setIsOn(false);
    obj("Sandbox").getComponent<game::SandboxCrateDropper>()->dropCrate();
    frames(120);  // long enough for the resting crate to fall asleep
    GameObject& crate = obj("crate1");
    // Measured after the wait, so any drift before the crate came to rest is not counted as
    // falling.
    float hangY = crate.transform().position().y;
    toggle.setIsOn(true);
    frames(30);
    // A sleeping body stays put until something wakes it. Changing the gravity value is therefore
    // not enough by itself: the crate must also be woken, or it would still hang at its old
    // height.
    EXPECT_LT(crate.transform().position().y, hangY - 0.5f);
}

TEST_F(SandboxScene, ReloadingWithGravityOffStartsWithGravityAgain) {
    obj("UICanvas/gravity").getComponent<engine::Toggle>()->setIsOn(false);
    // The engine is kept and only the scene is loaded again. Gravity belongs to the physics, not
    // to a scene object, so the zero set above would carry over unless the new scene sets it back.
    auto loaded = engine_->scenes().loadSceneNow("sandbox");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
    EXPECT_TRUE(obj("UICanvas/gravity").getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(text("UICanvas/gravity/label"), "Gravity: on");
}

// Runs the program's headless runner, as `shamble --headless --scene sandbox` would.
class SandboxRun : public ::testing::Test {
protected:
    // Each line is a time in seconds and an action. Both taps fall before the screenshot at 2.5 s
    // and the end of the run at 3.0 s, so their effects are in both files.
    void SetUp() override { tmp_.write("taps.txt", "0.5 tap brain\n1.0 tap UICanvas/drop\n"); }

    // The tag names the output files, so two runs with the same input can be kept side by side and
    // compared. Returns the runner's exit code, 0 for success.
    int run(const std::string& tag) {
        engine::RunOptions o;
        o.headless = true;
        o.scene = "sandbox";
        o.runSeconds = 3.0;
        o.dataDir = engine::PrefStore::kInMemory;
        o.inputFile = (dir_ / "taps.txt").string();
        o.reportFile = (dir_ / (tag + ".json")).string();
        o.screenshots.push_back({2.5, (dir_ / (tag + ".png")).string()});
        return engine::runWithOptions(o, &game::registerGame);
    }
    // An unreadable file gives an empty string, and two missing files would compare equal; check
    // that one is not empty before comparing.
    std::string bytes(const std::string& file) const {
        return engine::readFile((dir_ / file).string()).value_or("");
    }

    testsupport::TempFolder tmp_{"shamble-sandbox"};
    // Members are initialised in the order they are declared, so this must stay below the folder
    // it takes its path from.
    const std::filesystem::path dir_ = tmp_.path();
};

// RGB of a pixel, x from the left and y from the top, of a 32-bit surface.
static glm::ivec3 rgb(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, not width times 4, because a surface may pad its rows. With a
    // pitch of 5120, pixel (906, 573) starts at byte 573 * 5120 + 906 * 4 = 2937384. The surface
    // must have four bytes a pixel; SDL_GetRGB then takes the channels apart by the surface's own
    // format.
    Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return {r, g, b};
}

// Whatever the name suggests, this passes when both runs end on the title after the key.
TEST_F(SandboxRun, DemoAndSandboxCannotBeLeft) {
    // No input left either scene; Escape (a phone's back key, a pad's B) now goes to the title.
    tmp_.write("back.txt", "0.5 key escape\n");
    for (const char* scene : {"demo", "sandbox"}) {
        engine::RunOptions o;
        o.headless = true;
        o.scene = scene;
        // The key comes at 0.5 s, which leaves 1.5 s for the change of scene before the report is
        // written.
        o.runSeconds = 2.0;
        o.dataDir = engine::PrefStore::kInMemory;
        o.inputFile = (dir_ / "back.txt").string();
        o.reportFile = (dir_ / "back.json").string();
        ASSERT_EQ(engine::runWithOptions(o, &game::registerGame), 0) << scene;
        // Both scenes write to the same report file, so it has to be read here, before the next
        // run replaces it.
        EXPECT_EQ(nlohmann::json::parse(bytes("back.json"))["scene"], "MainMenu") << scene;
    }
}

TEST_F(SandboxRun, HeadlessRunRepeatsAndShowsTheSandbox) {
    ASSERT_EQ(run("a"), 0);
    ASSERT_EQ(run("b"), 0);
    std::string png = bytes("a.png");
    ASSERT_FALSE(png.empty());
    // The files are compared byte for byte, so the same input must give the same picture and the
    // same report; anything that varies between runs, such as a wall-clock time, would break this.
    EXPECT_EQ(png, bytes("b.png"));
    EXPECT_EQ(bytes("a.json"), bytes("b.json"));

    SDL_Surface* loaded = IMG_Load((dir_ / "a.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted to a 32-bit format because the pixel reader steps four bytes a pixel, whatever
    // layout the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // The options set no size, so this is the runner's default. The sample points below are fixed
    // pixels and hold for this size only.
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_LockSurface(shot);
    glm::ivec3 sky = rgb(shot, 40, 4);        // the backdrop's night sky at the top
    glm::ivec3 block = rgb(shot, 906, 573);   // inside platform block b8 (world 4, -3)
    SDL_UnlockSurface(shot);
    SDL_FreeSurface(shot);
    EXPECT_LT(sky.r, 60);
    EXPECT_LT(sky.g, 60);
    EXPECT_GT(sky.b, sky.r);
    // A sum over 150 means more than 50 a channel on average, enough to tell a drawn block from an
    // empty black frame.
    EXPECT_GT(block.r + block.g + block.b, 150) << block.r << "," << block.g << "," << block.b;
    EXPECT_NE(block, sky);

    nlohmann::json report = nlohmann::json::parse(bytes("a.json"));
    EXPECT_EQ(report["scene"], "sandbox");
    int pours = 0, clicks = 0;
    for (const auto& e : report["sounds"]) {
        // Searching the entry's text avoids depending on its field names. The quotes around the
        // clip name keep a longer name that merely contains it from matching.
        std::string dump = e.dump();
        if (dump.find("\"pour\"") != std::string::npos && dump.find("play") != std::string::npos) ++pours;
        if (dump.find("\"click\"") != std::string::npos && dump.find("play") != std::string::npos) ++clicks;
    }
    // One tap on the brain gives one pour. A second would mean that the tap on the drop button had
    // also reached the scene behind the interface.
    EXPECT_EQ(pours, 1) << report["sounds"].dump();
    EXPECT_EQ(clicks, 1) << report["sounds"].dump();
}

}  // namespace sandboxtest
