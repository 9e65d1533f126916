// Damaged or hostile data files are refused with the file and field named, never crash,
// hang or load as garbage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_asset.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_loader.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Writes scene, prefab, sprite and text files with extreme content and checks that loading refuses
// them with a message naming the fault, or only warns where a picture is unusable. The fixture
// makes a temporary assets folder and starts an engine on it; load() writes one scene there and
// passes it to loadSceneFile. object() and probe() wrap a fragment into a whole scene, and
// LimitProbe offers fields of different kinds to fill. Several tests also load a value just inside
// the limit, so a loader that refused everything would fail too.
class LimitProbe : public Component {
public:
    static void describe(TypeBuilder<LimitProbe>& t) {
        t.field("count", &LimitProbe::count);
        t.field("small", &LimitProbe::small);
        t.field("speed", &LimitProbe::speed);
        t.field("text", &LimitProbe::text);
    }
    int count = 0;
    // One byte wide: 255 is the largest value that fits, and 256 or -1 must be refused rather than
    // wrap to 0 or 255.
    unsigned char small = 0;
    float speed = 0.0f;
    TextAsset text;
};

// nested(3) gives "[[[]]]", which is well-formed JSON, so a refusal can only come from the depth
// or the place it stands in.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The body goes in unescaped, so it may hold several objects separated by commas, or close the
// array early to add top-level keys.
std::string object(const std::string& body) { return R"({"version": 1, "objects": [)" + body + "]}"; }
// A comma already precedes the fields, so at least one must be given; an empty string would leave
// broken JSON.
std::string probe(const std::string& fields) {
    return R"({"name": "P", "components": [{"type": "LimitProbe", )" + fields + "}]}";
}

