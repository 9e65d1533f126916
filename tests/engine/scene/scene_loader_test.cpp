// Scene files: references, bindings, prefabs with overrides, includes, refused files and the
// build list, on test-local component types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/event_list.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

namespace {
// Loads scenes from a data folder, from text written to temporary files and from JSON in memory,
// then checks the objects, references, bindings and messages that result. Counter receives
// messages, Walker holds references and Clicker holds an event list, so small scenes can wire them
// together. Counter and Walker append their hooks to one shared list, which lets a test compare
// the order of hooks and prove that a refused file ran none. The fixture registers these types,
// starts the engine on the data folder and finds objects by path. The last tests cover the build
// list, including entries that stand for a numbered series of files.
std::vector<std::string> g_hooks;

class Counter : public Component {
public:
    static void describe(TypeBuilder<Counter>& t) {
        t.field("clicks", &Counter::clicks);
        // Bindings name a message by this text, so it must match the "op" in the scene files; hit
        // takes the event's value and bump takes none.
        t.message("hit", &Counter::hit);
        t.message("bump", &Counter::bump);
    }
    int clicks = 0;
    // Not a described field, so it shows what hit() last received and not something read from a
    // file.
    Value last;
    void hit(Value v) {
        ++clicks;
        last = v;
    }
    // Adds 100 where hit() adds 1, so the total tells which messages ran: 101 means one of each,
    // and two hits would give 2.
    void bump() { clicks += 100; }
    void awake() override { g_hooks.push_back(gameObject().path() + ":awake"); }
};

// Holds a reference to an object, one to a component and a list of numbers, so one component
// covers several ways the loader fills fields.
class Walker : public Component {
public:
    static void describe(TypeBuilder<Walker>& t) {
        t.field("xspd", &Walker::xspd);
        t.field("target", &Walker::target);
        t.field("counter", &Walker::counter);
        t.field("self", &Walker::self);
        t.field("path", &Walker::path);
    }
    float xspd = 0.01f;
    Ref<GameObject> target;
    Ref<Counter> counter;
    Ref<GameObject> self;
    std::vector<float> path;
    // After a load the target is set whether it was resolved early or late; only a value recorded
    // inside awake() proves that it came before the hook.
    bool sawTargetInAwake = false;
    void awake() override {
        sawTargetInAwake = static_cast<bool>(target);
        g_hooks.push_back(gameObject().path() + ":awake");
    }
    void onDestroy() override { g_hooks.push_back(gameObject().path() + ":destroy"); }
};

class Clicker : public Component {
public:
    static void describe(TypeBuilder<Clicker>& t) { t.field("onClick", &Clicker::onClick); }
    EventList onClick;
};

// The build must define the macro as a string literal, or this line does not compile.
const std::string kData = std::string(SHAMBLE_SOURCE_DIR) + "/tests/engine/scene/data";

class SceneLoad : public testsupport::FreshEngineTest {
protected:
    EngineConfig config() const override {
        EngineConfig cfg;
        cfg.assetsDir = kData;
        return cfg;
    }
    void install(Engine& e) override {
        // The list is global and outlives a test, so entries left by the one before would spoil
        // comparisons of the whole list.
        g_hooks.clear();
        // Only the core types and the three above are registered here; a test with interface
        // objects adds those types itself.
        registerCoreTypes();
        TypeRegistry::instance().add<Counter>("Counter");
        TypeRegistry::instance().add<Walker>("Walker");
        TypeRegistry::instance().add<Clicker>("Clicker");
        installSceneLoaders(e);
    }

