// What the program itself prints: its help names every way to run it, and a run is quiet on
// standard error unless asked (--verbose) or something went wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The program's standard output and error (after "2>&1" in args) of one run.
std::string output(const std::string& args) {
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + SHAMBLE_PROGRAM + " " + args;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "<cannot start " + command + ">";
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(ProgramOutput, HelpListsEveryMode) {
    const std::string help = output("--help");
    for (const char* mode : {"--headless", "--edit FILE", "--prove FILE.level", "--verbose"})
        EXPECT_NE(help.find(mode), std::string::npos) << mode << " is not in the help:\n" << help;
}

TEST(ProgramOutput, RunsAreQuietOnStandardErrorUnlessVerbose) {
    const fs::path data = fs::temp_directory_path() / ("shamble-quiet-" + std::to_string(::getpid()));
    const std::string run = "--headless --run 2 --data-dir " + data.string();
    // The title loads its banner (an information line) within the first second.
    EXPECT_EQ(output(run + " 2>&1 >/dev/null"), "");
    EXPECT_NE(output(run + " --verbose 2>&1 >/dev/null").find("Banner Loaded event"), std::string::npos);

    const std::string level = std::string(SHAMBLE_SOURCE_DIR) + "/assets/levels/level1.level";
    EXPECT_EQ(output("--prove " + level + " 2>&1 >/dev/null"), "") << "a proof prints its report only";
    fs::remove_all(data);
}

}  // namespace
