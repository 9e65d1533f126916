// Animator: triggers and transitions, key-framed tracks, events once per pass, and the
// inline state format of scene files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_module.hpp"
#include "engine/anim/animator.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/frames.hpp"
#include "tests/support/fresh_engine.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// Counts the events the animator sends. The message names registered here must match the "op"
// values in kStates, or the counts stay at 0.
class Listener : public Component {
public:
    static void describe(TypeBuilder<Listener>& t) {
        t.message("tick", &Listener::tick);
        t.message("start0", &Listener::start0);
        t.message("boom", &Listener::boom);
    }
    // Keeps frame numbers rather than a count, so a test can measure the distance between two
    // ticks.
    void tick() { ticks.push_back(Engine::instance().clock().frameCount); }
    void start0() { ++starts; }
    void boom() { ++booms; }
    std::vector<unsigned long long> ticks;
    int starts = 0;
    int booms = 0;
};

// idle loops every 0.5 s with events at 0 and 0.25. explode ends after 0.4 s and moves on to gone,
// which has no length and no next state. The expected numbers in the tests below come from these
// times, so a change here changes them too.
const json kStates = json::parse(R"([
  {"name": "idle", "loop": true, "length": 0.5,
   "events": [{"time": 0, "op": "start0"}, {"time": 0.25, "op": "tick"}]},
  {"name": "explode", "length": 0.4, "next": "gone",
   "scale": [[0, [1, 1, 1]], [0.4, [0.2, 0.2, 1]]],
   "color": [[0, [1, 1, 1, 1]], [0.4, [1, 1, 1, 0]]],
   "events": [{"time": 0.3, "op": "boom"}]},
  {"name": "gone"}
])");
// explode is taken from any state, but back only from gone; the first test needs that difference
// to see a trigger wait.
const json kTransitions = json::parse(R"([
  {"from": "any", "trigger": "explode", "to": "explode"},
  {"from": "gone", "trigger": "back", "to": "idle"}
])");

class AnimatorTest : public testsupport::FreshEngineTest {
protected:
    void install(Engine& e) override {
        registerCoreTypes();
        registerRenderTypes();
        registerAnimTypes();
        // Listener has no kTypeName, so its registry name is given here.
        TypeRegistry::instance().add<Listener>("AnimListener");
        installAnimModule(e);
    }
    void SetUp() override {
        FreshEngineTest::SetUp();
        obj_ = GameObject::create("block");
        sprite_ = obj_->addComponent<SpriteRenderer>();
        listener_ = obj_->addComponent<Listener>();
        anim_ = obj_->addComponent<Animator>();
        // States and transitions go through the same codecs as scene data, so each test also
        // exercises the loading. The reference loader answers null because this data refers to no
        // objects.
        LoadContext ctx;
        ctx.loadRef = [](const json&, std::function<void(GameObject*)> assign) { assign(nullptr); };
        FieldCodec<std::vector<AnimState>>::load(anim_->states, kStates, ctx);
        FieldCodec<std::vector<AnimTransition>>::load(anim_->transitions, kTransitions, ctx);
        anim_->defaultState = "idle";
    }
    // Steps whole engine frames of 1/60 s, so 30 frames make 0.5 s; tests that need an exact time
    // call advance instead.
    void frames(int n) {
        testsupport::stepFrames(*engine_, n);
    }

    GameObject* obj_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
    Listener* listener_ = nullptr;
    Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, TriggersSwitchByTransitionsAndWaitForOneThatTakesThem) {
    // The default state is entered by the first frame, not when defaultState is set.
    frames(1);
    EXPECT_EQ(anim_->currentState(), "idle");

    anim_->setTrigger("back");  // no transition from idle takes it: kept
    frames(2);
    EXPECT_EQ(anim_->currentState(), "idle");
    EXPECT_TRUE(anim_->hasTrigger("back"));

    anim_->setTrigger("explode");
    frames(1);
    EXPECT_EQ(anim_->currentState(), "explode");
    EXPECT_FALSE(anim_->hasTrigger("explode"));

    frames(24);  // 0.4 s: explode ends, its next state takes the waiting trigger
    // One more frame for the step from gone to idle, which can only happen once explode has ended.
    frames(1);
    EXPECT_EQ(anim_->currentState(), "idle");
    EXPECT_FALSE(anim_->hasTrigger("back"));

    // No frame runs between the two calls, so the trigger is gone because of the reset and not
    // because a transition took it.
    anim_->setTrigger("back");
    anim_->resetTrigger("back");
    EXPECT_FALSE(anim_->hasTrigger("back"));
}

// At 0.2 of 0.4 s the track is half-way: 1 down to 0.2 gives 0.6, and alpha 1 down to 0 gives 0.5.
// At 0.3 s it is three quarters through: 1 - 0.75 * 0.8 = 0.4. z has 1 in both keys and must not
// move.
TEST_F(AnimatorTest, TracksInterpolateLinearlyBetweenKeys) {
    anim_->play("explode");
    anim_->advance(0.2);
    glm::vec3 s = obj_->transform().localScale();
    EXPECT_NEAR(s.x, 0.6f, 1e-5f);
    EXPECT_NEAR(s.y, 0.6f, 1e-5f);
    EXPECT_NEAR(s.z, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite_->color().a, 0.5f, 1e-5f);
    anim_->advance(0.1);
    EXPECT_NEAR(obj_->transform().localScale().x, 0.4f, 1e-5f);
}

