// Tweens: named arguments, easing curves, time scale, callbacks and sequences.
#include <cmath>
#include <string>
#include <vector>

#include "../core/core_fixture.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/tween/tween_module.hpp"
#include "engine/tween/tweens.hpp"

using namespace engine;
namespace tw = engine::tween;

namespace {

// Records the tween callbacks it receives, and can act on its object from inside them.
class Probe : public Component {
public:
    // Tween callbacks given as strings are looked up under these names, so a method that a test
    // names in "oncomplete" or "onupdate" has to be registered here. playPulse() is called
    // directly and needs no entry.
    static void describe(TypeBuilder<Probe>& t) {
        t.message("done", &Probe::done);
        t.message("step", &Probe::step);
        t.message("destroySelf", &Probe::destroySelf);
        t.message("replay", &Probe::replay);
        t.message("chain", &Probe::chain);
        t.message("halt", &Probe::halt);
    }
    // One completion: the frame it came in, so tests can pin the exact timing, and the argument it
    // brought, which is none when the tween had no parameters.
    struct Call {
        unsigned long long frame;
        Value arg;
    };
    std::vector<Call> completions;
    std::vector<double> steps;
    int replays = 0;
    tw::Sequence pulse;

    void done(Value v) { completions.push_back({Time::frameCount(), v}); }
    void step(double v) { steps.push_back(v); }
    void destroySelf() { GameObject::destroy(&gameObject()); }
    // The null target leaves the callback with the tween's own object, so done() on this same
    // probe receives the 7.
    void chain() { tw::scale(&gameObject(), {2, 2, 1}, 0.5).ease("easeInBack").onComplete("done", nullptr, 7); }
    // Takes the update value because "onupdate" passes one, but ignores it. It stops all tweens of
    // the object, including the one that is calling.
    void halt(double) { tw::stop(&gameObject()); }
    // Stops its own sequence from inside a step's callback and builds a fresh one.
    void replay() {
        ++replays;
        // Has to come before playPulse(), which overwrites the handle; after that the old sequence
        // could no longer be stopped through pulse.
        pulse.stop();
        playPulse();
    }
    void playPulse() {
        // Starts from an empty sequence so that the new steps are not appended to the old ones.
        // One cycle lasts 0.15 + 0.17 = 0.32 s, and its last step calls replay(), so the pulse
        // repeats until it is stopped.
        pulse = tw::Sequence();
        pulse.append(tw::scale(&gameObject(), {2.0f, 1.9f, 1.0f}, 0.15));
        pulse.append(tw::scale(&gameObject(), {1.8f, 1.8f, 0.8f}, 0.17).onComplete("replay"));
        pulse.play();
    }
};

class Tweens : public enginetest::CoreTest {
protected:
    // The base SetUp comes first because engine_ is used here. Probe is registered before a test
    // adds it to an object.
    void SetUp() override {
        CoreTest::SetUp();
        TypeRegistry::instance().add<Probe>("TweenProbe");
        installTweenModule(*engine_);
    }
    GameObject* make(const std::string& name, glm::vec3 at = glm::vec3(0.0f), Transform* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        g->transform().setLocalPosition(at);
        return g;
    }
    Probe* probe(GameObject* g) { return g->addComponent<Probe>(); }
};

// Compares component by component with an absolute tolerance of 1e-4, for values that went through
// float arithmetic or a parent transform.
void expectVec(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndIsFoundByName) {
    for (tw::Ease e : tw::allEases()) {
        SCOPED_TRACE(tw::easeName(e));
        // Exact comparison on purpose: tests below expect a finished tween to sit on its target to
        // the last bit. Times outside 0 to 1 are clamped, so -0.5 gives 0 and 1.5 gives 1.
        EXPECT_EQ(tw::evaluate(e, 0.0), 0.0);
        EXPECT_EQ(tw::evaluate(e, 1.0), 1.0);
        EXPECT_EQ(tw::evaluate(e, -0.5), 0.0);
        EXPECT_EQ(tw::evaluate(e, 1.5), 1.0);
        EXPECT_EQ(tw::easeByName(tw::easeName(e)), e);
        std::string upper = tw::easeName(e);
        // toupper() is undefined for negative values, and a plain char may be negative, hence the
        // cast to unsigned char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(tw::easeByName(upper), e);
    }
    EXPECT_GE(tw::allEases().size(), 32u);
    EXPECT_FALSE(tw::easeByName("easeOutWobble"));
}

TEST(Easing, CurvesHaveTheirShape) {
    // Expected values come from the curve formulas. For easeInOutQuad the first half is 2t², so
    // 0.25 gives 0.125; for easeOutExpo, 1 - 2^(-10t) at 0.5 gives 1 - 2^-5 = 0.96875.
    struct Case {
        const char* name;
        double t, want;
    } cases[] = {
        {"linear", 0.3, 0.3},          {"easeInQuad", 0.5, 0.25},     {"easeOutQuad", 0.5, 0.75},
        {"easeInOutQuad", 0.25, 0.125}, {"easeInCubic", 0.5, 0.125},  {"easeOutCubic", 0.5, 0.875},
        {"easeInQuart", 0.5, 0.0625},  {"easeInQuint", 0.5, 0.03125}, {"easeInSine", 0.5, 1 - std::sqrt(0.5)},
        {"easeOutExpo", 0.5, 1 - std::pow(2.0, -5.0)},                {"easeInOutCubic", 0.5, 0.5},
        {"easeOutBounce", 4.0 / 11.0, 1.0},  // first landing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(tw::evaluate(*tw::easeByName(c.name), c.t), c.want, 1e-9);
    }
    // Curves that overshoot their end on the way.
    for (const char* name : {"easeOutBack", "easeOutElastic", "spring"}) {
        double peak = 0;
        // Samples 0.01 to 0.99 and leaves out the ends, so a peak above 1 has to come from the way
        // there.
        for (int i = 1; i < 100; ++i) peak = std::max(peak, tw::evaluate(*tw::easeByName(name), i / 100.0));
        EXPECT_GT(peak, 1.0) << name;
    }
    // InBack pulls back before it moves forward, so its early values lie below the start.
    EXPECT_LT(tw::evaluate(tw::Ease::InBack, 0.2), 0.0);
}

TEST_F(Tweens, DefaultsAreOneSecondOutExpoNoDelayAndNamesIgnoreCase) {
    GameObject* plain = make("plain");
    Probe* p = probe(plain);
    tw::moveTo(plain, {{"X", 10}, {"onComplete", "done"}});  // a whole number counts as a real

    GameObject* named = make("named");
    tw::moveTo(named, {{"POSITION", glm::vec3(4, 0, 0)}, {"Time", 2}, {"EaseType", "LINEAR"}, {"dElAy", 0.5}});

    // The tests count 60 frames to the second, so this is 0.5 s: halfway for the plain tween, and
    // just the end of the delay for the named one.
    frame(30);
    EXPECT_NEAR(plain->transform().position().x, 10 * tw::evaluate(tw::Ease::OutExpo, 0.5), 1e-4);
    EXPECT_EQ(named->transform().position().x, 0.0f);  // still in its delay
    // Frame 59, the last one before the plain tween's default second is over. Together with the
    // next step it pins the completion to frame 60 exactly.
    frame(29);
    EXPECT_TRUE(p->completions.empty());
    frame(1);  // 1 s
    EXPECT_EQ(plain->transform().position().x, 10.0f);
    ASSERT_EQ(p->completions.size(), 1u);
    EXPECT_EQ(p->completions[0].frame, 60u);
    EXPECT_TRUE(p->completions[0].arg.isNone());
    EXPECT_NEAR(named->transform().position().x, 1.0f, 1e-4);  // 0.5 s of 2 s, linear
    // Reaches frame 149, one short of 2.5 s, so the named tween must still be under way.
    frame(89);
    EXPECT_LT(named->transform().position().x, 4.0f);
    frame(1);  // 0.5 s delay + 2 s
    EXPECT_EQ(named->transform().position().x, 4.0f);
}

TEST_F(Tweens, LocalAndWorldMoves) {
    GameObject* parent = make("parent", {10, 0, 0});
    GameObject* local = make("local", {0, 0, 0}, &parent->transform());
    GameObject* world = make("world", {0, 0, 0}, &parent->transform());
    // The parent moves while both children are tweened. The local child is carried along, whereas
    // the world child has to end at local (-9, 2, -3) to stand at world (1, 2, 0) under a parent
    // at (10, 0, 3).
    tw::moveBy(parent, {{"amount", glm::vec3(0, 0, 3)}, {"time", 0.5}});
    tw::moveTo(local, {{"position", glm::vec3(1, 2, 0)}, {"islocal", true}, {"time", 0.5}});
    tw::moveTo(world, {{"position", glm::vec3(1, 2, 0)}, {"time", 0.5}});
    frame(30);
    expectVec(local->transform().localPosition(), {1, 2, 0});
    expectVec(parent->transform().position(), {10, 0, 3});
    // The world tween wrote world positions while its parent moved, so it lands in world space.
    expectVec(world->transform().position(), {1, 2, 0});
}

TEST_F(Tweens, SingleAxesLeaveTheOthersAlone) {
    GameObject* g = make("g", {1, 2, 3});
    tw::moveTo(g, {{"y", 5}, {"time", 1}});
    g->transform().setLocalScale({3, 3, 3});
    tw::scaleTo(g, {{"x", 1}, {"y", 1}, {"time", 1}});
    frame(30);
    // y is written back unchanged and x and z get new values halfway. A tween that wrote the whole
    // vector would put x and z back to 1 and 3 in the next frame.
    g->transform().setLocalPosition({7, g->transform().localPosition().y, 9});  // someone else moves x and z
    frame(30);
    expectVec(g->transform().position(), {7, 5, 9});
    expectVec(g->transform().localScale(), {1, 1, 3});

    GameObject* door = make("door", {0, 4, 0});
    tw::moveLocalX(door, -357, 0.5).ease(tw::Ease::Linear);
    frame(15);
    // 15 of 30 frames on a linear curve: half of -357 is -178.5, with y still at 4.
    expectVec(door->transform().localPosition(), {-178.5f, 4, 0});
}

TEST_F(Tweens, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesFinish) {
    GameObject* scaled = make("scaled");
    GameObject* named = make("named");
    GameObject* direct = make("direct");
    Probe* p = probe(direct);
    tw::moveTo(scaled, {{"x", 1}, {"time", 0.5}});
    tw::moveTo(named, {{"x", 1}, {"time", 0.5}, {"ignoretimescale", true}});
    tw::moveLocalX(direct, 390, 0.5).ease("linear").unscaled().onComplete("done");
    // Set after the tweens were started, so the scale is taken from the running clock and not
    // fixed at creation.
    Time::setTimeScale(0);
    frame(30);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_EQ(named->transform().position().x, 1.0f);
    EXPECT_EQ(direct->transform().position().x, 390.0f);
    EXPECT_EQ(p->completions.size(), 1u);
    Time::setTimeScale(1);
    // The scaled tween used up none of its time during the pause, so it needs its full 0.5 s,
    // which is 30 frames.
    frame(30);
    EXPECT_EQ(scaled->transform().position().x, 1.0f);
}

TEST_F(Tweens, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    GameObject* main = make("Main");
    Probe* p = probe(main);
    GameObject* board = make("panelboard", {0, -500, 0});
    // The board has no Probe, so the completion is sent to main instead.
    tw::moveTo(board, {{"position", glm::vec3(0, 27, 0)}, {"islocal", true}, {"time", 1.0}, {"delay", 1.2},
                       {"easetype", "linear"}, {"oncomplete", "done"}, {"oncompletetarget", main}});
    frame(60);
    board->transform().setLocalPosition({0, -100, 0});  // moved during the delay
    frame(12);  // 1.2 s
    EXPECT_EQ(board->transform().localPosition().y, -100.0f);
    frame(30);
    // Halfway between -100 and 27 is -36.5. Had the start been taken when the tween was created,
    // at -500, it would be -236.5.
    EXPECT_NEAR(board->transform().localPosition().y, (-100 + 27) / 2.0, 1e-3);
    frame(29);
    EXPECT_TRUE(p->completions.empty());
    frame(1);  // 2.2 s
    EXPECT_EQ(board->transform().localPosition().y, 27.0f);
    ASSERT_EQ(p->completions.size(), 1u);
    // 72 frames of delay plus 60 of movement.
    EXPECT_EQ(p->completions[0].frame, 132u);
}

TEST_F(Tweens, CallbacksReachTheirTargetWithTheirArguments) {
    GameObject* fader = make("fader");
    Probe* own = probe(fader);
    // No time is given, so the default of 1 s applies and yields 60 updates, one a frame. The last
    // one is exactly the end value 0.
    tw::valueTo(fader, {{"from", 1}, {"to", 0}, {"onupdate", "step"}, {"oncomplete", "done"}});

    GameObject* panel = make("panel");
    Probe* other = probe(panel);
    GameObject* star = make("star0");
    // star carries no Probe: the panel gets the call, and star travels along as the argument, so
    // the receiver can tell whose tween ended.
    tw::scaleTo(star, {{"x", 1}, {"y", 1}, {"time", 0.1}, {"oncomplete", "done"}, {"oncompletetarget", panel},
                       {"oncompleteparams", star}});
    frame(60);

    // Checked with ASSERT because the next lines index into the list.
    ASSERT_EQ(own->steps.size(), 60u);
    EXPECT_GT(own->steps.front(), own->steps[1]);
    EXPECT_EQ(own->steps.back(), 0.0);
    ASSERT_EQ(own->completions.size(), 1u);
    EXPECT_TRUE(own->completions[0].arg.isNone());

    ASSERT_EQ(other->completions.size(), 1u);
    EXPECT_EQ(other->completions[0].frame, 6u);
    EXPECT_EQ(other->completions[0].arg.asObject(), star);
}

TEST_F(Tweens, ACallbackMayStartAnotherTweenOrStopItsOwn) {
    GameObject* star = make("star");
    Probe* p = probe(star);
    tw::scaleTo(star, {{"scale", 1}, {"time", 0.1}, {"oncomplete", "chain"}});
    frame(6);  // the first tween ends, its callback starts the second
    // The finished tween is already gone and the one started by its callback is counted, so the
    // count is 1 and not 0 or 2.
    EXPECT_EQ(tw::count(star), 1);
    frame(30);
    expectVec(star->transform().localScale(), {2, 2, 1});
    ASSERT_EQ(p->completions.size(), 1u);
    EXPECT_EQ(p->completions[0].arg.asInt(), 7);

    GameObject* g = make("g");
    Probe* q = probe(g);
    tw::moveTo(g, {{"x", 1}, {"onupdate", "halt"}, {"oncomplete", "done"}});
    frame(60);
    EXPECT_LT(g->transform().position().x, 1.0f);
    // The update callback runs after the value was written, so x has left 0 when halt() stops the
    // tween. A plain stop does not complete it, so done() is never called.
    EXPECT_GT(g->transform().position().x, 0.0f);
    EXPECT_TRUE(q->completions.empty());
}

TEST_F(Tweens, ArgumentMistakesAreWarnedAboutAndDefaultsUsed) {
    GameObject* g = make("g");
    // "slow" is not a number, so the time argument is reported and the default is used in its
    // place.
    tw::moveTo(g, {{"x", 1}, {"bogusArg", 1}, {"time", "slow"}});
    tw::moveTo(g, {{"x", 1}, {"BOGUSARG", 2}, {"easetype", "easeOutWobble"}});
    EXPECT_EQ(log::count("bogusArg", log::Level::Warning), 1);
    EXPECT_EQ(log::count("'time'", log::Level::Warning), 1);
    EXPECT_EQ(log::count("easeOutWobble", log::Level::Warning), 1);
    // A null object gives back a handle that can still be asked and reports that it is not
    // playing.
    EXPECT_FALSE(tw::moveTo(nullptr, {{"x", 1}}).isPlaying());
    frame(60);  // the default 1 s still applies
    EXPECT_EQ(g->transform().position().x, 1.0f);
}

TEST_F(Tweens, StoppingAnObjectsTweensLeavesValuesOrCompletesThem) {
    GameObject* a = make("a");
    Probe* pa = probe(a);
    GameObject* b = make("b");
    Probe* pb = probe(b);
    tw::Tween ta = tw::moveTo(a, {{"x", 10}, {"oncomplete", "done"}});
    tw::moveTo(b, {{"x", 10}, {"oncomplete", "done"}});
    frame(10);
    const float mid = a->transform().position().x;
    tw::stop(a);
    // Completing puts x on its target and calls done() right here, before the next frame. The
    // plain stop of a leaves x where it was and calls nothing.
    tw::stop(b, true);
    EXPECT_FALSE(ta.isPlaying());
    EXPECT_EQ(b->transform().position().x, 10.0f);
    EXPECT_EQ(pb->completions.size(), 1u);
    frame(60);
    EXPECT_EQ(a->transform().position().x, mid);
    EXPECT_TRUE(pa->completions.empty());
    // Still 1: a tween completed by hand does not report again in later frames.
    EXPECT_EQ(pb->completions.size(), 1u);
    ta.stop(true);  // harmless on a stopped tween
    EXPECT_EQ(tw::count(a), 0);
}

TEST_F(Tweens, ANewerTweenOfTheSameAxesTakesOver) {
    GameObject* row = make("row");
    Probe* p = probe(row);
    tw::moveTo(row, {{"x", -100}, {"time", 0.3}, {"oncomplete", "done"}, {"oncompleteparams", 1}});
    frame(5);
    // Starts at frame 5 and lasts 18 frames, so it ends at frame 23. The first move would have
    // ended at frame 18; since it was replaced, its completion with argument 1 never comes.
    tw::moveTo(row, {{"x", -200}, {"time", 0.3}, {"oncomplete", "done"}, {"oncompleteparams", 2}});
    tw::moveTo(row, {{"y", 5}, {"time", 0.3}});  // other axis: both run
    frame(30);
    EXPECT_EQ(row->transform().position().x, -200.0f);
    EXPECT_EQ(row->transform().position().y, 5.0f);
    ASSERT_EQ(p->completions.size(), 1u);
    EXPECT_EQ(p->completions[0].arg.asInt(), 2);
}

TEST_F(Tweens, SequenceRunsItsStepsBackToBack) {
    GameObject* brain = make("brain");
    Probe* p = probe(brain);
    p->playPulse();
    frame(9);  // 0.15 s
    expectVec(brain->transform().localScale(), {2, 1.9f, 1});
    EXPECT_EQ(p->replays, 0);
    frame(11);  // 0.333 s: the second step ended in frame 20 and replay built a new cycle
    expectVec(brain->transform().localScale(), {1.8f, 1.8f, 0.8f});
    EXPECT_EQ(p->replays, 1);
    EXPECT_TRUE(p->pulse.isPlaying());
    frame(40);
    // A cycle of 0.32 s is 19.2 frames and ends in the 20th. The remainder is not carried over, so
    // replays come at frames 20, 40 and 60.
    EXPECT_EQ(p->replays, 3);
}

TEST_F(Tweens, StoppedSequenceKeepsItsValuesAndFiresNothingLater) {
    GameObject* brain = make("brain");
    Probe* p = probe(brain);
    p->playPulse();
    // Frame 12 is 0.2 s: 0.05 s into the second step, so x is between 2.0 and 1.8.
    frame(12);  // inside the second step
    // A copy of the handle means the same sequence, so stopping the copy also stops p->pulse.
    tw::Sequence running = p->pulse;
    running.stop();
    const glm::vec3 held = brain->transform().localScale();
    EXPECT_GT(held.x, 1.8f);
    EXPECT_LT(held.x, 2.0f);
    EXPECT_FALSE(p->pulse.isPlaying());
    frame(60);
    expectVec(brain->transform().localScale(), held);
    EXPECT_EQ(p->replays, 0);
    EXPECT_EQ(tw::count(brain), 0);

    // Completing instead runs the remaining steps to their ends and their callbacks.
    GameObject* other = make("other");
    tw::Sequence seq;
    int finished = 0;
    seq.append(tw::moveLocalX(other, 3, 1)).append(tw::moveLocalY(other, 4, 1)).onComplete([&] { ++finished; });
    seq.play();
    frame(10);
    // At frame 10 the first step is still running and the y step has not begun. Completing takes
    // both to their ends, hence (3, 4, 0), and calls the sequence's callback once.
    seq.stop(true);
    expectVec(other->transform().localPosition(), {3, 4, 0});
    EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, ACallbackMayDestroyItsObject) {
    GameObject* block = make("block");
    probe(block);
    // This tween uses y and the next one x, so neither replaces the other. This one and the
    // sequence are still running when the object goes.
    tw::Tween longer = tw::moveTo(block, {{"y", -5}, {"time", 2}});
    tw::moveTo(block, {{"x", 5}, {"time", 0.4}, {"oncomplete", "destroySelf"}});
    tw::Sequence seq;
    seq.append(tw::scale(block, {2, 2, 2}, 0.5)).append(tw::scale(block, {1, 1, 1}, 0.5));
    seq.play();
    // The Ref turns empty when the object is destroyed. The raw pointer block would dangle, so it
    // is not used from here on.
    Ref<GameObject> ref(block);
    frame(24);  // the 0.4 s tween ends and destroys the object at the end of the frame
    EXPECT_FALSE(ref);
    frame(60);
    EXPECT_FALSE(longer.isPlaying());
    EXPECT_FALSE(seq.isPlaying());
    // Asking for completion after the object is gone must not write to it or call back; the handle
    // outlives its target.
    longer.stop(true);
    // Counts over the whole module, because tw::count() would need the destroyed object. Zero
    // means that its tweens and the sequence were all dropped.
    EXPECT_EQ(engine_->module<tw::TweenModule>()->count(), 0);
}

}  // namespace
