// The object model needs only a CoreContext: here a bare one stands in for the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"

using namespace engine;

namespace {

// Binds itself as the current context for its own lifetime, so a local variable is all a test
// needs. Starts, delayed destroys and invokes are only recorded in the vectors below and never
// carried out. The recorded pointers are not owned.
class BareContext final : public CoreContext {
public:
    // The body runs after the members are constructed, so both scenes and the clock exist before
    // anyone can reach them through the binding.
    BareContext() { bind(); }
    // Unbinds before the members go, so the scenes are torn down with no context bound.
    ~BareContext() { unbind(); }

    Scene& targetScene() override { return scene; }
    Scene& persistentScene() override { return persistent; }
    // Roots of the target scene come first, then those of the persistent one.
    std::vector<GameObject*> rootObjects() override {
        std::vector<GameObject*> out = scene.rootObjects();
        for (GameObject* g : persistent.rootObjects()) out.push_back(g);
        return out;
    }
    void beforeHooksIn(const Scene*) override {}
    void queueStart(Component& c) override { starts.push_back(&c); }
    // Counts up before returning, so the first serial is 1 and 0 is never handed out.
    unsigned long long nextSerial() override { return ++serial; }
    void destroyLater(Object& obj, double delay) override { destroys.push_back({&obj, delay}); }
    // No routine runs here: each start reports -1, and the stop functions have nothing to do.
    int startRoutine(Component&, Routine, const std::string&) override { return -1; }
    void stopRoutine(Component&, const std::string&) override {}
    void stopRoutine(int) override {}
    void stopRoutines(Component&) override {}
    // Keeps the operation's name and drops both times.
    void addInvoke(Component&, const std::string& op, double, double) override { invokes.push_back(op); }
    void cancelInvoke(Component&, const std::string&) override {}
    bool isInvoking(const Component&, const std::string&) const override { return false; }
    Clock& clock() override { return clockValue; }
    std::string assetPath(const std::string& relative) const override { return "/bare/" + relative; }

    Scene scene{"bare", 0};
    Scene persistent{"persistent", -1};
    Clock clockValue;
    unsigned long long serial = 0;
    std::vector<Component*> starts;
    std::vector<std::pair<Object*, double>> destroys;
    std::vector<std::string> invokes;
};

struct ContextProbe : Component {
    std::vector<std::string> calls;
    void awake() override { calls.push_back("awake"); }
    void onEnable() override { calls.push_back("enable"); }
    void onDisable() override { calls.push_back("disable"); }
};

}  // namespace

TEST(CoreContextTest, ObjectModelRunsOnAContextThatIsNotTheEngine) {
    log::clear();
    BareContext ctx;
    ASSERT_FALSE(Engine::exists());

    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", &root->transform());
    auto* probe = child->addComponent<ContextProbe>();
    // The child gets its parent at creation, so only "root" counts as a root.
    EXPECT_EQ(ctx.scene.roots().size(), 1u);
    EXPECT_EQ(GameObject::find("root/child"), child);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"awake", "enable"}));
    // Awake and enable ran inside addComponent, while start was only queued with the context.
    EXPECT_EQ(ctx.starts, (std::vector<Component*>{probe}));

    // The probe sits on the child, so its disable shows that the parent's switch reaches down the
    // tree.
    root->setActive(false);
    EXPECT_EQ(probe->calls.back(), "disable");
    EXPECT_EQ(GameObject::find("child"), nullptr);

    probe->invoke("later", 1.0);
    GameObject::destroy(root, 2.5);
    EXPECT_EQ(ctx.invokes, (std::vector<std::string>{"later"}));
    ASSERT_EQ(ctx.destroys.size(), 1u);
    EXPECT_EQ(ctx.destroys[0].first, root);
    EXPECT_EQ(ctx.destroys[0].second, 2.5);

    // The clocks and the log's frame numbers are the context's.
    ctx.clockValue.time = 4.0;
    ctx.clockValue.frameCount = 7;
    EXPECT_EQ(Time::time(), 4.0);
    log::info("from a bare context");
    EXPECT_EQ(log::lines().back().frame, 7u);
}

TEST(CoreContextTest, NoContextIsRefusedLoudly) {
    // Holds only while no context is bound, so a BareContext must not outlive its test.
    ASSERT_FALSE(CoreContext::bound());
    EXPECT_THROW(GameObject::create("nowhere"), std::logic_error);
    EXPECT_THROW(Time::time(), std::logic_error);
}
