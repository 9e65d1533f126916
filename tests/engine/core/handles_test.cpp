// Handles that fail loudly, and the loose name matching every subsystem shares.
#include <string>
#include <type_traits>

#include "core_fixture.hpp"
#include "engine/core/text_case.hpp"

using namespace engine;

namespace {

// A component with one plain member, so that a handle has something to read.
class Crate : public Component {
public:
    static void describe(TypeBuilder<Crate>&) {}
    int weight = 3;
};

class Handles : public enginetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        TypeRegistry::instance().add<Crate>("Crate");
    }
};

}  // namespace

// This checks implicit conversion and the next line explicit construction; together they hold the
// constructor to being explicit.
static_assert(!std::is_convertible_v<GameObject*, Ref<GameObject>>, "a raw pointer becomes a handle only when asked");
static_assert(std::is_constructible_v<Ref<GameObject>, GameObject*>);

// destroy() only marks the object; it is removed during frame(). From then on g dangles, so only
// the handles are read. The component's handle empties along with its owner's.
TEST_F(Handles, DestroyedObjectReadsAsNoneThroughGet) {
    GameObject* g = GameObject::create("crate");
    Ref<GameObject> r(g);
    Ref<Crate> c(g->addComponent<Crate>());
    GameObject::destroy(g);
    frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
    EXPECT_EQ(c.get(), nullptr);
}

#if SHAMBLE_CHECKED_REFS
TEST_F(Handles, DereferencingADeadHandleStopsWithTheObjectsName) {
    // This style runs the test again in a fresh process for each death check, so the setup above
    // each one is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* g = GameObject::create("crate");
    Ref<GameObject> object(g);
    Ref<Crate> crate(g->addComponent<Crate>());
    GameObject::destroy(g);
    frame();
    EXPECT_DEATH((void)object->name(), "destroyed object \"crate\"");
    // A component handle reports its type and its owner's name, an object handle just the name.
    EXPECT_DEATH((void)crate->weight, "destroyed Crate on \"crate\"");
    EXPECT_DEATH((void)(*crate).weight, "destroyed Crate on \"crate\"");
    // A handle that was never set has its own message, distinct from one whose object died.
    Ref<Crate> empty;
    EXPECT_DEATH((void)empty->weight, "an empty Ref");
}
#endif

TEST(TextCase, MatchesAsciiLettersOnly) {
    struct Case {
        std::string a, b;
        bool same;
    };
    // "[" (0x5B) and "{" (0x7B) differ by 0x20, just as "A" and "a" do, so folding by that bit
    // without a letter check would wrongly match them.
    const Case cases[] = {
        {"MainMenu", "mainmenu", true}, {"easeInOutQuad", "EASEINOUTQUAD", true}, {"", "", true},
        {"level1", "level10", false},   {"Ä", "ä", false},  // bytes outside ASCII compare as they are
        {"a_b", "A_B", true},           {"[", "{", false},  // only letters fold
    };
    for (const auto& c : cases) EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(toLowerAscii("Foo.PNG"), "foo.png");
    // The two bytes before Z are one UTF-8 letter, Ä. They pass through unchanged and only the Z
    // folds.
    EXPECT_EQ(toLowerAscii("\xC3\x84Z"), "\xC3\x84z");
}
