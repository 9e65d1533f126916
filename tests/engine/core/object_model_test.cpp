// Frame order, lifecycle, handles, destroy, messages and copies of the core object model.
#include <string>
#include <vector>

#include "core_fixture.hpp"

using namespace engine;

namespace {
// Shared by all tracers, so entries from different objects fall into one order. It outlives each
// test, hence the clear in SetUp.
std::vector<std::string> g_trace;

// Writes "label:hook" to g_trace from each lifecycle hook, and counts received messages in a
// separate member that is not described as a field.
class Tracer : public Component {
public:
    static void describe(TypeBuilder<Tracer>& t) {
        t.field("label", &Tracer::label);
        t.field("other", &Tracer::other);
        t.message("ping", &Tracer::ping);
        t.message("pingInt", &Tracer::pingInt);
        t.message("selfDestruct", &Tracer::selfDestruct);
        t.routine("eof", &Tracer::eof);
    }
    std::string label = "t";
    Ref<GameObject> other;
    int received = 0;
    // Runs inside addComponent on an active object, before the caller can set a label, so this
    // entry normally reads "t:awake".
    void awake() override { g_trace.push_back(label + ":awake"); }
    void onEnable() override { g_trace.push_back(label + ":enable"); }
    void start() override {
        g_trace.push_back(label + ":start");
        // Started by its registered name; the routine then waits for the end of that same frame.
        startRoutine("eof");
    }
    void update() override { g_trace.push_back(label + ":update"); }
    void lateUpdate() override { g_trace.push_back(label + ":late"); }
    void onDisable() override { g_trace.push_back(label + ":disable"); }
    void onDestroy() override { g_trace.push_back(label + ":destroy"); }
    void ping() { ++received; }
    void pingInt(int v) { received += v; }
    // Called from within a message, so the object must outlive this call; destroy() defers the
    // removal.
    void selfDestruct() { GameObject::destroy(&gameObject()); }
    Routine eof() {
        co_await endOfFrame();
        g_trace.push_back(label + ":eof");
    }
};

class CoreObjects : public enginetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        TypeRegistry::instance().add<Tracer>("Tracer");
        g_trace.clear();
    }
};