class FileLimits : public testsupport::FreshEngineTest {
protected:
    void SetUp() override {
        // An ofstream does not create folders and fails silently, so these must exist before a
        // test calls put().
        for (const char* d : {"scenes", "prefabs", "sprites", "lang"}) fs::create_directories(dir_ + "/" + d);
        FreshEngineTest::SetUp();
    }
    EngineConfig config() const override {
        EngineConfig cfg;
        cfg.assetsDir = dir_;
        return cfg;
    }
    void install(Engine& e) override {
        // The scenes below use Image, SpriteRenderer and Animator besides the probe, so the
        // engine's own types are needed too.
        registerEngineTypes();
        TypeRegistry::instance().add<LimitProbe>("LimitProbe");
        installSceneLoaders(e);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    void put(const std::string& rel, const std::string& text) { std::ofstream(dir_ + "/" + rel) << text; }
    Result<void> load(const std::string& sceneText) {
        put("scenes/s.json", sceneText);
        return loadSceneFile(dir_ + "/scenes/s.json");
    }

    // Must stay above dir_: members are initialised in the order they are declared, and dir_ reads
    // its path from this one.
    testsupport::TempFolder tmp_{"file-limits"};
    const std::string dir_ = tmp_.str();
};

TEST_F(FileLimits, DeeplyNestedFilesOverflowTheStack) {
    // The scene placing this prefab is shallow itself, so the third case shows that the limit
    // holds for prefabs too and that the message names the prefab file.
    put("prefabs/deep.json", R"({"version": 1, "name": )" + nested(10000) + "}");
    struct Case {
        std::string scene, file;
    } cases[] = {
        {object(nested(10000)), "s.json"},
        {R"({"version": 1, "objects": [], "name": )" + nested(100000) + "}", "s.json"},
        {object(R"({"prefab": "deep.json"})"), "deep.json"},
    };
    for (const auto& c : cases) {
        auto err = load(c.scene);
        ASSERT_FALSE(err);
        EXPECT_NE(err.error().find(c.file), std::string::npos) << err.error();
        EXPECT_NE(err.error().find("nested more than 100 levels deep"), std::string::npos) << err.error();
    }
    // Ordinary nesting is far below the limit.
    EXPECT_TRUE(load(object(probe(R"("speed": 1.5)"))));
}

// Each entry puts one number outside what its field accepts: 2147483648 is one above the largest
// int, and 1e39 is above the largest float, about 3.4e38. Each message must name both the scene
// file and the field.
TEST_F(FileLimits, OutOfRangeNumbersLoadAsGarbage) {
    struct Case {
        std::string body, field;
    } cases[] = {
        {R"({"name": "R", "rect": {"sizeDelta": [2147483648, 10]}})", "/objects/0/rect/sizeDelta"},
        {R"({"name": "R", "rect": {"anchoredPosition": [0, -1e39]}})", "/objects/0/rect/anchoredPosition"},
        {R"({"name": "L", "layer": 4294967296})", "/objects/0/layer"},
        {R"({"name": "T", "transform": {"rotation": 1e300}})", "/objects/0/transform/rotation"},
        {probe(R"("count": 2147483648)"), "/count"},
        {probe(R"("count": -2147483649)"), "/count"},
        {probe(R"("count": 1e19)"), "/count"},
        {probe(R"("small": 256)"), "/small"},
        {probe(R"("small": -1)"), "/small"},
        {probe(R"("speed": 1e39)"), "/speed"},
    };
    for (const auto& c : cases) {
        auto err = load(object(c.body));
        ASSERT_FALSE(err) << c.body;
        EXPECT_NE(err.error().find("s.json"), std::string::npos) << err.error();
        EXPECT_NE(err.error().find(c.field), std::string::npos) << err.error();
    }
    // Checked once after the loop: none of the ten refused scenes may have left an object behind.
    EXPECT_EQ(engine_->scenes().activeScene()->rootObjects().size(), 0u);
    // 2147483647 and 255 are the largest values their fields can hold, so a limit set one too low
    // fails here.
    EXPECT_TRUE(load(object(probe(R"("count": 2147483647, "small": 255, "speed": -1000000)"))));
}

// A name is judged by where it ends: "lang/../../secret.txt" goes one folder down and two up, so
// it ends above the assets folder, as an absolute path also does.
TEST_F(FileLimits, AssetNamesClimbOutOfTheAssetsFolder) {
    put("secret.txt", "key = value");
    put("lang/english.txt", "hello = Hello");
    for (const char* name : {"../secret.txt", "lang/../../secret.txt", "/etc/hostname"}) {
        auto err = load(object(probe(std::string(R"("text": ")") + name + "\"")));
        ASSERT_FALSE(err) << name;
        EXPECT_NE(err.error().find("/text"), std::string::npos) << err.error();
        EXPECT_NE(err.error().find("outside the assets folder"), std::string::npos) << err.error();
    }
    auto err = load(object(R"({"name": "I", "rect": {}, "components": [{"type": "Image", "sprite": "../x.svg"}]})"));
    ASSERT_FALSE(err);
    EXPECT_NE(err.error().find("outside the assets folder"), std::string::npos) << err.error();
    // A name that only passes through a folder on its way stays inside.
    EXPECT_TRUE(load(object(probe(R"("text": "sprites/../lang/english.txt")"))));
    // The fixture makes no levels folder, so the answer comes from the name alone and not from the
    // disk.
    EXPECT_TRUE(Engine::isAssetName("scenes/../levels/level1.level"));
    EXPECT_FALSE(Engine::isAssetName("scenes/../../x"));
    EXPECT_FALSE(Engine::isAssetName(""));
}

TEST_F(FileLimits, FramesAndNulNamesReadOutsideTheAssetsFolder) {
    // Animation frames were read from any absolute path; a NUL in a sprite name cut the name at
    // the NUL, so the loader opened the assets folder itself (a bad_alloc as the only reason).
    struct Case {
        std::string body;
        const char* mentions[2];
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Animator", "defaultState": "s", "states": [{"name": "s", "frames": ["sprites/ok.svg", "/etc/hostname"]}]}]})",
         {"frames[1]", "outside the assets folder"}},
        {R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "sprites/\u0000.svg"}]})",
         {"'sprites/\\x00.svg' contains a NUL byte", "/sprite"}},
        {R"({"name": "I", "rect": {}, "components": [{"type": "Image", "sprite": {"path": "a\u001b[2J.svg"}}]})",
         {"contains a control character", "/sprite"}},
        {probe(R"("text": "lang/\u0007x.txt")"), {"contains a control character", "/text"}},
        // An include was read from wherever an absolute name pointed.
        {R"({"name": "X"}], "include": ["/etc/hostname"], "objects": [{"name": "Y"})", {"/include/0", "outside the assets folder"}},
    };
    for (const auto& c : cases) {
        // The last body closes the objects array and opens a second one, which puts "include" at
        // the top level while the ending added by object() still fits.
        auto err = load(object(c.body));
        ASSERT_FALSE(err) << c.body;
        for (const char* m : c.mentions) EXPECT_NE(err.error().find(m), std::string::npos) << err.error();
    }
}

