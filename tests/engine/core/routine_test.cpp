// Routines, waits under the time scale and repeating calls.
#include <string>
#include <vector>

#include "../core/core_fixture.hpp"
#include "engine/core/clock.hpp"

using namespace engine;

namespace {
// Each routine leaves its mark in a public member, so the tests read progress without a trace.
class Waiter : public Component {
public:
    static void describe(TypeBuilder<Waiter>& t) {
        t.routine("scaled", &Waiter::scaled);
        t.routine("real", &Waiter::real);
        t.routine("named", &Waiter::named);
        t.routine("selfKill", &Waiter::selfKill);
        t.message("tick", &Waiter::tick);
        t.message("stopAll", &Waiter::stopAll);
    }
    // -1 means not reached yet. Both times come from the unscaled clock, so the scaled and the
    // real wait can be compared.
    double scaledAt = -1, realAt = -1;
    int steps = 0, ticks = 0;
    Routine scaled(double t) {
        co_await seconds(t);
        scaledAt = Time::unscaledTime();
    }
    Routine real(double t) {
        co_await realSeconds(t);
        realAt = Time::unscaledTime();
    }
    // The tag is taken by value because the coroutine outlives the call that started it; a
    // reference would dangle after the first wait.
    Routine named(std::string tag) {
        for (;;) {
            co_await nextFrame();
            if (tag == "count") ++steps;
        }
    }
    // Stops every routine of its component, itself included, from inside.
    Routine selfKill() {
        co_await endOfFrame();
        // Execution goes on to the next co_await even though the routine is stopped, so the step
        // below still counts. It is never resumed after that.
        stopAll();
        ++steps;
        co_await nextFrame();
        ++steps;  // never reached
    }
    void tick() { ++ticks; }
    void stopAll() { stopAllRoutines(); }
};

class Routines : public enginetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        TypeRegistry::instance().add<Waiter>("Waiter");
        w = GameObject::create("w")->addComponent<Waiter>();
    }
    Waiter* w = nullptr;
};
}  // namespace

TEST_F(Routines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
    Time::setTimeScale(0.0);
    w->startRoutine("scaled", 0.5);
    w->startRoutine("real", 0.5);
    // 60 frames are one real second, during which the scaled wait makes no progress.
    frame(60);
    EXPECT_LT(w->scaledAt, 0);
    EXPECT_NEAR(w->realAt, 0.5, 1.0 / 60 + 1e-9);
    Time::setTimeScale(1.0);
    frame(40);
    // One second frozen plus 0.5 s at normal speed gives 1.5. Waits resume only on frame
    // boundaries, hence the tolerance of one frame.
    EXPECT_NEAR(w->scaledAt, 1.5, 1.0 / 60 + 1e-9);
}

TEST_F(Routines, RoutineStoppedByNameEndsAndOthersGoOn) {
    w->startRoutine("named", std::string("count"));
    w->startRoutine("scaled", 0.1);
    frame(3);
    EXPECT_EQ(w->steps, 3);
    w->stopRoutine("named");
    frame(10);
    EXPECT_EQ(w->steps, 3);
    EXPECT_GT(w->scaledAt, 0);
    // One routine was stopped and the other ran out after its 0.1 s, so none is left.
    EXPECT_EQ(engine_->routineCount(), 0);
}

TEST_F(Routines, RoutineStoppingItselfFromInsideIsSafe) {
    w->startRoutine("selfKill");
    frame(3);
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(engine_->routineCount(), 0);
}

TEST_F(Routines, RoutinesEndWithTheirComponentAndOnDeactivation) {
    w->startRoutine("named", std::string("count"));
    frame();
    w->gameObject().setActive(false);
    frame(3);
    EXPECT_EQ(w->steps, 1);
    // Switching back on does not revive the stopped routine; it has to be started again.
    w->gameObject().setActive(true);
    w->startRoutine("named", std::string("count"));
    GameObject::destroy(&w->gameObject());
    frame(3);
    // The component is gone by now, so only the engine's count is read, not w.
    EXPECT_EQ(engine_->routineCount(), 0);
}

TEST_F(Routines, RepeatingCallFiresAtOnceThenEveryPeriodAndFollowsTheTimeScale) {
    w->invokeRepeating("tick", 0.0, 1.0);
    frame();
    EXPECT_EQ(w->ticks, 1);
    // Another 60 frames make up the one-second period, giving the second call.
    frame(60);
    EXPECT_EQ(w->ticks, 2);
    Time::setTimeScale(0.0);
    frame(120);
    EXPECT_EQ(w->ticks, 2);
    Time::setTimeScale(1.0);
    w->cancelInvoke("tick");
    frame(120);
    EXPECT_EQ(w->ticks, 2);
    w->invoke("tick", 0.25);
    // 0.25 s is 15 frames, so 14 are too few and 16 are enough.
    frame(14);
    EXPECT_EQ(w->ticks, 2);
    frame(2);
    EXPECT_EQ(w->ticks, 3);
}

TEST_F(Routines, ClockKeepsFiftyFixedStepsASecondInDouble) {
    int fixed = 0;
    // 600 calls of 1/60 s make 10 s, or 500 steps at fifty a second. A step lost or gained through
    // rounding would change the sum.
    for (int i = 0; i < 600; ++i) fixed += engine_->clock().advance(1.0 / 60.0);
    EXPECT_EQ(fixed, 500);
}
