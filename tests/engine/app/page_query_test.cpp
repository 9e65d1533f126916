/*
 * Checks how the query string of a web page turns into run options. parsePageQuery splits it at
 * "&", decodes percent escapes and accepts a limited set of names. One refused parameter leaves
 * options empty, with exit code 2 and a message that speaks of the page address.
 */
#include "engine/app/page_query.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::parsePageQuery;

namespace {

TEST(PageQuery, TakesWhatAPageMaySet) {
    // The leading "?" and the empty pieces left by "&&" are passed over. %31 is the character 1,
    // so the scene becomes "level1".
    auto cl = parsePageQuery("?scene=level%31&size=800x600&run=2.5&play-solution&timer-frames&&");
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_EQ(cl.options->scene, "level1");
    EXPECT_EQ(cl.options->width, 800);
    EXPECT_EQ(cl.options->height, 600);
    EXPECT_EQ(cl.options->runSeconds, 2.5);
    EXPECT_TRUE(cl.options->playSolution);
    EXPECT_FALSE(cl.options->headless);
    EXPECT_TRUE(cl.options->dataDir.empty());

    auto empty = parsePageQuery("");
    ASSERT_TRUE(empty.options);
    EXPECT_TRUE(empty.options->scene.empty());
}

TEST(PageQuery, LinkReachesStoreReportAndScreenshotFlags) {
    // Any query parameter used to become a flag: a link could write the player's store, move
    // it, or write files.
    struct Case {
        const char* query;
        const char* mentions;
    };
    // Messages quote the decoded text, so %3D shows as "=", while control bytes are written out as
    // \x00 and \x01. A good scene before a refused input does not save the query.
    const Case cases[] = {
        {"set-pref=Coins%3D99999", "'set-pref=Coins=99999'"},
        {"data-dir=/prefs/x", "'data-dir=/prefs/x'"},
        {"report=/prefs/r.json", "'report=/prefs/r.json'"},
        {"screenshot=1:/prefs/a.png", "'screenshot=1:/prefs/a.png'"},
        {"edit=/prefs/prefs.db", "'edit"},
        {"headless", "'headless'"},
        {"scene=level1&input=/x", "'input=/x'"},
        {"size=big", "expected WIDTHxHEIGHT"},
        {"run=soon", "'run=soon'"},
        {"play-solution=yes", "takes no value"},
        {"scene=", "names no scene"},
        {"x=%00%01", "'x=\\x00\\x01'"},
    };
    for (const auto& c : cases) {
        auto cl = parsePageQuery(c.query);
        SCOPED_TRACE(c.query);
        EXPECT_FALSE(cl.options);
        EXPECT_EQ(cl.exitCode, 2);
        EXPECT_NE(cl.message.find(c.mentions), std::string::npos) << cl.message;
        // The page has no command line to point at.
        EXPECT_EQ(cl.message.find("--"), std::string::npos) << cl.message;
        EXPECT_NE(cl.message.find("page address"), std::string::npos) << cl.message;
    }
}

}  // namespace