TEST_F(FileLimits, PrefabWarningsNameTheObjectButNotThePrefab) {
    // A component's warnings named its object only, so a fault in a prefab was looked for in
    // the scene that placed it.
    put("prefabs/probe.json", R"({"version": 1, "name": "P", "children": [{"name": "C", "components": [{"type": "LimitProbe"}]}]})");
    ASSERT_TRUE(load(object(R"({"prefab": "probe.json", "name": "Placed"}, {"name": "Own", "components": [{"type": "LimitProbe"}]})")));
    auto* inPrefab = GameObject::find("Placed/C")->getComponent<LimitProbe>();
    // The path uses the name given in the scene, but the file is the prefab, where the component
    // was written.
    EXPECT_EQ(inPrefab->where(), "'Placed/C' (probe.json)");
    EXPECT_EQ(GameObject::find("Own")->getComponent<LimitProbe>()->where(), "'Own' (s.json)");
    // A copy made at run time must still name the prefab file its original came from.
    EXPECT_EQ(GameObject::instantiate(inPrefab->gameObject())->getComponent<LimitProbe>()->where().find("(probe.json)") !=
                  std::string::npos,
              true);
}

TEST_F(FileLimits, EmptySpriteFileCrashesTheLoad) {
    put("sprites/empty.svg", "");
    put("sprites/empty.png", "");
    for (const char* name : {"sprites/empty.svg", "sprites/empty.png"}) {
        // An unusable picture still gives a Sprite object, not null; ok() is what tells the two
        // apart.
        auto s = Sprite::load(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->ok()) << name;
    }
    // One warning for each of the two files, counted before the scene below loads an empty sprite
    // again.
    EXPECT_EQ(log::count("is empty", log::Level::Warning), 2);
    // In a scene the missing picture is only a warning; the object still loads.
    EXPECT_TRUE(load(object(R"({"name": "I", "rect": {}, "components": [{"type": "Image", "sprite": "sprites/empty"}]})")));
}

TEST_F(FileLimits, HugeSvgSizeOverflowsTheWholeNumberConversion) {
    // The size attributes are read before rasterising; 1e30 pixels has no whole-number form.
    put("sprites/huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e30" height="1e30"></svg>)");
    auto s = Sprite::load("sprites/huge.svg");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->ok());
    EXPECT_EQ(log::count("above 16384 pixels", log::Level::Warning), 1);
}

TEST_F(FileLimits, NumberBeyondADoubleEndsTheProgram) {
    // The parser signals such a number with an exception of its own, not a syntax error.
    auto err = load(object(probe(R"("speed": 1e3067296)")));
    ASSERT_FALSE(err);
    // 1e3067296 is far above the largest double, about 1.8e308, so it fails during parsing, unlike
    // 1e39, which parses and is then refused for its field. Only the file and the parser's reason
    // are expected here, not a field.
    EXPECT_NE(err.error().find("s.json"), std::string::npos) << err.error();
    EXPECT_NE(err.error().find("number overflow"), std::string::npos) << err.error();
}

}  // namespace