    Result<void> load(const std::string& file) { return loadSceneFile(kData + "/scenes/" + file); }
    // Looked up on each call and not kept, since a load may change which scene is active.
    Scene& scene() { return *engine_->scenes().activeScene(); }
    // Splits at the first slash: "UICanvas/menu" picks the root "UICanvas" and asks its transform
    // for "menu". Without a slash the whole path is a root's name. The first root with that name
    // decides, so a missing child gives null even if a later root shares the name.
    GameObject* at(const std::string& path) {
        size_t slash = path.find('/');
        for (GameObject* r : scene().rootObjects())
            if (r->name() == path.substr(0, slash)) {
                if (slash == std::string::npos) return r;
                Transform* t = r->transform().find(path.substr(slash + 1));
                return t ? &t->gameObject() : nullptr;
            }
        return nullptr;
    }
    // Null when either the object or the component is missing; tests that use the result directly
    // rely on the data files having both.
    template <class T> T* comp(const std::string& path) {
        GameObject* g = at(path);
        return g ? g->getComponent<T>() : nullptr;
    }

};

TEST_F(SceneLoad, ResolvesReferencesBeforeHooksAndBindingsFire) {
    ASSERT_TRUE(load("refs.json"));
    GameObject* player = at("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 3);
    EXPECT_EQ(player->transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_NEAR(player->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(player->transform().localScale(), glm::vec3(2.0f));

    auto* w = player->getComponent<Walker>();
    GameObject* menu = at("UICanvas/menu");
    EXPECT_FLOAT_EQ(w->xspd, 0.5f);
    EXPECT_EQ(w->target.get(), menu);
    // The field holds a component, not an object, so the loader has to pick the Counter on the
    // menu object.
    EXPECT_EQ(w->counter.get(), menu->getComponent<Counter>());
    EXPECT_EQ(w->self.get(), player);
    EXPECT_EQ(w->path, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_TRUE(w->sawTargetInAwake);

    // Hooks ran in tree order; the inactive menu has not been awoken yet.
    EXPECT_EQ(g_hooks, std::vector<std::string>{"Player:awake"});
    EXPECT_FALSE(menu->activeSelf());

    GameObject* button = at("UICanvas/button");
    // The button's bindings reach the counter although the menu is inactive and its awake has not
    // run.
    button->getComponent<Clicker>()->onClick.invoke();
    auto* counter = menu->getComponent<Counter>();
    EXPECT_EQ(counter->clicks, 101);  // hit, then bump through the component-less binding
    EXPECT_EQ(counter->last.asObject(), button);

    // A copy keeps its bindings; "." now means the copy, the outside target stays.
    GameObject* copy = GameObject::instantiate(*button, &at("UICanvas")->transform());
    // The copy adds another 101 to the same counter, 202 in total, so its bindings still act on
    // the original menu.
    copy->getComponent<Clicker>()->onClick.invoke();
    EXPECT_EQ(counter->clicks, 202);
    EXPECT_EQ(counter->last.asObject(), copy);
}

// Builds the list in code, without a file: one good binding, one without a target and one with an
// unknown message. The two bad ones must each log one error and stop neither the good binding nor
// the listener.
TEST_F(SceneLoad, EventListPassesTheEventValueAndReportsMissingTargets) {
    GameObject* g = GameObject::create("g");
    auto* c = g->addComponent<Counter>();
    EventList ev;
    ev.bindings.push_back({Ref<GameObject>(g), "Counter", "hit", {}});
    ev.bindings.push_back({Ref<GameObject>(), "", "hit", {}});
    ev.bindings.push_back({Ref<GameObject>(g), "Counter", "nosuchop", {}});
    std::vector<bool> heard;
    int id = ev.addListener([&](const Value& v) { heard.push_back(v.asBool()); });
    ev.invoke(Value(true));
    EXPECT_EQ(c->clicks, 1);
    EXPECT_TRUE(c->last.asBool());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(log::count("target object is missing", log::Level::Error), 1);
    EXPECT_EQ(log::count("nosuchop", log::Level::Error), 1);
    // Removing the listener leaves the bindings in place, and these run again on the next invoke;
    // that is why clicks and log counts are checked before it.
    ev.removeListener(id);
    ev.invoke(Value(false));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SceneLoad, PrefabsNestAndTakeOverridesPerInstance) {
    ASSERT_TRUE(load("heroes.json"));
    GameObject* h1 = at("Hero1");
    GameObject* h2 = at("Hero2");
    ASSERT_TRUE(h1 && h2);
    EXPECT_EQ(h1->transform().localPosition(), glm::vec3(4, 0, 0));

    // Both heroes have a Walker but different speeds, so a value set for one instance must not
    // reach the other.
    EXPECT_FLOAT_EQ(h1->getComponent<Walker>()->xspd, -0.03f);
    EXPECT_FLOAT_EQ(h2->getComponent<Walker>()->xspd, 0.03f);
    // Paths inside a prefab resolve within its own instance.
    EXPECT_EQ(h1->getComponent<Walker>()->target.get(), at("Hero1/body"));
    EXPECT_EQ(h2->getComponent<Walker>()->target.get(), at("Hero2/body"));

    GameObject* body1 = at("Hero1/body");
    EXPECT_FALSE(body1->activeSelf());
    // Two components of the same type sit on one object, so their order matters: the first must
    // end with 5 and the second with 9.
    auto counters = body1->getComponents<Counter>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->clicks, 5);
    EXPECT_EQ(counters[1]->clicks, 9);
    EXPECT_EQ(comp<Counter>("Hero2/body")->clicks, 2);

    // The nested prefab's own ".." and the scene's override written in the scene's terms.
    EXPECT_EQ(comp<Walker>("Hero2/hat")->target.get(), h2);
    EXPECT_EQ(comp<Walker>("Hero1/hat")->target.get(), h2);

    // Places a prefab at run time under an object that has a "body" of its own. The new Walker
    // must still find the body inside its own instance, and find it before awake() runs.
    Result<GameObject*> placedHere = instantiatePrefab("hero.json", &h2->transform());
    ASSERT_TRUE(placedHere) << placedHere.error();
    GameObject* placed = *placedHere;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), h2);
    EXPECT_EQ(placed->getComponent<Walker>()->target.get(), &placed->transform().find("body")->gameObject());
    EXPECT_TRUE(placed->getComponent<Walker>()->sawTargetInAwake);
}

TEST_F(SceneLoad, IncludedPartIsBuiltFirstAndOverriddenByPath) {
    ASSERT_TRUE(load("level1.json"));
    std::vector<std::string> names;
    for (GameObject* r : scene().rootObjects()) names.push_back(r->name());
    // Compares the whole list, since the order of the roots shows which file's objects were built
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "UICanvas", "Zombie"}));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Main:awake", "Zombie:awake"}));  // the menu is inactive
    EXPECT_EQ(comp<Counter>("Main")->clicks, 7);
    EXPECT_FALSE(at("UICanvas/menu")->activeSelf());
    EXPECT_EQ(at("UICanvas/menu")->tag(), "Menu");
    EXPECT_EQ(comp<Walker>("Zombie")->target.get(), at("Main"));
    // The menu is inactive, yet a reference to a component on it still resolves.
    EXPECT_EQ(comp<Walker>("Zombie")->counter.get(), comp<Counter>("UICanvas/menu"));
}

