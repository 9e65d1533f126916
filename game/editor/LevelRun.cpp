#include "game/editor/LevelRun.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/app/command_line.hpp"
#include "engine/app/cycle_watch.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "game/audio/GameManager.hpp"
#include "game/editor/ProofMemo.hpp"
#include "game/level/Boulder.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/MainScript.hpp"
#include "game/level/brain.hpp"
#include "game/register.hpp"
#include "game/shop/Coins.hpp"

namespace game {

const char* outcomeText(RunOutcome o) {
    return o == RunOutcome::Won ? "won" : o == RunOutcome::Lost ? "lost by a fall" : "undecided";
}

LevelRun::LevelRun(bool playSolution, const std::string& assetsDir) {
    engine::log::clear();
    engine::EngineConfig config;
    // A small screen: a proof is about play, and drawing a minute of frames at full size
    // would cost most of its time (headless runs draw only captured frames anyway).
    config.screenWidth = 320;
    config.screenHeight = 180;
    config.dataDir = engine::EngineConfig::kInMemory;
    config.assetsDir = assetsDir;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::RunOptions options;
    options.headless = true;
    options.playSolution = playSolution;
    engine::setRunOptions(options);
    engine::installModules(*engine_);
    engine::registerEngineTypes();
    registerGame(*engine_);
}

LevelRun::~LevelRun() {
    engine_.reset();
    engine::log::clear();
}

engine::Result<void> LevelRun::load(const std::string& scene, const std::string& path) {
    engine::Result<void> loaded = scene.empty() ? engine_->scenes().loadSceneFileNow(path) : engine_->scenes().loadSceneNow(scene);
    // A proof is no game: its wins show no ads.
    if (engine::GameObject* main = engine::GameObject::find("Main"))
        if (auto* level = main->getComponent<MainScript>()) level->showAds = false;
    return loaded;
}

int LevelRun::interstitials() {
    int n = 0;
    for (const auto& line : engine::log::lines()) n += line.text == GameManager::kInterstitialLog;
    return n;
}

void LevelRun::frame() { engine_->frame(kFrame); }
double LevelRun::time() const { return engine_->clock().unscaledTime; }
unsigned long long LevelRun::frameCount() const { return engine_->clock().frameCount; }

RunOutcome LevelRun::outcome() const {
    return MainScript::flags().isWin ? RunOutcome::Won : MainScript::flags().isFail ? RunOutcome::Lost : RunOutcome::Undecided;
}

bool LevelRun::retryOffered() const {
    engine::GameObject* notice = engine::GameObject::find("UICanvas/stuckNotice");
    return notice && notice->activeInHierarchy();
}

std::vector<Coins*> LevelRun::coins() const {
    std::vector<Coins*> out;
    if (engine::GameObject* holder = engine::GameObject::find("Coins"))
        for (const auto& c : holder->children())
            if (auto* coin = c->getComponent<Coins>()) out.push_back(coin);
    return out;
}

std::string LevelRun::errors() {
    std::string out;
    for (const auto& line : engine::log::lines())
        if (line.level == engine::log::Level::Error) out += line.text + "\n";
    return out;
}

// --- ScriptFeed ---------------------------------------------------------------------------

ScriptFeed::ScriptFeed(std::vector<engine::ScriptedAction> actions, double origin)
    : actions_(std::move(actions)), origin_(origin) {
    sortByTime(actions_);
}

void ScriptFeed::feed(double now) {
    std::vector<engine::ScriptedAction> due;
    while (fed_ < actions_.size() && origin_ + actions_[fed_].time <= now + kAhead) {
        engine::ScriptedAction a = actions_[fed_++];
        a.time = std::max(0.0, a.time) + origin_;
        due.push_back(std::move(a));
    }
    if (!due.empty()) engine::Input::addScript(std::move(due));
}

void ScriptFeed::replace(std::vector<engine::ScriptedAction> actions) {
    sortByTime(actions);
    actions_ = std::move(actions);
    fed_ = std::min(fed_, actions_.size());
}

bool sameAction(const engine::ScriptedAction& a, const engine::ScriptedAction& b) {
    return a.time == b.time && a.kind == b.kind && a.object == b.object && a.a == b.a && a.b == b.b &&
           a.duration == b.duration && a.key == b.key && a.words == b.words;
}

void sortByTime(std::vector<engine::ScriptedAction>& actions) {
    std::stable_sort(actions.begin(), actions.end(), [](const auto& x, const auto& y) { return x.time < y.time; });
}

double divergence(const std::vector<engine::ScriptedAction>& a, const std::vector<engine::ScriptedAction>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (!sameAction(a[i], b[i])) return std::min(a[i].time, b[i].time);
    if (a.size() > n) return a[n].time;
    if (b.size() > n) return b[n].time;
    return std::numeric_limits<double>::infinity();
}

// --- playOut ------------------------------------------------------------------------------

namespace {

bool decided() { return MainScript::flags().isWin || MainScript::flags().isFail; }

// What the run's recorded quiet states lead to, now that it has ended so.
void teach(ProofMemo& memo, const PlayedOut& out, unsigned long long endFrame) {
    ProofMemo::Known known;
    if (out.end == RunEnd::Won) known.leads = ProofMemo::Leads::Win;
    else if (out.end == RunEnd::Lost) known.leads = ProofMemo::Leads::Loss;
    else if (out.end == RunEnd::Still || out.end == RunEnd::RetryOffer) known.leads = ProofMemo::Leads::Never;
    else return;  // the minute ran out, or the run ended on what another run taught
    for (size_t i = 0; i < out.scene.size(); ++i) {
        const unsigned long long f = out.firstFrame + i;
        if (f < out.firstQuiet || out.scene[i] == 0) continue;
        known.frames = static_cast<std::uint32_t>(endFrame - f);
        memo.remember(out.scene[i], known);
    }
}

}  // namespace

namespace {

template <class T> void putCoarse(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

std::int32_t coarse(float v, float step) { return static_cast<std::int32_t>(std::lround(v / step)); }

// The level's moving actors as a player would see them: where each zombie, the brain and each
// boulder stands (to a centimetre), how fast it moves (to 0.1 unit a second), which way a
// zombie faces and whether it is about to turn. Rounding-level differences in the solver (the
// order its contacts come in follows the broad-phase tree, which any block removed anywhere
// reshapes) do not show; any difference a removed block makes to an actor does.
struct Actors {
    // Each actor with its parts looked up once: the digest runs every frame of every run.
    struct Actor {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Rigidbody2D> body;
        engine::Ref<CharactorAction> walker;
        engine::Ref<brain> goal;
    };
    std::vector<Actor> objects;

    void find() {
        engine::GameObject* level = engine::GameObject::find("Level");
        if (!level) return;
        for (const auto& child : level->children()) {
            Actor a{engine::Ref<engine::GameObject>(child.get()),
                    engine::Ref<engine::Rigidbody2D>(child->getComponent<engine::Rigidbody2D>()),
                    engine::Ref<CharactorAction>(child->getComponent<CharactorAction>()),
                    engine::Ref<brain>(child->getComponent<brain>())};
            if (a.walker || a.goal || child->getComponent<Boulder>()) objects.push_back(std::move(a));
        }
    }

    std::uint64_t digest() const {
        std::string out;
        for (const Actor& a : objects) {
            const engine::GameObject* g = a.object.get();
            if (!g) {
                putCoarse(out, -1);  // gone (a boulder that fell out)
                continue;
            }
            const glm::vec3 p = g->transform().position();
            putCoarse(out, coarse(p.x, 0.01f));
            putCoarse(out, coarse(p.y, 0.01f));
            if (const auto* body = a.body.get()) {
                const glm::vec2 v = body->velocity();
                putCoarse(out, coarse(v.x, 0.1f));
                putCoarse(out, coarse(v.y, 0.1f));
            }
            if (const auto* walker = a.walker.get()) {
                putCoarse(out, walker->xspd > 0.0f);
                putCoarse(out, walker->canMove);
                putCoarse(out, walker->findrop != CharactorAction::noRoutine);
                putCoarse(out, walker->isDead);
            }
            if (const auto* goal = a.goal.get()) putCoarse(out, goal->isDead);
        }
        // A zombie's pending turn, to the frame.
        for (const engine::Engine::Scheduled& sch : engine::Engine::instance().scheduled()) {
            if (!sch.owner || !dynamic_cast<const CharactorAction*>(sch.owner)) continue;
            putCoarse(out, reinterpret_cast<std::uintptr_t>(sch.owner));
            putCoarse(out, coarse(static_cast<float>(sch.remaining), static_cast<float>(LevelRun::kFrame)));
        }
        const std::uint64_t h = std::hash<std::string_view>{}(out);
        return h ? h : 1;
    }
};

// What the memo knows a state by: which bodies and actors there are, exactly, and the actors
// as a player sees them (Actors): a run that comes within a centimetre of where another was,
// doing the same, goes on as that one did.
std::uint64_t memoKey(const engine::CycleWatch& watch, const Actors& actors) {
    const std::uint64_t h = watch.structureDigest() * 0x9E3779B97F4A7C15ull ^ actors.digest();
    return h ? h : 1;
}

}  // namespace

PlayedOut playOut(LevelRun& run, ScriptFeed& feed, const PlayOutOptions& options) {
    PlayedOut out;
    out.firstFrame = run.frameCount() + 1;
    Actors actors;
    if (options.record || options.memo) actors.find();
    std::unique_ptr<engine::CycleWatch> watch;
    const bool digests = options.record || options.memo;
    // States seen since the last action, with their frames, for the memo.
    std::vector<std::uint64_t> quiet;
    unsigned long long quietFrom = 0;
    bool knownEnd = false;
    bool parted = false;  // the movers have parted from the level left alone's (options.alone)
    while (run.time() < LevelRun::kMinute && !decided()) {
        feed.feed(run.time());
        run.frame();
        // The watch starts once every action has played: a verdict must rest on frames
        // with no input still to come, and no frame before the last input counts.
        const bool free = feed.allFed() && engine::Input::scriptFinished();
        if (free && !watch) {
            watch = std::make_unique<engine::CycleWatch>();
            watch->setDigests(digests);
        }
        bool still = false;
        if (watch) still = watch->observe();
        const bool has = watch && watch->hasDigests();
        if (options.record) {
            const std::uint64_t movers = has ? actors.digest() : 0;
            out.movers.push_back(movers);
            out.scene.push_back(has ? watch->sceneDigest() : 0);
            if (has && !parted && options.alone) {
                const unsigned long long f = run.frameCount();
                parted = f < options.aloneFirst || f - options.aloneFirst >= options.alone->size() ||
                         (*options.alone)[f - options.aloneFirst] != movers;
            }
        }
        const bool holding = options.record && !parted && run.time() < options.recordUntil;
        if (has) {
            if (!out.firstQuiet) out.firstQuiet = run.frameCount();
            const bool mayRecall = options.recall && !holding;
            if (options.memo) {
                const std::uint64_t key = memoKey(*watch, actors);
                if (auto k = mayRecall ? options.memo->recall(key) : std::nullopt) {
                    const double at = run.time() + k->frames * LevelRun::kFrame;
                    out.end = RunEnd::Known;
                    out.endedAt = at;
                    if (k->leads != ProofMemo::Leads::Never && at < LevelRun::kMinute + 1e-9)
                        out.outcome = k->leads == ProofMemo::Leads::Win ? RunOutcome::Won : RunOutcome::Lost;
                    knownEnd = true;
                    // What this run saw before coming here leads to the same end.
                    if (!quiet.empty()) {
                        for (size_t i = 0; i < quiet.size(); ++i) {
                            if (quiet[i] == 0) continue;
                            ProofMemo::Known mine = *k;
                            if (mine.leads != ProofMemo::Leads::Never)
                                mine.frames += static_cast<std::uint32_t>(run.frameCount() - (quietFrom + i));
                            options.memo->remember(quiet[i], mine);
                        }
                    }
                    break;
                }
                if (quiet.empty()) quietFrom = run.frameCount();
                quiet.push_back(key);
            }
        } else if (options.memo && !quiet.empty()) {
            quiet.push_back(0);
        }
        if (holding) still = false;
        if (options.earlyEnd && still) {
            out.end = RunEnd::Still;
            break;
        }
        if (options.earlyEnd && options.retryOffer && free && run.retryOffered() &&
            !holding) {
            out.end = RunEnd::RetryOffer;
            break;
        }
    }
    if (!knownEnd) {
        out.outcome = run.outcome();
        out.endedAt = run.time();
        if (out.outcome == RunOutcome::Won) out.end = RunEnd::Won;
        else if (out.outcome == RunOutcome::Lost) out.end = RunEnd::Lost;
        if (options.memo && !quiet.empty()) {
            PlayedOut seen;
            seen.end = out.end;
            seen.firstFrame = quietFrom;
            seen.firstQuiet = quietFrom;
            seen.scene = std::move(quiet);
            teach(*options.memo, seen, run.frameCount());
        }
    }
    return out;
}

}  // namespace game