// At 10 frames a second each step of 0.1 s moves one picture on. The first step already leaves a,
// so the record begins with b, and the loop then gives a, b, a.
TEST_F(AnimatorTest, SpriteFramesFollowTheFrameRate) {
    const std::string a = std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/render/data/red_square.svg";
    const std::string b = std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/render/data/halves.svg";
    AnimState walk;
    walk.name = "walk";
    walk.loop = true;
    walk.fps = 10;
    walk.frames = {a, b};
    anim_->states.push_back(walk);
    anim_->play("walk");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        anim_->advance(0.1);
        // An ASSERT, because the next line reads the sprite's path.
        ASSERT_TRUE(sprite_->sprite());
        shown.push_back(sprite_->sprite() == nullptr ? "" : (sprite_->sprite()->path() == a ? "a" : "b"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "a", "b", "a"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    anim_->play("idle");
    // Starts fall at 0, 0.5 and 1.0, ticks at 0.25 and 0.75; the third tick would come at 1.25,
    // after the step ends.
    anim_->advance(1.2);  // one long step covers passes at 0, 0.5 and 1.0
    EXPECT_EQ(listener_->starts, 3);
    EXPECT_EQ(listener_->ticks.size(), 2u);

    anim_->play("idle");
    // The counts are cleared after play, so the 2 starts expected below also show that the event
    // at time 0 fires in the first frame and not inside play.
    listener_->ticks.clear();
    listener_->starts = 0;
    frames(54);  // 0.9 s in frames
    EXPECT_EQ(listener_->starts, 2);
    ASSERT_EQ(listener_->ticks.size(), 2u);
    // The ticks at 0.25 and 0.75 s are 0.5 s apart, which is 30 frames; one frame either way is
    // allowed for rounding.
    EXPECT_NEAR(static_cast<double>(listener_->ticks[1] - listener_->ticks[0]), 30.0, 1.0);

    anim_->play("explode");
    frames(60);  // far past the end: the event at 0.3 fired once
    EXPECT_EQ(listener_->booms, 1);
    EXPECT_EQ(anim_->currentState(), "gone");
}

// With the scale at 0 the state's time must stay at 0. The same 30 frames are 0.5 s of real time,
// longer than explode's 0.4 s, so in unscaled mode they reach gone.
TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessUnscaled) {
    anim_->play("explode");
    Time::setTimeScale(0.0);
    frames(30);
    EXPECT_EQ(anim_->currentState(), "explode");
    EXPECT_NEAR(anim_->stateTime(), 0.0, 1e-9);
    anim_->updateMode = AnimUpdateMode::Unscaled;
    frames(30);
    EXPECT_EQ(anim_->currentState(), "gone");
    // The scale is global, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which do not leave the test early when they fail.
    Time::setTimeScale(1.0);
}

// Loads, saves, loads again and compares the two saved forms, so a field lost on the way shows up
// without comparing the states themselves.
TEST(AnimStateFormat, RoundTripsAndNamesTheBadEntry) {
    LoadContext lctx;
    lctx.loadRef = [](const json&, std::function<void(GameObject*)> assign) { assign(nullptr); };
    SaveContext sctx;
    std::vector<AnimState> states;
    FieldCodec<std::vector<AnimState>>::load(states, kStates, lctx);
    std::vector<AnimState> again;
    FieldCodec<std::vector<AnimState>>::load(again, FieldCodec<std::vector<AnimState>>::save(states, sctx), lctx);
    EXPECT_EQ(FieldCodec<std::vector<AnimState>>::save(again, sctx), FieldCodec<std::vector<AnimState>>::save(states, sctx));
    EXPECT_NEAR(states[0].duration(), 0.5, 1e-9);

    // Pairs a faulty state list with a piece of text its error must contain. Only that piece is
    // searched for, so the rest of the message may change.
    struct Bad {
        const char* json;
        const char* error;
    };
    const Bad cases[] = {
        {R"([{"loop": true}])", "[0]: name"},
        {R"([{"name": "a"}, {"name": "a"}])", "second state named 'a'"},
        {R"([{"name": "a", "scale": [[0, [1]]]}])", "[0]: scale[0]"},
        {R"([{"name": "a", "color": [[0.1]]}])", "color[0]"},
        {R"([{"name": "a", "events": [{"time": 0.1}]}])", "events[0]"},
        {R"([{"name": "a", "fps": 0}])", "fps"},
        {R"([{"name": "a", "speed": 2}])", "unknown state key 'speed'"},
    };
    for (const auto& c : cases) {
        std::vector<AnimState> out;
        try {
            FieldCodec<std::vector<AnimState>>::load(out, json::parse(c.json), lctx);
            // Reached only when the load throws nothing, so a faulty list that is accepted counts
            // as a failure and the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.json << " -> " << e.what();
        }
    }
}

}  // namespace