TEST_F(SceneLoad, RectEntriesMakeInterfaceObjectsFromMemory) {
    // The fixture registers core types only, so the interface types are added before a document
    // with "rect" entries is built.
    registerUiTypes();
    auto doc = nlohmann::json::parse(R"({"version": 1, "objects": [
        {"name": "UICanvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
         "children": [{"name": "play", "rect": {"anchoredPosition": [10, -40], "sizeDelta": [200, 60]}}]},
        {"name": "world", "transform": {"position": [1, 1, 5]}}]})");
    std::vector<GameObject*> roots;
    // The document is already parsed, so "gen.level" is just the name for messages. The list
    // receives top-level objects only: "play" is a child, which leaves two.
    ASSERT_TRUE(buildFromJson(doc, "gen.level", "", &roots));
    ASSERT_EQ(roots.size(), 2u);
    // The cast tells which kind of transform the loader made: "rect" gives a RectTransform, while
    // "world" below must have a plain one.
    auto* rt = dynamic_cast<RectTransform*>(&at("UICanvas/play")->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(10, -40));
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(200, 60));
    EXPECT_EQ(dynamic_cast<RectTransform*>(&at("world")->transform()), nullptr);

    auto bad = nlohmann::json::parse(R"({"version": 1, "objects": [{"name": "a"}],
        "overrides": {"a": {"rect": {"pivot": [0, 0]}}}})");
    // The object is declared without "rect", so an override cannot set a pivot on it.
    auto err = buildFromJson(bad, "gen.level");
    ASSERT_FALSE(err);
    EXPECT_NE(err.error().find("gen.level: /overrides/a/rect: 'a' is not an interface object"), std::string::npos) << err.error();
    // The count is still the two roots of the first document: the refused one added nothing, not
    // even its valid object "a", and removed nothing.
    EXPECT_EQ(scene().roots().size(), 2u);
}

// One refused scene: the name to write it under, its whole text, and the part of the message that
// must appear, which holds the file, the path inside it and the reason.
struct BadFile {
    const char* file;
    const char* text;
    const char* expected;
};

