#include "engine/app/runner.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/app/engine.hpp"
#include "engine/app/page_query.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/asset_dir.hpp"
#include "engine/platform/browser.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/run_report.hpp"
#include "engine/services/picture_share.hpp"

namespace engine {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// Screenshot and run-length times are compared with this slack: frame times are sums of 1/60.
constexpr double kTimeSlack = 1e-9;

class Runner {
public:
    Runner(const RunOptions& o, RegisterGameFn registerGame) : o_(o), registerGame_(registerGame) {}

    // The exit code; in the browser the run goes on after this returns (see runsInBrowser).
    int run() {
        std::vector<ScriptedAction> actions;
        if (!o_.inputFile.empty()) {
            const std::optional<std::string> read = readFile(o_.inputFile);
            if (!read) {
                std::cerr << "cannot read input file " << o_.inputFile << "\n";
                return 2;
            }
            const std::string& text = *read;
            if (size_t bad = text::firstBadUtf8(text); bad != std::string::npos) {
                text::TextPlace at = text::placeOf(text, bad);
                std::cerr << o_.inputFile << ": line " << at.line << ", byte " << at.column << ": not UTF-8 text\n";
                return 2;
            }
            Result<std::vector<ScriptedAction>> parsed = parseInputScript(text);
            if (!parsed) {
                std::cerr << o_.inputFile << ": " << parsed.error() << "\n";
                return 2;
            }
            actions = std::move(parsed).value();
            for (ScriptedAction& a : actions) a.source = o_.inputFile;
            // Headless runs read no controllers, so that a run gives the same result whatever
            // is plugged in; a scripted pad would be silently lost there.
            if (o_.headless)
                for (const ScriptedAction& a : actions)
                    if (a.kind == ScriptedAction::Pad) {
                        std::cerr << o_.inputFile << ": line " << a.line
                                  << ": pad actions need a window (headless runs read no controllers)\n";
                        return 2;
                    }
        }
        if (o_.headless) {
            // SDL must not probe for a display or a sound card; an audio driver chosen by the
            // caller (the disk writer) is kept.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
        log::clear();
        log::setVerbose(o_.verbose);

        EngineConfig config;
        if (browser::inBrowser()) {
            config.assetsDir = browser::assetsDir();  // preloaded into the page's file system
        } else {
            AssetSearch assets = findAssetsDir(executableDir());
            if (!assets.found) {
                std::cerr << assets.message() << "\n";
                return 1;
            }
            config.assetsDir = *assets.found;
        }
        config.headless = o_.headless;
        config.dataDir = o_.dataDir.empty() ? browser::dataDir() : o_.dataDir;
        config.screenWidth = o_.width;
        config.screenHeight = o_.height;
        engine_ = std::make_unique<Engine>(config);
        Engine& engine = *engine_;
        setRunOptions(o_);
        installModules(engine);
        if (o_.headless) Application::setPixelsPerPoint(o_.pixelsPerPoint);
        registerEngineTypes();
        if (registerGame_) registerGame_(engine);

        if (PrefStore* store = engine.module<PrefStore>()) {
            for (const auto& p : o_.prefs) {
                if (p.real)
                    store->setReal(p.key, p.realValue);
                else
                    store->setInt(p.key, p.intValue);
            }
        }

        std::string start = o_.scene;
        if (start.empty()) {
            if (engine.scenes().buildList().empty()) {
                std::cerr << "no start scene: the build list is empty and no --scene was given\n";
                return 1;
            }
            start = engine.scenes().buildList().front().name;
        }
        if (auto loaded = engine.scenes().loadSceneNow(start); !loaded) {
            std::cerr << "cannot load scene " << start << ": " << loaded.error() << "\n";
            return 1;
        }
        // Added to, not in place of, what the start scene queued (a level's solution).
        if (!actions.empty()) Input::addScript(std::move(actions));

        shotTaken_.assign(o_.screenshots.size(), false);
        if (browser::inBrowser() && !o_.headless) {
            // The page calls the frames from here on; the runner and its engine stay alive.
            inBrowser_ = true;
            startClock();
            browser::runFrames([this] { return windowedFrame(); }, [this] { finish(); });
            return 0;
        }
        try {
            if (o_.headless)
                runHeadless(engine);
            else
                runWindowed();
        } catch (const std::exception& e) {
            // The run stops, and the report still says what happened up to here.
            internalError_ = std::string("stopped on an internal error: ") + text::validUtf8(e.what());
            log::error(internalError_);
        }
        return finish();
    }

    bool runsInBrowser() const { return inBrowser_; }

private:
    int finish() {
        Engine& engine = *engine_;
        for (size_t i = 0; i < o_.screenshots.size(); ++i)
            if (!shotTaken_[i])
                log::warning("screenshot " + o_.screenshots[i].file + " not taken: the run ended before " +
                             std::to_string(o_.screenshots[i].time) + " s");
        int status = writeReport(engine);
        if (!internalError_.empty()) {
            std::cerr << "shamble " << internalError_ << "\n";
            status = 1;
        }
        // Whatever the run was asked to write and could not, or a scene it could not load,
        // makes the run a failure: a script or a test must not mistake it for success.
        if (shotsFailed_ > 0) {
            std::cerr << shotsFailed_ << " screenshot(s) could not be saved\n";
            status = 1;
        }
        if (PrefStore* store = engine.module<PrefStore>(); store && !store->problem().empty()) {
            std::cerr << "preference store " << store->filePath() << " " << store->problem()
                      << ": this run's changes are not all saved\n";
            status = 1;
        }
        // A picture the player shared that could not be saved fails a headless run.
        if (o_.headless && PictureShare::failures() > 0) {
            std::cerr << PictureShare::failures() << " shared picture(s) could not be saved\n";
            status = 1;
        }
        // An input line that could not be played (an object that is not there) means the run
        // did not do what its input says.
        if (auto* input = engine.module<InputModule>(); o_.headless && input && input->failedScriptActions() > 0) {
            std::cerr << input->failedScriptActions() << " input line(s) could not be played (see the log)\n";
            status = 1;
        }
        if (int n = engine.scenes().failedLoads(); n > 0) {
            std::cerr << n << " scene load(s) failed\n";
            status = 1;
        }
        return status;
    }

    void runHeadless(Engine& engine) {
        // Only frames a screenshot will read are drawn; the run itself does not depend on it.
        if (Renderer* r = Renderer::get()) {
            r->setDrawOnDemand(!o_.drawEveryFrame);
            r->setFrameWanted([this, &engine] { return shotDue(engine.clock().unscaledTime); });
        }
        long long frames = -1;
        if (o_.runSeconds) frames = static_cast<long long>(std::ceil(*o_.runSeconds / kHeadlessFrame - 1e-6));
        for (long long i = 0; frames < 0 || i < frames; ++i) {
            if (engine.quitRequested()) break;
            engine.frame(kHeadlessFrame);
            takeScreenshots(engine);
        }
    }

    // Frames a second in a window: the display's refresh rate, 60 when it is not known.
    static int refreshRate() {
        Renderer* r = Renderer::get();
        SDL_Window* w = r ? r->window() : nullptr;
        SDL_DisplayMode mode{};
        if (w && SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
        return 60;
    }

    void startClock() {
        tick_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = SDL_GetPerformanceCounter();
        elapsed_ = 0.0;
    }

    // One frame of a run with a window, in real time: the desktop loop below and the browser's
    // frame callback both call it. False once the run is over.
    bool windowedFrame() {
        Engine& engine = *engine_;
        if (engine.quitRequested()) return false;
        if (o_.runSeconds && elapsed_ >= *o_.runSeconds - kTimeSlack) return false;
        if (Application::isPaused()) {
            // No frames while unfocused or minimised; the paused time is not game time. The
            // browser paces its callbacks itself, so it only looks at the events.
            if (auto* input = engine.module<InputModule>()) input->waitForEvents(inBrowser_ ? 0 : 100);
            last_ = SDL_GetPerformanceCounter();
            return true;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) * tick_;
        last_ = now;
        elapsed_ += dt;
        engine.frame(dt);
        takeScreenshots(engine);
        return true;
    }

    void runWindowed() {
        startClock();
        // Frames are paced to the refresh rate even when vsync is not honoured (a virtual
        // display, a driver setting): the rest of each frame is slept, not spun. The browser
        // paces its own callbacks and never comes here.
        const double period = 1.0 / refreshRate();
        double nextFrame = static_cast<double>(SDL_GetPerformanceCounter()) * tick_;
        for (;;) {
            if (!windowedFrame()) break;
            const double done = static_cast<double>(SDL_GetPerformanceCounter()) * tick_;
            nextFrame += period;
            if (nextFrame < done - period) nextFrame = done;  // fell behind: start afresh
            if (nextFrame > done) SDL_Delay(static_cast<Uint32>((nextFrame - done) * 1000.0));
        }
    }

    bool shotDue(double t, size_t i) const { return !shotTaken_[i] && t >= o_.screenshots[i].time - kTimeSlack; }
    bool shotDue(double t) const {
        for (size_t i = 0; i < o_.screenshots.size(); ++i)
            if (shotDue(t, i)) return true;
        return false;
    }

    void takeScreenshots(Engine& engine) {
        double t = engine.clock().unscaledTime;
        for (size_t i = 0; i < o_.screenshots.size(); ++i) {
            if (!shotDue(t, i)) continue;
            shotTaken_[i] = true;
            Renderer* r = Renderer::get();
            if (!r) {
                log::error("screenshot " + o_.screenshots[i].file + ": no renderer");
                ++shotsFailed_;
            } else if (!r->saveScreenshot(o_.screenshots[i].file)) {
                log::error("screenshot " + o_.screenshots[i].file + " could not be saved");
                ++shotsFailed_;
            }
        }
    }

    int writeReport(Engine& engine) {
        if (o_.reportFile.empty()) return 0;
        // Keys and names from files or the store need not be UTF-8: they are written with
        // U+FFFD in place of bad bytes rather than failing the report.
        std::string text =
            buildRunReport(engine, o_.reportScene).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::ofstream out(o_.reportFile, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "cannot write report " << o_.reportFile << "\n";
            return 1;
        }
        return 0;
    }

    // A copy: in the browser the runner outlives the call that made it (and the options it
    // was given), as the page goes on calling its frames.
    const RunOptions o_;
    RegisterGameFn registerGame_;
    std::unique_ptr<Engine> engine_;
    std::vector<bool> shotTaken_;
    int shotsFailed_ = 0;
    bool inBrowser_ = false;
    std::string internalError_;
    double tick_ = 0.0;
    Uint64 last_ = 0;
    double elapsed_ = 0.0;
};

nlohmann::json vecJson(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json componentJson(const Component& c, SaveContext& ctx) {
    nlohmann::json fields = nlohmann::json::object();
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = c.type(); t; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        for (const FieldInfo& f : t->fields) {
            try {
                fields[f.name] = f.save ? f.save(c, ctx) : nlohmann::json();
            } catch (const std::exception& e) {
                fields[f.name] = std::string("<unreadable: ") + e.what() + ">";
            }
        }
    }
    return {{"type", c.type() ? c.type()->name : std::string("?")}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

void addTree(nlohmann::json& out, Scene* scene, SaveContext& ctx) {
    if (!scene) return;
    for (GameObject* root : scene->rootObjects()) {
        root->visit([&](GameObject& g) {
            nlohmann::json comps = nlohmann::json::array();
            comps.push_back(componentJson(g.transform(), ctx));
            for (const auto& c : g.components()) comps.push_back(componentJson(*c, ctx));
            out.push_back({{"scene", scene->name()},
                           {"path", g.path()},
                           {"active", g.activeSelf()},
                           {"position", vecJson(g.transform().position())},
                           {"components", std::move(comps)}});
            return true;
        });
    }
}

}  // namespace

nlohmann::json buildRunReport(Engine& engine, bool includeTree) {
    nlohmann::json r = report::sections();
    const Clock& clock = engine.clock();
    r["scene"] = engine.scenes().activeSceneName();
    r["time"] = clock.time;
    r["timeScale"] = clock.timeScale;
    r["frames"] = clock.frameCount;
    r["scenesLoaded"] = engine.scenes().loadedHistory();
    PrefStore* store = engine.module<PrefStore>();
    r["prefs"] = store ? store->all() : nlohmann::json::object();
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& l : log::lines())
        lines.push_back({{"level", log::levelName(l.level)}, {"frame", l.frame}, {"text", l.text}});
    r["log"] = std::move(lines);
    if (includeTree) {
        SaveContext ctx;
        ctx.saveRef = [](const GameObject* g) { return g ? nlohmann::json(g->path()) : nlohmann::json(); };
        nlohmann::json tree = nlohmann::json::array();
        addTree(tree, engine.scenes().activeScene(), ctx);
        addTree(tree, engine.scenes().persistentScene(), ctx);
        r["tree"] = std::move(tree);
    }
    return r;
}

int runWithOptions(const RunOptions& options, RegisterGameFn registerGame) {
    try {
        auto runner = std::make_unique<Runner>(options, registerGame);
        int code = runner->run();
        // The page goes on calling frames after this returns; it owns the runner until closed.
        if (runner->runsInBrowser())
            runner.release();
        else if (code != 0 && browser::inBrowser())
            browser::showStartFailure(code);
        return code;
    } catch (const std::exception& e) {
        std::cerr << "shamble stopped on an internal error: " << e.what() << "\n";
        return 1;
    }
}

int runApp(int argc, char** argv, RegisterGameFn registerGame, const std::vector<ProgramMode>& extraModes) {
    // A page has no command line: its address's query, which any link can set, is read instead.
    CommandLine cl =
        browser::inBrowser() ? parsePageQuery(browser::pageQuery()) : parseCommandLine(argc, argv, extraModes);
    if (!cl.options) {
        (cl.exitCode == 0 ? std::cout : std::cerr) << cl.message << "\n";
        if (cl.exitCode != 0) browser::showStartFailure(cl.exitCode);
        return cl.exitCode;
    }
    return runWithOptions(*cl.options, registerGame);
}

}  // namespace engine
