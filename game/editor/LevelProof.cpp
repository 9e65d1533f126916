#include "game/editor/LevelProof.hpp"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/command_line.hpp"
#include "engine/app/cycle_watch.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/audio/GameManager.hpp"
#include "game/audio/musicScript.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/MainScript.hpp"
#include "game/level/brain.hpp"
#include "game/register.hpp"
#include "game/services/AdmobAdsManager.hpp"
#include "game/shop/CoinText.hpp"
#include "game/shop/Coins.hpp"
#include "game/state/GameData.hpp"
#include "game/ui/PanelMenu.hpp"

namespace game {

namespace {

using nlohmann::json;

constexpr double kMinute = 60.0;
constexpr double kIdleGrace = 2.0;
constexpr double kShift = 0.15;
// The stars are saved when the board is in, 2.2 s after the win; a little more is waited.
constexpr double kAfterWin = 3.5;

// What outlives an engine back to its start: the log and the run options. The game's own
// state (saved data, the sound manager, the level flags, the coin count) is the engine's and
// goes with it.
void resetProcessState() {
    engine::log::clear();
    engine::setRunOptions({});
}

// A whole game in this process on the real build list, preferences in memory, frames of
// 1/60 s. One at a time: the engine and the game's flags are process-wide.
class LevelRun {
public:
    LevelRun(bool playSolution, const std::string& assetsDir) {
        resetProcessState();
        engine::RunOptions options;
        options.headless = true;
        options.playSolution = playSolution;
        engine::setRunOptions(options);
        engine::EngineConfig config;
        // A small screen: a proof is about play, and drawing a minute of frames at full size
        // would cost most of its time (headless runs draw only captured frames anyway).
        config.screenWidth = 320;
        config.screenHeight = 180;
        config.dataDir = engine::PrefStore::kInMemory;
        config.assetsDir = assetsDir;
        engine_ = std::make_unique<engine::Engine>(config);
        engine::installModules(*engine_);
        engine::registerEngineTypes();
        registerGame(*engine_);
    }
    ~LevelRun() {
        engine_.reset();
        engine::setRunOptions({});
        resetProcessState();
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    std::optional<std::string> load(const std::string& scene, const std::string& path) {
        auto error = scene.empty() ? engine_->scenes().loadSceneFileNow(path) : engine_->scenes().loadSceneNow(scene);
        // A proof is no game: its wins show no ads.
        if (engine::GameObject* main = engine::GameObject::find("Main"))
            if (auto* level = main->getComponent<MainScript>()) level->showAds = false;
        return error;
    }
    // Input whose times count from now (just after the load, as for a stored solution).
    void play(std::vector<engine::ScriptedAction> actions) {
        for (auto& a : actions) a.time += time();
        engine::Input::playScript(std::move(actions));
    }
    void frame() { engine_->frame(1.0 / 60.0); }
    double time() const { return engine_->clock().unscaledTime; }

    std::vector<Coins*> coins() const {
        std::vector<Coins*> out;
        if (engine::GameObject* holder = engine::GameObject::find("Coins"))
            for (const auto& c : holder->children())
                if (auto* coin = c->getComponent<Coins>()) out.push_back(coin);
        return out;
    }

    // How often the game asked for an interstitial ad during the run.
    static int interstitials() {
        int n = 0;
        for (const auto& line : engine::log::lines()) n += line.text == GameManager::kInterstitialLog;
        return n;
    }
    static std::string errors() {
        std::string out;
        for (const auto& line : engine::log::lines())
            if (line.level == engine::log::Level::Error) out += line.text + "\n";
        return out;
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

RunOutcome outcomeNow() {
    return MainScript::flags().isWin ? RunOutcome::Won : MainScript::flags().isFail ? RunOutcome::Lost : RunOutcome::Undecided;
}

bool retryOffered() {
    engine::GameObject* notice = engine::GameObject::find("UICanvas/stuckNotice");
    return notice && notice->activeInHierarchy();
}

// Plays on until the level is won or lost or the minute is up. With `earlyEnd`, it stops as soon
// as the level provably cannot change any more; with `atRetryOffer`, also once every scripted
// action has played and the level shows its retry offer: nothing has changed for a long stretch
// then, the zombies only repeat their pacing, so the rest of the minute would end the same way.
void playOut(LevelRun& run, bool earlyEnd, bool atRetryOffer) {
    engine::CycleWatch watch;
    while (run.time() < kMinute && !MainScript::flags().isWin && !MainScript::flags().isFail) {
        run.frame();
        if (earlyEnd && watch.observe()) break;
        if (atRetryOffer && engine::Input::scriptFinished() && retryOffered()) break;
    }
}

std::string quoted(const std::string& line) { return "\"" + line + "\""; }

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", t);
    return buf;
}

// The zombies of a level by where they started: the cell a maker painted them in.
struct Walkers {
    std::vector<std::pair<engine::GameObject*, std::pair<int, int>>> cells;

    void note(const LevelFile& level) {
        engine::GameObject* root = engine::GameObject::find("Level");
        if (!root) return;
        for (const auto& child : root->children()) {
            if (!child->getComponent<CharactorAction>()) continue;
            const glm::vec3 p = child->transform().localPosition();
            const float pitch = LevelFile::kPitch;
            const int col = static_cast<int>(std::lround(p.x / pitch + 0.5f * static_cast<float>(level.width - 1)));
            const int row = static_cast<int>(std::lround(0.5f * static_cast<float>(level.grid.size() - 1) - (p.y + 0.5f * pitch) / pitch));
            cells.push_back({child.get(), {col, row}});
        }
    }
    // What fell out, in words: "the zombie from column 1, row 3", "the brain".
    std::string fallen() const {
        for (const auto& [g, cell] : cells)
            if (auto* walker = g->getComponent<CharactorAction>(); walker && walker->isDead)
                return "the zombie from column " + std::to_string(cell.first) + ", row " + std::to_string(cell.second);
        if (engine::GameObject* b = engine::GameObject::find("brain"))
            if (auto* goal = b->getComponent<brain>(); goal && goal->isDead) return "the brain";
        return "a zombie";
    }
};

// The taps of a scripted run that found nothing to tap, by their line of the script (from 1):
// the script player logs each one it skips ("<source> line N: no object 'X' to tap; skipped").
std::vector<int> missedTapLines() {
    std::vector<int> out;
    for (const auto& line : engine::log::lines()) {
        if (line.level != engine::log::Level::Error) continue;
        const size_t at = line.text.find(": no object '");
        size_t digits = at;
        while (digits != std::string::npos && digits > 0 && std::isdigit(static_cast<unsigned char>(line.text[digits - 1])))
            --digits;
        if (at != std::string::npos && digits < at && line.text.compare(digits >= 5 ? digits - 5 : 0, 5, "line ") == 0)
            out.push_back(std::atoi(line.text.c_str() + digits));
    }
    return out;
}

}  // namespace

bool LevelProof::tapsOnlyWhatSolutionTaps(const LevelFile::Probe& probe) const {
    for (const auto& a : probe.actions) {
        if (a.kind != engine::ScriptedAction::TapObject) return false;
        bool inSolution = std::any_of(level_.solution.begin(), level_.solution.end(), [&](const auto& s) {
            return s.kind == engine::ScriptedAction::TapObject && s.object == a.object;
        });
        if (!inSolution) return false;
    }
    return true;
}

const char* outcomeText(RunOutcome o) {
    return o == RunOutcome::Won ? "won" : o == RunOutcome::Lost ? "lost by a fall" : "undecided";
}

json ProofReport::toJson() const {
    json f = json::array();
    for (const auto& x : findings) f.push_back({{"check", x.check}, {"line", x.line}, {"message", x.message}});
    return {{"proven", proven},   {"solutionWon", solutionWon}, {"score", score},
            {"stars", stars},     {"coinsTaken", coinsTaken},   {"findings", std::move(f)}};
}

std::optional<ProofReport> ProofReport::fromJson(const json& j, std::string& error) {
    auto bad = [&](const std::string& where, const std::string& what) {
        error = "proof report: " + where + ": " + what;
        return std::nullopt;
    };
    if (!j.is_object()) return bad("", "expected an object");
    ProofReport r;
    for (const char* key : {"proven", "solutionWon"})
        if (!j.contains(key) || !j[key].is_boolean()) return bad(std::string("/") + key, "expected true or false");
    for (const char* key : {"score", "stars", "coinsTaken"})
        if (!j.contains(key) || !j[key].is_number_integer()) return bad(std::string("/") + key, "expected a whole number");
    if (!j.contains("findings") || !j["findings"].is_array()) return bad("/findings", "expected an array");
    r.proven = j["proven"].get<bool>();
    r.solutionWon = j["solutionWon"].get<bool>();
    r.score = j["score"].get<int>();
    r.stars = j["stars"].get<int>();
    r.coinsTaken = j["coinsTaken"].get<int>();
    for (size_t i = 0; i < j["findings"].size(); ++i) {
        const json& f = j["findings"][i];
        const std::string at = "/findings/" + std::to_string(i);
        if (!f.is_object()) return bad(at, "expected an object");
        for (const char* key : {"check", "line", "message"})
            if (!f.contains(key) || !f[key].is_string()) return bad(at + "/" + key, "expected a string");
        r.findings.push_back({f["check"].get<std::string>(), f["line"].get<std::string>(), f["message"].get<std::string>()});
    }
    return r;
}

LevelProof::LevelProof(LevelFile level, std::string path, std::string scene)
    : level_(std::move(level)), path_(std::move(path)), scene_(std::move(scene)) {}

std::optional<LevelProof> LevelProof::fromFile(const std::string& path, std::string& error) {
    auto lf = LevelFile::load(path, error);
    if (!lf) return std::nullopt;
    return LevelProof(std::move(*lf), path);
}

LevelProof::SolutionRun LevelProof::playSolution() const {
    SolutionRun out;
    LevelRun run(true, assetsDir_);
    if (auto error = run.load(scene_, path_)) {
        out.loadError = *error;
        return out;
    }
    double wonAt = -1.0, fellAt = -1.0;
    const double start = run.time();
    Walkers walkers;
    walkers.note(level_);
    std::string fallen;
    while (run.time() < kMinute && (wonAt < 0.0 || run.time() < wonAt + kAfterWin)) {
        run.frame();
        if (fellAt < 0.0 && MainScript::flags().isFail) {
            fellAt = run.time() - start;
            fallen = walkers.fallen();
        }
        if (wonAt < 0.0 && MainScript::flags().isWin) {
            wonAt = run.time();
            GameData* data = GameData::getInstance();
            out.score = data->cLevelScore;
            out.stars = PanelMenu::starsFor(data->cLevelScore, data->getBestScore());
        }
    }
    out.outcome = wonAt >= 0.0 ? RunOutcome::Won : outcomeNow();
    out.lost = MainScript::flags().isFail;
    for (auto* coin : run.coins()) out.coinsTaken += coin->taken;
    out.hasCoins = !run.coins().empty();
    out.prefs = engine::Prefs::all();
    out.errors = LevelRun::errors();
    out.interstitials = LevelRun::interstitials();
    if (out.outcome != RunOutcome::Won) {
        // Why, in the maker's terms: the first tap that found nothing, then how the run ended.
        std::vector<std::string> why;
        for (int n : missedTapLines())
            if (n >= 1 && static_cast<size_t>(n) <= level_.solution.size()) {
                const size_t i = static_cast<size_t>(n - 1);
                why.push_back("its tap " + quoted(level_.solutionLines[i]) + " found nothing at " +
                              seconds(level_.solution[i].time));
                break;
            }
        if (fellAt >= 0.0) why.push_back(fallen + " fell out of the level at " + seconds(fellAt));
        else why.push_back("no zombie reached the brain in " + std::to_string(static_cast<int>(kMinute)) + " s");
        out.why = why.size() == 1 ? why[0] : why[0] + ", and " + why[1];
    }
    return out;
}

LevelProof::IdleRun LevelProof::playIdle() const {
    IdleRun out;
    LevelRun run(false, assetsDir_);
    if (auto error = run.load(scene_, path_)) {
        out.loadError = *error;
        return out;
    }
    while (run.time() < kIdleGrace) run.frame();
    out.lostEarly = MainScript::flags().isFail;
    if (!level_.idleWins) playOut(run, earlyEnd_, false);
    out.outcome = outcomeNow();
    out.endedAt = run.time();
    return out;
}

RunOutcome LevelProof::play(std::vector<engine::ScriptedAction> actions, std::string* loadError) const {
    LevelRun run(false, assetsDir_);
    if (auto error = run.load(scene_, path_)) {
        if (loadError) *loadError = *error;
        return RunOutcome::Undecided;
    }
    run.play(std::move(actions));
    playOut(run, earlyEnd_, earlyEnd_);
    return outcomeNow();
}

RunOutcome LevelProof::playNoting(std::vector<engine::ScriptedAction> actions, std::vector<ProofFinding>& findings) const {
    std::string loadError;
    RunOutcome o = play(std::move(actions), &loadError);
    // A level that does not load fails every run the same way: said once.
    if (!loadError.empty() && (findings.empty() || findings.back().check != "file"))
        findings.push_back({"file", "", loadError});
    return o;
}

std::vector<ProofFinding> LevelProof::checkSolution(SolutionRun* out) const {
    std::vector<ProofFinding> findings;
    if (level_.solution.empty()) {
        findings.push_back({"solution", "", "the level has no solution: record one by winning a test play"});
        return findings;
    }
    SolutionRun run = playSolution();
    if (!run.loadError.empty()) findings.push_back({"file", "", run.loadError});
    else if (run.outcome != RunOutcome::Won)
        findings.push_back({"solution", "", "the solution does not win: " + run.why});
    else if (run.stars < 3)
        findings.push_back({"solution", "", "the solution wins with " + std::to_string(run.stars) + " of 3 stars (score " +
                                                std::to_string(run.score) + ")"});
    if (out) *out = std::move(run);
    return findings;
}

std::vector<ProofFinding> LevelProof::checkIdle() const {
    std::vector<ProofFinding> findings;
    IdleRun run = playIdle();
    if (!run.loadError.empty()) findings.push_back({"file", "", run.loadError});
    else if (run.lostEarly) findings.push_back({"idle", "", "left alone, the level is lost within 2 s of its start"});
    else if (!level_.idleWins && run.outcome == RunOutcome::Won)
        findings.push_back({"idle", "", "left alone, the level is won without the player"});
    return findings;
}

std::vector<ProofFinding> LevelProof::checkShifted() const {
    std::vector<ProofFinding> findings;
    for (size_t i = 0; i < level_.solution.size(); ++i) {
        for (double shift : {-kShift, kShift}) {
            std::vector<engine::ScriptedAction> actions = level_.solution;
            for (size_t j = i; j < actions.size(); ++j) actions[j].time = std::max(0.0, actions[j].time + shift);
            // Script times never decrease: an early action may come before the one it followed.
            std::stable_sort(actions.begin(), actions.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
            RunOutcome o = playNoting(std::move(actions), findings);
            if (o == RunOutcome::Won || (!findings.empty() && findings.back().check == "file")) continue;
            findings.push_back({"shifted", level_.solutionLines[i],
                                quoted(level_.solutionLines[i]) + " and what follows " +
                                    (shift < 0 ? "0.15 s early: " : "0.15 s late: ") + outcomeText(o)});
        }
    }
    return findings;
}

std::vector<ProofFinding> LevelProof::checkRemoved() const {
    std::vector<ProofFinding> findings;
    // Without its only action a level is left idle, which the idle check covers.
    if (level_.solution.size() < 2) return findings;
    for (size_t i = 0; i < level_.solution.size(); ++i) {
        std::vector<engine::ScriptedAction> actions = level_.solution;
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
        if (playNoting(std::move(actions), findings) == RunOutcome::Won)
            findings.push_back({"removed", level_.solutionLines[i],
                                "the level is won without " + quoted(level_.solutionLines[i]) + ": that action is not needed"});
    }
    return findings;
}

std::vector<ProofFinding> LevelProof::checkMustNotWin(const ProofOptions& options) const {
    std::vector<ProofFinding> findings;
    std::vector<LevelFile::Probe> probes = level_.mustNotWin;
    if (options.generatedProbes && probes.empty()) {
        // The cheap wins a level should resist when its author chose no inputs of their own
        // (one that lists some has decided which cheap inputs matter).
        for (const char* kind : {"tapEverything", "tapFirst"}) {
            auto p = level_.namedProbe(kind);
            // Tapping only what the solution taps is the solution's own start, not a cheap win.
            if (p && !tapsOnlyWhatSolutionTaps(*p)) probes.push_back(std::move(*p));
        }
    }
    for (const auto& probe : probes) {
        if (playNoting(probe.actions, findings) != RunOutcome::Won) continue;
        // The line that wins is not known; the probe's first line says where it starts.
        findings.push_back({"mustNotWin", probe.lines.empty() ? "" : probe.lines.front(),
                            "a cheap win: the level is won by " + quoted(probe.why)});
    }
    return findings;
}

ProofReport LevelProof::run(const ProofOptions& options) const {
    ProofReport report;
    SolutionRun solution;
    auto add = [&](std::vector<ProofFinding> f) { report.findings.insert(report.findings.end(), f.begin(), f.end()); };
    add(checkSolution(&solution));
    report.solutionWon = solution.outcome == RunOutcome::Won;
    report.score = solution.score;
    report.stars = solution.stars;
    report.coinsTaken = solution.coinsTaken;
    add(checkIdle());
    if (options.variants) {
        add(checkShifted());
        add(checkRemoved());
        add(checkMustNotWin(options));
    }
    // A level that does not build fails every run alike: that one cause leads, said once.
    std::vector<ProofFinding> ordered;
    for (const auto& f : report.findings)
        if (f.check == "file" && std::none_of(ordered.begin(), ordered.end(), [&](const auto& o) { return o.message == f.message; }))
            ordered.push_back(f);
    for (const auto& f : report.findings)
        if (f.check != "file") ordered.push_back(f);
    report.findings = std::move(ordered);
    report.proven = report.findings.empty();
    return report;
}

}  // namespace game