// Several cases put a valid object before the bad one, so the fault is only reached later and the
// loader still has to leave the scene empty.
TEST_F(SceneLoad, RefusedFilesNameFileAndPathAndLeaveNothing) {
    const BadFile cases[] = {
        {"v2.json", R"({"version": 2, "objects": []})", "v2.json: /version: unsupported version 2"},
        {"nov.json", R"({"objects": []})", "nov.json: /: missing \"version\""},
        {"json.json", "{\"version\": 1,\n \"objects\": [\n  {\"name\": }]}", "json.json: parse error at line 3, column"},
        {"type.json", R"({"version": 1, "objects": [{"name": "a"}, {"components": [{"type": "Nope"}]}]})",
         "type.json: /objects/1/components/0/type: unknown component type 'Nope'"},
        {"field.json", R"({"version": 1, "objects": [{"components": [{"type": "Walker", "speedy": 1}]}]})",
         "field.json: /objects/0/components/0/speedy: unknown field 'speedy' of Walker"},
        {"wrong.json", R"({"version": 1, "objects": [{"name": "a"}, {"components": [{"type": "Walker", "xspd": "x"}]}]})",
         "wrong.json: /objects/1/components/0/xspd: expected a number"},
        {"elem.json", R"({"version": 1, "objects": [{"components": [{"type": "Walker", "path": [1, "x"]}]}]})",
         "elem.json: /objects/0/components/0/path/1: expected a number"},
        {"key.json", R"({"version": 1, "objects": [{"name": "a", "colour": 1}]})",
         "key.json: /objects/0/colour: unknown key 'colour'"},
        {"dangling.json", R"({"version": 1, "objects": [{"components": [{"type": "Walker", "target": "Nowhere/x"}]}]})",
         "dangling.json: /objects/0/components/0/target: no object at path 'Nowhere/x'"},
        {"compref.json", R"({"version": 1, "objects": [{"name": "P", "components": [{"type": "Walker", "counter": "."}]}]})",
         "compref.json: /objects/0/components/0/counter: object 'P' has no component of the referenced type"},
        {"binding.json",
         R"({"version": 1, "objects": [{"components": [{"type": "Clicker", "onClick": [{"target": ".", "op": "hit"}, {"target": "Gone", "op": "hit"}]}]}]})",
         "binding.json: /objects/0/components/0/onClick/1/target: no object at path 'Gone'"},
        {"noop.json", R"({"version": 1, "objects": [{"components": [{"type": "Clicker", "onClick": [{"target": "."}]}]}]})",
         "noop.json: /objects/0/components/0/onClick/0: a binding needs \"op\""},
        {"noprefab.json", R"({"version": 1, "objects": [{"name": "a"}, {"prefab": "missing.json"}]})",
         "noprefab.json: /objects/1/prefab: cannot open 'missing.json'"},
        {"inprefab.json", R"({"version": 1, "objects": [{"prefab": "bad_field.json"}]})",
         "bad_field.json: /children/0/components/0/xspd: expected a number (prefab placed at inprefab.json: /objects/0/prefab)"},
        {"override.json", R"({"version": 1, "objects": [{"prefab": "hero.json", "overrides": {"arm/Walker": {"xspd": 1}}}]})",
         "override.json: /objects/0/overrides/arm~1Walker: no object or component at 'arm/Walker'"},
        {"cycle.json", R"({"version": 1, "objects": [{"name": "a"}], "include": ["cycle.json"]})",
         "cycle.json: /include/0: 'cycle.json' contains itself"},
    };
    // The scenes go to a temporary folder while the assets folder stays the data folder; hero.json
    // and bad_field.json are not written here, so they have to come from there.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "scene_loader_bad";
    std::filesystem::create_directories(dir);
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that hooks run by one file are not blamed on the next.
        g_hooks.clear();
        std::ofstream(dir / c.file) << c.text;
        auto err = loadSceneFile((dir / c.file).string());
        ASSERT_FALSE(err);
        EXPECT_NE(err.error().find(c.expected), std::string::npos) << err.error();
        EXPECT_TRUE(scene().roots().empty());
        EXPECT_TRUE(g_hooks.empty());
    }
}

