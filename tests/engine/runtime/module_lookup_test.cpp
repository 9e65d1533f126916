// Modules are found through the running engine: by type or by an interface they implement,
// added late, and not while (or after) they are torn down.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/engine.hpp"
#include "engine/runtime/module.hpp"

namespace {

struct Greeter {
    virtual int greet() const = 0;

protected:
    ~Greeter() = default;
};

struct First : engine::Module, Greeter {
    const char* moduleName() const override { return "first"; }
    int greet() const override { return 1; }
};

// Looks itself and First up while it is destroyed (modules go in reverse order).
struct Second : engine::Module {
    const char* moduleName() const override { return "second"; }
    ~Second() override {
        selfSeen = engine::Engine::running<Second>() != nullptr;
        firstSeen = engine::Engine::running<First>() != nullptr;
    }
    static inline bool selfSeen = true, firstSeen = false;
};

TEST(ModuleLookup, FoundByTypeOrInterfaceAndForgottenAsTheEngineGoes) {
    EXPECT_EQ(engine::Engine::running<First>(), nullptr);  // no engine
    {
        engine::Engine e(engine::EngineConfig{});
        EXPECT_EQ(engine::Engine::running<Greeter>(), nullptr);  // asked before it is added
        First* first = e.addModule(std::make_unique<First>());
        ASSERT_EQ(engine::Engine::running<Greeter>(), first);
        EXPECT_EQ(engine::Engine::running<Greeter>()->greet(), 1);
        EXPECT_EQ(engine::Engine::running<Second>(), nullptr);
        Second* second = e.addModule(std::make_unique<Second>());
        EXPECT_EQ(engine::Engine::running<Second>(), second);
        EXPECT_EQ(engine::Engine::running<First>(), first);
    }
    EXPECT_FALSE(Second::selfSeen);
    EXPECT_TRUE(Second::firstSeen);
    EXPECT_EQ(engine::Engine::running<First>(), nullptr);
}

}  // namespace
