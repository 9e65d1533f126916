/*
 * Plays variants of one level run from forked copies of it, so that the part they share is played
 * once. The parent process sends a copy length-prefixed orders through that copy's own pipe; for
 * each play order the copy forks again, and that child plays the variant and writes one fixed-size
 * record to a results pipe they all share. Recorded digests are too big for a record, so they
 * travel through shared memory and the record says where they lie. Where no copy process exists, a
 * play runs from the level's load in the caller's process, and its result joins the same queue
 * that next() reads.
 */
#include "game/editor/RunCopies.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/app/engine.hpp"
#include "game/editor/ProofMemo.hpp"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#define SHAMBLE_RUN_COPIES 1
#endif

namespace game {

namespace {

// --- bytes of orders and results ----------------------------------------------------------

template <class T> void putBytes(std::string& out, const T& v) {
    // The value goes out as its bytes in memory, so T must be trivially copyable. Writer and
    // reader are forks of one program, so layout and byte order agree.
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

void putText(std::string& out, const std::string& s) {
    // A 32-bit length, then the characters with no terminator: "ab" takes 4 + 2 = 6 bytes.
    putBytes(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// Reads a message back in the order it was written. Nothing in the bytes names a type, so each get
// must ask for the very type that was put. It holds a reference, so the message must outlive it;
// running past the end throws, which serve() turns into an error result.
struct Reader {
    const std::string& in;
    size_t at = 0;
    template <class T> T get() {
        if (at + sizeof(T) > in.size()) throw std::runtime_error("short message");
        T v;
        std::memcpy(&v, in.data() + at, sizeof(T));
        at += sizeof(T);
        return v;
    }
    std::string text() {
        const auto n = get<std::uint32_t>();
        if (at + n > in.size()) throw std::runtime_error("short message");
        std::string s = in.substr(at, n);
        at += n;
        return s;
    }
};

// Field order and widths here must match getActions() exactly; a field added to one side alone
// shifts everything read after it.
void putActions(std::string& out, const std::vector<engine::ScriptedAction>& actions) {
    putBytes(out, static_cast<std::uint32_t>(actions.size()));
    for (const auto& a : actions) {
        putBytes(out, a.time);
        putBytes(out, static_cast<std::int32_t>(a.kind));
        putText(out, a.object);
        putBytes(out, a.a);
        putBytes(out, a.b);
        putBytes(out, a.duration);
        putText(out, a.key);
        putBytes(out, static_cast<std::uint32_t>(a.words.size()));
        for (const auto& w : a.words) putText(out, w);
        putBytes(out, static_cast<std::int32_t>(a.line));
    }
}

std::vector<engine::ScriptedAction> getActions(Reader& r) {
    // The count comes first and sizes the list before any action is read.
    std::vector<engine::ScriptedAction> out(r.get<std::uint32_t>());
    for (auto& a : out) {
        a.time = r.get<double>();
        a.kind = static_cast<engine::ScriptedAction::Kind>(r.get<std::int32_t>());
        a.object = r.text();
        a.a = r.get<glm::vec2>();
        a.b = r.get<glm::vec2>();
        a.duration = r.get<double>();
        a.key = r.text();
        a.words.resize(r.get<std::uint32_t>());
        for (auto& w : a.words) w = r.text();
        a.line = r.get<std::int32_t>();
    }
    return out;
}

// The first byte of every message to a copy; serve() chooses by it and starts its Reader at offset
// 1.
enum Order : char { kAdvance = 'A', kPlay = 'P', kQuit = 'Q' };

#ifdef SHAMBLE_RUN_COPIES

// A result as it crosses the pipe: small enough to be written in one piece by any of the
// processes at once (PIPE_BUF); the digests go through the shared record space.
struct ResultRecord {
    std::int32_t id;
    std::int8_t outcome, end, lostEarly, hasError;
    double endedAt;
    unsigned long long firstFrame, firstQuiet;
    std::uint64_t recordAt, recordFrames;  // in the shared record space; frames 0: none
    char error[256];
};
static_assert(sizeof(ResultRecord) <= PIPE_BUF, "a result must go through a pipe in one write");

// Space every process of the proof shares for the recorded digests: a bump of an atomic
// counter hands out room; when it is full, records are dropped (the result has none).
struct RecordSpace {
    static constexpr std::size_t kBytes = std::size_t(64) << 20;
    std::atomic<std::uint64_t>* used = nullptr;
    std::uint64_t* data = nullptr;
    std::size_t words = 0;

    RecordSpace() {
        void* p = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // Without the mapping, used stays null and take() hands out nothing: results still arrive,
        // only without digests.
        if (p == MAP_FAILED) return;
        used = static_cast<std::atomic<std::uint64_t>*>(p);
        // The first eight words (64 bytes) are set aside for the counter. A fresh anonymous
        // mapping reads as zeros, so the counter starts at 0.
        data = static_cast<std::uint64_t*>(p) + 8;
        // 64 MiB is 8388608 words, less 8 leaves 8388600. A recorded frame takes two words, so all
        // records together can hold 4194300 frames.
        words = kBytes / sizeof(std::uint64_t) - 8;
    }
    ~RecordSpace() {
        if (used) munmap(used, kBytes);
    }
    // Room for n words, or none.
    std::optional<std::uint64_t> take(std::uint64_t n) {
        if (!used) return std::nullopt;
        // The addition is not undone when the request does not fit, so after the first refusal the
        // counter stays past the end and later requests are refused too. Room is never given back.
        const std::uint64_t at = used->fetch_add(n);
        if (at + n > words) return std::nullopt;
        return at;
    }
};

RecordSpace& recordSpace() {
    // Made before the first copy is forked and kept for the process's life.
    static RecordSpace space;
    return space;
}

// A pipe may take only part of the data, or a signal may interrupt the call, so it goes on until
// all n bytes are out. False means an error, possibly after some bytes were written.
bool writeAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* data, size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        // A return of 0 is the end of the pipe, with every write end closed; a message cut short
        // by it counts as failed.
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

void writeResult(int fd, const RunCopies::Result& r) {
    // Zeroed first, so hasError and recordFrames say "none" unless set below.
    ResultRecord rec{};
    rec.id = r.id;
    rec.outcome = static_cast<std::int8_t>(r.outcome);
    rec.end = static_cast<std::int8_t>(r.end);
    rec.lostEarly = r.lostEarly;
    rec.endedAt = r.endedAt;
    rec.firstFrame = r.firstFrame;
    rec.firstQuiet = r.firstQuiet;
    if (!r.error.empty()) {
        rec.hasError = 1;
        // Longer messages are cut to 255 characters, which leaves room for the terminator.
        std::snprintf(rec.error, sizeof rec.error, "%s", r.error.c_str());
    }
    // One block holds both lists, movers first and scene behind them: 1000 frames take 2000 words,
    // with scene starting at word 1000. scene must be as long as movers, because n words are
    // copied from each.
    if (!r.movers.empty()) {
        const std::uint64_t n = r.movers.size();
        if (auto at = recordSpace().take(2 * n)) {
            std::memcpy(recordSpace().data + *at, r.movers.data(), n * sizeof(std::uint64_t));
            std::memcpy(recordSpace().data + *at + n, r.scene.data(), n * sizeof(std::uint64_t));
            rec.recordAt = *at;
            rec.recordFrames = n;
        }
    }
    // Sent last, after the digests are in place, because the parent reads them as soon as it has
    // the record.
    writeAll(fd, &rec, sizeof rec);
}

RunCopies::Result fromRecord(const ResultRecord& rec) {
    RunCopies::Result r;
    r.id = rec.id;
    r.outcome = static_cast<RunOutcome>(rec.outcome);
    r.end = static_cast<RunEnd>(rec.end);
    r.lostEarly = rec.lostEarly;
    r.endedAt = rec.endedAt;
    r.firstFrame = rec.firstFrame;
    r.firstQuiet = rec.firstQuiet;
    if (rec.hasError) r.error = std::string(rec.error, strnlen(rec.error, sizeof rec.error));
    if (rec.recordFrames) {
        // The offset means something only in a process that shares the mapping. The digests are
        // copied out, so the result does not depend on the mapping afterwards.
        const std::uint64_t* p = recordSpace().data + rec.recordAt;
        r.movers.assign(p, p + rec.recordFrames);
        r.scene.assign(p + rec.recordFrames, p + 2 * rec.recordFrames);
    }
    return r;
}

#endif

std::string playMessage(const RunCopies::Play& p) {
    std::string m;
    putBytes(m, static_cast<std::int32_t>(p.id));
    // One bit for each switch, in the order readPlay() tests them. A default Play has earlyEnd,
    // retryOffer and recall set: 4 + 8 + 32 = 44.
    putBytes(m, static_cast<std::uint8_t>(p.idle | (p.record << 1) | (p.earlyEnd << 2) | (p.retryOffer << 3) | (p.onlyEarly << 4) | (p.recall << 5)));
    putBytes(m, p.recordUntil);
    putActions(m, p.actions);
    putBytes(m, p.aloneFirst);
    putBytes(m, static_cast<std::uint32_t>(p.alone.size()));
    m.append(reinterpret_cast<const char*>(p.alone.data()), p.alone.size() * sizeof(std::uint64_t));
    return m;
}

RunCopies::Play readPlay(Reader& r) {
    RunCopies::Play p;
    p.id = r.get<std::int32_t>();
    const auto flags = r.get<std::uint8_t>();
    p.idle = flags & 1;
    p.record = flags & 2;
    p.earlyEnd = flags & 4;
    p.retryOffer = flags & 8;
    p.onlyEarly = flags & 16;
    p.recall = flags & 32;
    p.recordUntil = r.get<double>();
    p.actions = getActions(r);
    p.aloneFirst = r.get<unsigned long long>();
    p.alone.resize(r.get<std::uint32_t>());
    for (auto& d : p.alone) d = r.get<std::uint64_t>();
    return p;
}

}  // namespace

// Plays on from wherever run stands, so the same code serves a forked copy and a fresh load. Play
// times count from the load while the run has its own clock; feed.origin() is added going in and
// taken off coming out.
RunCopies::Result RunCopies::playFrom(LevelRun& run, ScriptFeed& feed, const Play& play, ProofMemo* memo) {
    Result r;
    r.id = play.id;
    feed.replace(play.actions);
    if (play.idle && play.onlyEarly) {
        // A level that wins by itself: only an early loss counts.
        while (run.time() < feed.origin() + kLostEarlyWithin && run.outcome() == RunOutcome::Undecided) {
            // Input is fed before the frame it belongs to, the same order serve() keeps while
            // advancing.
            feed.feed(run.time());
            run.frame();
        }
        r.lostEarly = run.outcome() == RunOutcome::Lost;
        r.outcome = run.outcome();
        // Anything but a loss is reported as TimeUp here, even when outcome says the level was
        // won; the frame numbers stay 0 on this path.
        r.end = r.lostEarly ? RunEnd::Lost : RunEnd::TimeUp;
        r.endedAt = run.time() - feed.origin();
        return r;
    }
    PlayOutOptions options;
    options.earlyEnd = play.earlyEnd;
    options.retryOffer = play.retryOffer;
    options.record = play.record;
    options.memo = memo;
    options.recordUntil = feed.origin() + play.recordUntil;
    options.recall = play.recall;
    // Only the address is passed on, so play must live until playOut() returns.
    options.alone = &play.alone;
    options.aloneFirst = play.aloneFirst;
    PlayedOut out = playOut(run, feed, options);
    r.outcome = out.outcome;
    r.end = out.end;
    r.endedAt = out.endedAt - feed.origin();
    r.firstFrame = out.firstFrame;
    r.firstQuiet = out.firstQuiet;
    r.movers = std::move(out.movers);
    r.scene = std::move(out.scene);
    // The tiny allowance keeps a loss at exactly 2 s counted when subtracting the origin leaves a
    // rounding error.
    if (play.idle) r.lostEarly = r.outcome == RunOutcome::Lost && r.endedAt <= kLostEarlyWithin + 1e-9;
    return r;
}

RunCopies::Result RunCopies::playFromLoad(const Level& level, const Play& play, ProofMemo* memo) {
    LevelRun run(false, level.assetsDir);
    if (auto loaded = run.load(level.scene, level.path); !loaded) {
        Result r;
        // A failed load is returned as a result with its id and the reason, so the caller still
        // gets one answer for the play.
        r.id = play.id;
        r.error = loaded.error();
        return r;
    }
    ScriptFeed feed({}, run.time());
    return playFrom(run, feed, play, memo);
}

RunCopies::RunCopies(Level level, ProofMemo* memo, int workers, bool fork)
    : level_(std::move(level)), memo_(memo), workers_(std::max(1, workers)), forking_(fork) {
#ifdef SHAMBLE_RUN_COPIES
    (void)recordSpace();
    // The record space is made just above, before any fork, since a mapping made later would
    // belong to one process alone. O_CLOEXEC closes the pipe on an exec, not on a fork, so copies
    // and their plays inherit the write end.
    if (forking_ && pipe2(results_, O_CLOEXEC) != 0) forking_ = false;
#else
    forking_ = false;
#endif
}

RunCopies::~RunCopies() {
#ifdef SHAMBLE_RUN_COPIES
    for (Copy& c : copies_) {
        if (c.pid <= 0) continue;
        // Every copy is told to quit before any is waited for, so they wind down side by side.
        send(c, std::string(1, kQuit));
        ::close(c.orders);
    }
    // The copies end at once; their plays may still be running and are waited for through
    // the results they write.
    while (outstanding_ > 0 && readResult()) {
    }
    // Done after the results are drained, because a copy leaves only when its own plays have
    // ended.
    for (Copy& c : copies_)
        if (c.pid > 0) waitpid(c.pid, nullptr, 0);
    for (int fd : results_)
        if (fd >= 0) ::close(fd);
#endif
}

double RunCopies::position(int copy) const { return copies_.at(static_cast<size_t>(copy)).position; }

int RunCopies::keep(LevelRun& run, const ScriptFeed& feed) {
    Copy c;
    c.position = run.time() - feed.origin();
#ifdef SHAMBLE_RUN_COPIES
    if (forking_) {
        int orders[2];
        if (pipe2(orders, O_CLOEXEC) == 0) {
            // Empties the stdio buffers, or text still pending here could come out of the child as
            // well.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                ::close(orders[1]);
                ::close(results_[0]);
                // A copy must not hold the write ends of its siblings' pipes: a sibling would then
                // never see the end of its orders when the parent goes away.
                for (Copy& other : copies_)
                    if (other.orders >= 0) ::close(other.orders);
                serve(run, feed, orders[0]);
            }
            ::close(orders[0]);
            if (pid > 0) {
                c.pid = pid;
                c.orders = orders[1];
            } else {
                ::close(orders[1]);
            }
        }
    }
#else
    (void)run;
#endif
    // Stored even when no process was made. pid is then -1, and plays from this id start from the
    // load.
    copies_.push_back(c);
    return static_cast<int>(copies_.size()) - 1;
}

void RunCopies::send(Copy& c, const std::string& message) {
#ifdef SHAMBLE_RUN_COPIES
    // The length goes first, so that the copy knows how much to read: pipes keep no message
    // boundaries.
    const auto n = static_cast<std::uint32_t>(message.size());
    if (!writeAll(c.orders, &n, sizeof n) || !writeAll(c.orders, message.data(), n)) {
        // A copy that is gone plays no more: its plays start from the load.
        ::close(c.orders);
        waitpid(c.pid, nullptr, 0);
        // play() looks at pid again after sending, and on -1 plays the variant itself.
        c.pid = -1;
        c.orders = -1;
    }
#else
    (void)c;
    (void)message;
#endif
}

void RunCopies::advance(int copy, double until, std::vector<engine::ScriptedAction> script) {
    Copy& c = copies_.at(static_cast<size_t>(copy));
    // Kept up for copies without a process too, so position() answers alike in both cases.
    c.position = std::max(c.position, until);
    if (c.pid <= 0) return;
    std::string m(1, kAdvance);
    putBytes(m, until);
    putActions(m, script);
    send(c, m);
}

void RunCopies::play(int copy, Play p) {
    // With 4 workers, a fifth play first waits for one of the four to end. That result is queued
    // for next(), so it is not lost.
    while (outstanding_ >= workers_) {
        auto r = readResult();
        if (!r) break;
        ready_.push_back(std::move(*r));
    }
    Copy& c = copies_.at(static_cast<size_t>(copy));
    if (c.pid > 0) {
        std::string m(1, kPlay);
        m += playMessage(p);
        send(c, m);
        if (c.pid > 0) {
            // Counted only once the order is out, since readResult() waits for as many records as
            // this says.
            ++outstanding_;
            return;
        }
    }
    // Runs to its end before play() returns; no worker is counted for it.
    ready_.push_back(playFromLoad(level_, p, memo_));
}

std::optional<RunCopies::Result> RunCopies::next() {
    if (!ready_.empty()) {
        Result r = std::move(ready_.front());
        ready_.pop_front();
        return r;
    }
    return readResult();
}

std::optional<RunCopies::Result> RunCopies::readResult() {
#ifdef SHAMBLE_RUN_COPIES
    // With nothing on its way, waiting would only run into the time limit below.
    if (outstanding_ <= 0) return std::nullopt;
    // A play ends within its minute of game time, far under this; beyond it something died
    // without a word.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
        pollfd p{results_[0], POLLIN, 0};
        // Waits in slices of 200 ms so that the time limit is looked at. The parent keeps its own
        // write end open for later copies, so the pipe never reports an end when the writers die.
        const int n = ::poll(&p, 1, 200);
        if (n > 0) {
            ResultRecord rec;
            if (!readAll(results_[0], &rec, sizeof rec)) break;
            --outstanding_;
            return fromRecord(rec);
        }
        if (n < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() > giveUp) break;
    }
    // What is outstanding will not come: each is reported as a play that could not be made.
    Result r;
    r.id = -1;
    r.error = "a run of the proof ended without a result";
    // Zeroing the count lets later calls, and the destructor's loop, stop instead of waiting out
    // the limit again.
    outstanding_ = 0;
    return r;
#else
    return std::nullopt;
#endif
}

// Runs in the copy's process, which holds the run still between orders. A play is forked off, so
// the run here stays where it was and can serve the next variant.
void RunCopies::serve(LevelRun& run, ScriptFeed feed, int orders) {
#ifdef SHAMBLE_RUN_COPIES
    std::map<pid_t, int> playing;  // the copy's plays by process
    // Collects ended plays. One that exited with 0 has written its own result; for any other, the
    // copy writes an error under the play's id, so the parent is not left waiting. With wait set
    // it blocks until no child is left.
    auto reap = [&](bool wait) {
        for (;;) {
            int status = 0;
            const pid_t pid = waitpid(-1, &status, wait ? 0 : WNOHANG);
            if (pid <= 0) return;
            auto it = playing.find(pid);
            if (it == playing.end()) continue;
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                Result r;
                r.id = it->second;
                r.error = WIFSIGNALED(status) ? "a run of the proof crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                                              : "a run of the proof failed";
                writeResult(results_[1], r);
            }
            playing.erase(it);
        }
    };
    for (;;) {
        reap(false);
        pollfd p{orders, POLLIN, 0};
        // Wakes every 20 ms even without orders, so that a crashed play is noticed by reap() soon.
        const int ready = ::poll(&p, 1, 20);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        std::uint32_t n = 0;
        std::string message;
        if (ready > 0 && readAll(orders, &n, sizeof n)) {
            message.resize(n);
            if (!readAll(orders, message.data(), n)) message.clear();
        }
        // A closed pipe leaves message empty and counts as a quit, so copies do not outlive a
        // parent that died. Plays under way are waited for first.
        if (message.empty() || message[0] == kQuit) {
            reap(true);
            // _exit skips static destructors and stdio flushing, which belong to the parent this
            // process was forked from.
            _exit(0);
        }
        try {
            Reader r{message, 1};
            if (message[0] == kAdvance) {
                const double until = r.get<double>();
                // The whole script is replaced, not added to, so each advance must carry the input
                // from the load on.
                feed.replace(getActions(r));
                // Stop at the last frame boundary from which nothing at `until` or later has
                // been fed (feeding comes before each frame).
                while (run.outcome() == RunOutcome::Undecided && run.time() < LevelRun::kMinute &&
                       feedsBefore(run.time(), feed.origin() + until)) {
                    feed.feed(run.time());
                    run.frame();
                }
            } else if (message[0] == kPlay) {
                Play play = readPlay(r);
                std::fflush(nullptr);
                const pid_t pid = fork();
                if (pid == 0) {
                    ::close(orders);
                    // The memo pointer is still good after the fork, and where its table is a
                    // shared mapping, whatever is put in it outlives this process.
                    Result res = playFrom(run, feed, play, memo_);
                    writeResult(results_[1], res);
                    _exit(0);
                }
                if (pid > 0) {
                    // Remembered by process, so that reap() can name the play if it dies without a
                    // result.
                    playing[pid] = play.id;
                } else {
                    Result res;
                    res.id = play.id;
                    res.error = "a run of the proof could not be started";
                    writeResult(results_[1], res);
                }
            }
        } catch (const std::exception& e) {
            Result res;
            res.id = -1;
            res.error = std::string("a copy of the run could not read its orders: ") + e.what();
            writeResult(results_[1], res);
        }
    }
#else
    (void)run;
    (void)feed;
    (void)orders;
#endif
}

}  // namespace game
