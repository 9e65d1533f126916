// Per-phase hook lists: who takes part in a phase, in which order, and what a change made
// during a phase does.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/transform.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

struct Quiet : Component {};
struct Updater : Component {
    std::function<void()> onUpdate;
    void update() override {
        g_calls.push_back(name() + ":update");
        if (onUpdate) onUpdate();
    }
};
struct LateViaBase : Updater {
    void lateUpdate() override { g_calls.push_back(name() + ":late"); }
};
struct FromBase : LateViaBase {};  // overrides nothing itself; its bases do
class PrivateFixed : public Component {
    // Private on purpose: the mask cannot name it.
    void fixedUpdate() override { g_calls.push_back(name() + ":fixed"); }
};
struct Drawer : Component {
    void onGUI() override {}
};

class HookListsTest : public enginetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_calls.clear();
    }
    static std::vector<std::string> updates() {
        std::vector<std::string> out;
        for (auto& c : g_calls)
            if (c.ends_with(":update")) out.push_back(c.substr(0, c.size() - 7));
        return out;
    }
};
}  // namespace

TEST_F(HookListsTest, TypeMaskHoldsTheHooksTheTypeOrItsBasesOverride) {
    struct Case {
        const char* type;
        unsigned mask, want;
    };
    const unsigned upd = hookBit(Hook::Update), late = hookBit(Hook::LateUpdate);
    for (const Case& c : {Case{"Quiet", hookMaskOf<Quiet>(), 0u}, Case{"Updater", hookMaskOf<Updater>(), upd},
                          Case{"LateViaBase", hookMaskOf<LateViaBase>(), upd | late},
                          Case{"FromBase", hookMaskOf<FromBase>(), upd | late},
                          // Not nameable from outside: counted as overridden, so it is still called.
                          Case{"PrivateFixed", hookMaskOf<PrivateFixed>(), hookBit(Hook::FixedUpdate)},
                          Case{"Drawer", hookMaskOf<Drawer>(), hookBit(Hook::GUI)}})
        EXPECT_EQ(c.mask, c.want) << c.type;

    GameObject* g = GameObject::create("p");
    g->addComponent<PrivateFixed>();
    frame(3);  // 0.05 s: two fixed steps
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p:fixed", "p:fixed"}));
}

TEST_F(HookListsTest, PhaseFollowsTreeOrderAfterMovesAndReorders) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* c = GameObject::create("c", &a->transform());
    for (GameObject* g : {a, b, c}) {
        g->addComponent<Quiet>();
        g->addComponent<Updater>();
    }
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c", "b"}));

    g_calls.clear();
    c->transform().setParent(&b->transform());
    b->transform().setSiblingIndex(0);
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"b", "c", "a"}));

    g_calls.clear();
    b->setActive(false);
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a"}));

    // Nothing changed: the next frames walk no tree.
    unsigned long long walks = engine_->hookLists().rebuilds();
    frame(5);
    EXPECT_EQ(engine_->hookLists().rebuilds(), walks);
}

TEST_F(HookListsTest, ChangesDuringAPhaseTakeEffectFromTheNextOne) {
    GameObject* first = GameObject::create("first");
    GameObject* second = GameObject::create("second");
    GameObject* third = GameObject::create("third");
    auto* firstU = first->addComponent<Updater>();
    auto* secondU = second->addComponent<Updater>();
    third->addComponent<Updater>()->setEnabled(false);
    frame();
    g_calls.clear();

    // During one update: a new object is made, a later member is switched off, a member that
    // was off at the start of the phase is switched on.
    bool done = false;
    firstU->onUpdate = [&] {
        if (std::exchange(done, true)) return;
        GameObject::create("late")->addComponent<Updater>();
        secondU->setEnabled(false);
        third->getComponent<Updater>()->setEnabled(true);
    };
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"first"}));

    g_calls.clear();
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"first", "third", "late"}));

    g_calls.clear();
    GameObject::destroy(third);  // marked now, removed at the end of the frame
    frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"first", "late"}));
}
