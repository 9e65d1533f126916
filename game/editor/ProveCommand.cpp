// `shamble --prove FILE.level [--report OUT.json]`: a level's proof as a program of its own, so
// that the editor can run it beside itself (the engine's state is process-wide).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sched.h>
#endif
#include <iostream>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/asset_dir.hpp"
#include "game/editor/LevelProof.hpp"
#include "game/editor/ProofJob.hpp"

namespace game {

namespace {

// Runs played at once: one a processor this process may use, a few at most (the runs share
// one copy of the level and wait on each other's results now and then).
int proofWorkers() {
    constexpr int kMostWorkers = 4;
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::clamp(CPU_COUNT(&set), 1, kMostWorkers);
#endif
    return 1;
}

}  // namespace

bool wantsProveCommand(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--prove") == 0) return true;
    return false;
}

engine::ProgramMode proveMode(const std::string& program) {
    return {program + " --prove FILE.level [--report OUT.json] [--verbose]",
            "prove a level: its solution wins, idling and cheap inputs do not (the editor runs this)"};
}

int proveCommand(int argc, const char* const* argv) {
    CLI::App app{"Proves a level: its solution wins, idling does not, shifted or missing taps and cheap "
                 "inputs do not win.",
                 "shamble"};
    std::string file, reportFile;
    app.add_option("--prove", file, "the level file to prove")->required();
    app.add_option("--report", reportFile, "also write the findings as JSON to this file");
    bool verbose = false;
    app.add_flag("--verbose", verbose, "also print information lines (warnings and errors are always printed)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    engine::log::setVerbose(verbose);
    // A proof draws nothing and plays no sound; SDL must not look for a display or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Standard output carries the report alone; the game's log lines go to standard error.
    engine::log::setPlain(true);
    engine::AssetSearch assets = engine::findAssetsDir(engine::executableDir());
    if (!assets.found) {
        std::cerr << assets.message() << "\n";
        return 2;
    }

    ProofReport report;
    engine::Result<LevelProof> proof = LevelProof::fromFile(file);
    if (proof) {
        proof->setAssetsDir(*assets.found);
        ProofOptions options;
        options.generatedProbes = true;
        options.workers = proofWorkers();
        report = proof->run(options);
    } else {
        report.findings.push_back({"file", "", proof.error()});
    }
    const auto fileFinding = std::find_if(report.findings.begin(), report.findings.end(),
                                          [](const ProofFinding& f) { return f.check == "file"; });
    const bool badFile = fileFinding != report.findings.end();
    // File names need not be UTF-8; a broken sequence is shown as U+FFFD rather than failing.
    const std::string text = report.toJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::cout << text;
    if (badFile) std::cerr << fileFinding->message << "\n";
    if (!reportFile.empty()) {
        std::string writeError;
        if (!engine::writeFileAtomically(reportFile, text, writeError)) {
            std::cerr << writeError << "\n";
            return 2;
        }
    }
    if (badFile) return 2;
    return report.proven ? 0 : 1;
}

}  // namespace game