// Position of the first match. A missing entry gives -1, so EXPECT_LT fails when its right-hand
// entry was never traced.
int indexOf(const std::string& s) {
    for (size_t i = 0; i < g_trace.size(); ++i)
        if (g_trace[i] == s) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST_F(CoreObjects, FrameOrderRunsStartBeforeUpdateAndEndOfFrameAfterLate) {
    GameObject* g = GameObject::create("a");
    g->addComponent<Tracer>();
    // No frame has run yet: these two hooks belong to addComponent, while start waits for the
    // first frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t:awake", "t:enable"}));
    frame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t:awake", "t:enable", "t:start", "t:update", "t:late", "t:eof"}));
    GameObject::destroy(g);
    frame();
    // A destroyed object is not updated again; its hooks run at the flush, after lateUpdate.
    EXPECT_LT(indexOf("t:late"), indexOf("t:disable"));
    EXPECT_LT(indexOf("t:disable"), indexOf("t:destroy"));
}

TEST_F(CoreObjects, HandleReadsNoneAfterDestroyAndAfterSceneLoad) {
    addScene("One", [] { GameObject::create("x")->addComponent<Tracer>(); });
    addScene("Two", [] { GameObject::create("y"); });
    // The name matches without regard to case, but the active scene reports the spelling from the
    // build list.
    ASSERT_TRUE(engine_->scenes().loadSceneNow("one"));
    EXPECT_EQ(engine_->scenes().activeSceneName(), "One");
    Ref<GameObject> x(GameObject::find("x"));
    Ref<Tracer> tr(x->getComponent<Tracer>());
    ASSERT_TRUE(x);
    engine_->scenes().loadScene("TWO");
    EXPECT_TRUE(x);  // loads take effect at the end of the frame
    frame();
    EXPECT_FALSE(x);
    EXPECT_FALSE(tr);
    EXPECT_EQ(engine_->scenes().activeSceneName(), "Two");

    GameObject* y = GameObject::find("y");
    Ref<GameObject> ry(y);
    // The delay is 0.5 s and a frame is 1/60 s: after 20 frames (0.33 s) the object still lives,
    // after 32 (0.53 s) it is gone.
    GameObject::destroy(y, 0.5);
    frame(20);
    EXPECT_TRUE(ry);
    frame(12);
    EXPECT_FALSE(ry);
}

TEST_F(CoreObjects, ObjectMarkedPersistentSurvivesLoads) {
    addScene("A", [] {
        GameObject* keep = GameObject::create("keeper");
        GameObject::dontDestroyOnLoad(keep);
        GameObject::create("local");
    });
    // Builds nothing, so whatever is found after this load must have come from scene A.
    addScene("B", [] {});
    ASSERT_TRUE(engine_->scenes().loadSceneNow("A"));
    engine_->scenes().loadScene("B");
    frame();
    EXPECT_NE(GameObject::find("keeper"), nullptr);
    EXPECT_EQ(GameObject::find("local"), nullptr);
    EXPECT_EQ(engine_->scenes().loadedHistory(), (std::vector<std::string>{"A", "B"}));
}

// A refused load logs one error and does not throw. The error names what was asked for, a scene
// name or a position in the build list.
TEST_F(CoreObjects, UnknownSceneIsRefusedWithItsName) {
    engine_->scenes().loadScene("Nowhere");
    EXPECT_EQ(log::count("Nowhere", log::Level::Error), 1);
    engine_->scenes().loadScene(7);
    EXPECT_EQ(log::count("position 7", log::Level::Error), 1);
}

TEST_F(CoreObjects, MessagesReachDescendantsAndMissingReceiverLogsOnce) {
    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", &root->transform());
    GameObject* hidden = GameObject::create("hidden", &root->transform());
    auto* a = root->addComponent<Tracer>();
    auto* b = child->addComponent<Tracer>();
    auto* c = hidden->addComponent<Tracer>();
    hidden->setActive(false);
    // The return value counts receivers. The inactive "hidden" is skipped, leaving root and child
    // with 2 each, which makes the 4 below.
    EXPECT_EQ(root->broadcastMessage("pingInt", Value(2.0)), 2);  // reals convert to whole numbers
    EXPECT_EQ(a->received + b->received, 4);
    EXPECT_EQ(c->received, 0);
    // Unlike a broadcast this stays on the object itself, so the child's tracer is not counted.
    EXPECT_EQ(root->sendMessage("ping"), 1);
    // Emptied so that the line count below covers just the two sends that follow.
    log::clear();
    EXPECT_EQ(child->sendMessage("nothing", {}, Receiver::Required), 0);
    // Also reaches nobody, but adds no line to the log, so the total stays at one.
    EXPECT_EQ(child->sendMessage("nothing", {}, Receiver::Optional), 0);
    EXPECT_EQ(log::lines().size(), 1u);
    EXPECT_EQ(log::count("nothing", log::Level::Error), 1);
}

TEST_F(CoreObjects, ObjectCanDestroyItselfInsideItsOwnMessage) {
    GameObject* g = GameObject::create("self");
    g->addComponent<Tracer>();
    Ref<GameObject> r(g);
    // The handle still reads true afterwards because the object is only marked; the frame's flush
    // removes it.
    g->sendMessage("selfDestruct");
    EXPECT_TRUE(r);
    EXPECT_EQ(GameObject::find("self"), nullptr);  // lookups skip it at once
    frame();
    EXPECT_FALSE(r);
}

TEST_F(CoreObjects, ActiveFlagsRunEnableAndDisable) {
    GameObject* p = GameObject::create("p");
    GameObject* ch = GameObject::create("c", &p->transform());
    ch->addComponent<Tracer>()->label = "c";
    // Drops the awake and enable entries, which were traced under the default label.
    g_trace.clear();
    p->setActive(false);
    // The parent's switch changes the effective state only; the child's own flag stays set, which
    // is why it comes back with the parent.
    EXPECT_FALSE(ch->activeInHierarchy());
    EXPECT_TRUE(ch->activeSelf());
    EXPECT_EQ(GameObject::find("c"), nullptr);
    p->setActive(true);
    // No second awake: it runs once, and switching back on repeats only enable.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(CoreObjects, AwakeWaitsForFirstActivation) {
    GameObject* g = GameObject::create("late");
    // Switched off before the component is added, so addComponent must hold back awake and enable
    // until the object is first activated.
    g->setActive(false);
    g->addComponent<Tracer>();
    EXPECT_TRUE(g_trace.empty());
    g->setActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t:awake", "t:enable"}));
}

TEST_F(CoreObjects, CopyKeepsChildrenFieldsAndRemapsInnerReferences) {
    GameObject* src = GameObject::create("tpl");
    GameObject* inner = GameObject::create("inner", &src->transform());
    GameObject* outside = GameObject::create("outside");
    auto* t = src->addComponent<Tracer>();
    t->label = "src";
    // The source points at its own child, so the copy must point at the copied child. The handle
    // is built explicitly because raw pointers do not convert.
    t->other = engine::Ref(inner);
    auto* t2 = inner->addComponent<Tracer>();
    // This target lies outside the copied tree, so the copy keeps pointing at the same object.
    t2->other = engine::Ref(outside);
    src->setTag("tagged");
    inner->transform().setLocalPosition({1, 2, 3});

    GameObject* copy = GameObject::instantiate(*src);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    EXPECT_EQ(copy->tag(), "tagged");
    auto* ct = copy->getComponent<Tracer>();
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->label, "src");
    Transform* cinner = copy->transform().find("inner");
    ASSERT_NE(cinner, nullptr);
    // Compares addresses, since a handle left on the source's child would carry the same name.
    EXPECT_EQ(ct->other.get(), &cinner->gameObject());
    EXPECT_EQ(cinner->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(cinner->gameObject().getComponent<Tracer>()->other.get(), outside);
}

TEST_F(CoreObjects, TransformsComposeThroughTheHierarchy) {
    GameObject* p = GameObject::create("p");
    GameObject* c = GameObject::create("c", &p->transform());
    p->transform().setLocalPosition({10, 0, 0});
    p->transform().setLocalScale({2, 2, 1});
    c->transform().setLocalPosition({1, 1, 0});
    // Scale first, then offset: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_EQ(c->transform().position(), glm::vec3(12, 2, 0));
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5 on x.
    c->transform().setPosition({0, 0, 0});
    EXPECT_EQ(c->transform().localPosition(), glm::vec3(-5, 0, 0));
    // Detaching keeps the place in the world, so the parent's scale of 2 moves into the child's
    // own.
    c->transform().setParent(nullptr);
    EXPECT_EQ(c->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(c->transform().lossyScale(), glm::vec3(2, 2, 1));
    EXPECT_NE(GameObject::find("c"), nullptr);
}

namespace {
// Records whether "later" could already be found at the moment awake ran.
class Finder : public Component {
public:
    static void describe(TypeBuilder<Finder>&) {}
    bool sawLater = false;
    void awake() override { sawLater = GameObject::find("later") != nullptr; }
};
}  // namespace

TEST_F(CoreObjects, AwakeDuringALoadFindsObjectsLaterInTheScene) {
    TypeRegistry::instance().add<Finder>("Finder");
    Finder* f = nullptr;
    addScene("S", [&] {
        GameObject *first, *later;
        {
            // While the scope is open, awake is held back. Without it addComponent would run awake
            // at once, before "later" exists.
            BuildScope scope;
            first = GameObject::create("first");
            f = first->addComponent<Finder>();
            later = GameObject::create("later");
        }
        // Runs after the scope has closed and both objects exist; this is where the held-back
        // awake calls happen.
        BuildScope::finishBuilding(std::vector<GameObject*>{first, later});
    });
    ASSERT_TRUE(engine_->scenes().loadSceneNow("S"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->sawLater);
}