TEST_F(SceneLoad, BuildListGivesCanonicalNamesToCaseInsensitiveLoads) {
    ASSERT_TRUE(engine_->scenes().loadBuildList(kData + "/scenes/build.json"));
    ASSERT_EQ(engine_->scenes().buildList().size(), 2u);
    // The request differs from the list only in case; the scene must then carry the list's
    // spelling, "mainMenu", and not the one asked for.
    ASSERT_TRUE(engine_->scenes().loadSceneNow("MAINMENU"));
    EXPECT_EQ(engine_->scenes().activeSceneName(), "mainMenu");
    EXPECT_NE(at("Player"), nullptr);

    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "scene_build_list";
    std::filesystem::create_directories(dir);
    const std::pair<const char*, const char*> bad[] = {
        {R"({"version": 1, "scenes": [{"name": "a", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "build.json: /scenes/1/name: 'A' is already in the list as 'a'"},
        {R"({"version": 1, "scenes": [{"name": "a"}]})", "build.json: /scenes/0/file: expected a non-empty string"},
        {R"({"version": 3, "scenes": []})", "build.json: /version: expected version 1"},
    };
    // Names are looked up without regard to case, so "a" and "A" would be the same scene and the
    // second is refused. Each text replaces the same build.json.
    for (const auto& [text, expected] : bad) {
        std::ofstream(dir / "build.json") << text;
        auto err = engine_->scenes().loadBuildList((dir / "build.json").string());
        ASSERT_FALSE(err);
        EXPECT_NE(err.error().find(expected), std::string::npos) << err.error();
    }
    EXPECT_EQ(engine_->scenes().buildList().size(), 2u);  // a refused list keeps the old one
}

}  // namespace

namespace {

// Turns an entry into text such as "level1=../levels/level1.level", so one comparison covers
// names, files and order.
std::vector<std::string> names(const std::vector<engine::BuildEntry>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name + "=" + e.file);
    return out;
}

// A numbered series joins the list by its files: in the order of their numbers (not of their
// names), at the place of its entry, each named after its file; other files are passed over.
TEST_F(SceneLoad, NumberedFilesEntryListsTheSeriesInNumberOrder) {
    testsupport::TempFolder tmp("build-series");
    // "level2x", "level" and "levelA" have no plain number in place of the star, "level4.json" has
    // another ending and "other7" another beginning. The content "{}" lacks the "version" a scene
    // needs, so the listing cannot depend on reading the files.
    for (const char* f : {"level1.level", "level10.level", "level2.level", "level3.level", "level2x.level",
                          "level.level", "levelA.level", "level4.json", "other7.level"})
        tmp.write("levels/" + std::string(f), "{}");
    tmp.write("scenes/build.json", R"({"version": 1, "scenes": [{"name": "Title", "file": "title.json"},
        {"files": "../levels/level*.level"}, {"name": "Editor", "file": "editor.json"}]})");
    ASSERT_TRUE(engine_->scenes().loadBuildList(tmp.file("scenes/build.json")));
    // Sorted as text, level10 would come straight after level1; by number it follows level3. The
    // series stands between Title and Editor, where its entry was.
    EXPECT_EQ(names(engine_->scenes().buildList()),
              (std::vector<std::string>{"Title=title.json", "level1=../levels/level1.level", "level2=../levels/level2.level",
                                        "level3=../levels/level3.level", "level10=../levels/level10.level",
                                        "Editor=editor.json"}));
}

TEST_F(SceneLoad, NumberedFilesEntryRefusesWhatItCannotList) {
    testsupport::TempFolder tmp("build-series-bad");
    tmp.write("levels/level1.level", "{}");
    // "01" and "1" are the same number, so the order of the two files would be undecided and the
    // entry is refused.
    tmp.write("levels/level01.level", "{}");
    // Becomes the name "a5", which the last case has already given to an ordinary entry.
    tmp.write("more/a5.level", "{}");
    const std::pair<std::string, std::string> bad[] = {
        {R"({"files": "../levels/level*.level"})", "/scenes/0/files: 'level01.level' and 'level1.level' have the same number"},
        {R"({"files": "../more/a.level"})", "/scenes/0/files: expected one '*' in the file name"},
        {R"({"files": "../more/*/a*.level"})", "/scenes/0/files: expected one '*' in the file name"},
        {R"({"files": "../../elsewhere/a*.level"})", "is outside the assets folder"},
        {R"({"files": "../missing/a*.level"})", "/scenes/0/files: cannot read the folder"},
        {R"({"files": "../more/a*.level", "name": "x"})", "/scenes/0/name: unknown key beside \"files\""},
        {R"({"name": "a5", "file": "a.json"}, {"files": "../more/a*.level"})", "/scenes/1/files: 'a5' is already in the list"},
    };
    for (const auto& [entries, expected] : bad) {
        SCOPED_TRACE(entries);
        // The text goes between the brackets as it is, so a case may hold more than one entry; the
        // last has two, which is why its message says /scenes/1.
        tmp.write("scenes/build.json", R"({"version": 1, "scenes": [)" + entries + "]}");
        auto err = engine_->scenes().loadBuildList(tmp.file("scenes/build.json"));
        ASSERT_FALSE(err);
        EXPECT_NE(err.error().find(expected), std::string::npos) << err.error();
    }
}

}  // namespace
