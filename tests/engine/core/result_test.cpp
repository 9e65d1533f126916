// Result: a value or the message of what went wrong, and a loud fault when code reads the side
// that is not there (a caller that forgot to look would otherwise read garbage).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/result.hpp"

namespace {

using engine::fail;
using engine::Result;

Result<std::string> name(bool good) {
    if (!good) return fail("names.txt: line 3: empty name");
    return "zombie";  // made from what makes a string
}

TEST(Result, HoldsTheValueOrTheMessageAndReadingTheOtherSideIsAFault) {
    const Result<std::string> good = name(true), bad = name(false);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, "zombie");
    EXPECT_EQ(good->size(), 6u);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "names.txt: line 3: empty name");
    EXPECT_EQ(bad.value_or("none"), "none");
    EXPECT_EQ(good.error_or(""), "");
    EXPECT_EQ(bad.error_or(""), "names.txt: line 3: empty name");
    EXPECT_THROW((void)good.error(), std::logic_error);
    try {
        (void)bad.value();
        ADD_FAILURE() << "a failed result gave a value";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3: empty name"), std::string::npos) << "the fault names the failure";
    }

    const Result<void> done, refused = fail("level.json: not a JSON object");
    EXPECT_TRUE(done);
    EXPECT_THROW((void)done.error(), std::logic_error);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "level.json: not a JSON object");

    // A value taken out moves (no copy of a loaded file's contents).
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);
}

}  // namespace
