// Paths of entries in scene files, as error messages name them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/json_pointer.hpp"

namespace {

TEST(JsonPointer, JoinEscapesKeysAsThePointerSyntaxDoes) {
    struct Case {
        const char* ptr;
        const char* key;
        const char* want;
    };
    for (Case c : {Case{"", "objects", "/objects"}, Case{"/objects/0", "UICanvas/menu", "/objects/0/UICanvas~1menu"},
                   Case{"/a~1b", "~x~", "/a~1b/~0x~0"}, Case{"/a", "", "/a/"}}) {
        const std::string got = engine::pointerJoin(c.ptr, c.key);
        EXPECT_EQ(got, c.want);
        // The same path as the JSON library's own pointers give.
        EXPECT_EQ(got, (nlohmann::json::json_pointer(c.ptr) / c.key).to_string());
    }
}

}  // namespace
