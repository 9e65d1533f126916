/*
 * Keeps level packs as folders on disk and pairs each level with the stored result of its proof.
 * No list is held in memory: list() reads the folders, levels and records afresh on each call, and
 * find() and nextWaiting() are built on it. A freshly installed level comes out as Waiting;
 * nextWaiting() hands it out, and record() or recordFailure() stores the result through
 * writeRecord(), so that the next list() shows it. A stored result counts only while its digest
 * equals that of the level file's present text.
 */
#include "game/editor/PackLibrary.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/json_read.hpp"
#include "engine/platform/data_folder.hpp"
#include "game/editor/UserLevels.hpp"

namespace game {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be read gives empty text, so callers cannot tell it from an empty one.
std::string fileText(const fs::path& path) { return engine::readFile(path.string()).value_or(std::string()); }

// The records form one object keyed by level file name. The result is an object in every case, so
// callers can look up and assign keys without checking its type first.
json readRecords(const fs::path& folder) {
    const fs::path file = folder / PackLibrary::kProofsFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) return json::object();
    try {
        json j = engine::parseJsonBounded(fileText(file), false);
        return j.is_object() ? j : json::object();
    } catch (const std::exception&) {
        // A damaged record only means the levels are proven again.
        return json::object();
    }
}

// A folder name from a title: what a level name may be, else the fallback.
std::string safeName(const std::string& title, const std::string& fallback) {
    std::string name;
    for (unsigned char c : title) {
        // The bytes are compared as unsigned, so those of UTF-8 letters (0x80 and up) pass instead
        // of counting as control characters.
        if (c < 0x20 || c == 0x7f || std::string("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string::npos) continue;
        name += static_cast<char>(c);
    }
    while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(0, 1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    if (name.size() > 48) name.resize(48);
    // Dots inside a name survive the trimming above: "a/../b" loses its slashes, becomes "a..b"
    // and is given up for the fallback, while "../a" ends as plain "a".
    if (name.find("..") != std::string::npos || !UserLevels::validName(name)) name = fallback;
    // The fallback has not been through the filter above, so it is checked too.
    if (!UserLevels::validName(name)) name = "pack";
    return name;
}

}  // namespace

std::string textDigest(const std::string& text) {
    // The product wraps modulo 2^64, which is well defined for an unsigned type. Changing the
    // constants or the order of the two steps would make every stored digest differ, and all
    // levels would wait for a proof again.
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", h);
    return buf;
}

int PackLibrary::Pack::proven() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return l.proof == Level::Proof::Proven; }));
}
int PackLibrary::Pack::waiting() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return l.proof == Level::Proof::Waiting; }));
}

PackLibrary::PackLibrary(std::string folder) : folder_(std::move(folder)) {
    // Without a user data folder the path stays empty; list() then finds nothing and install()
    // refuses.
    if (folder_.empty()) {
        const std::string data = engine::userDataFolder();
        if (!data.empty()) folder_ = (fs::path(data) / "packs").string();
    }
}

std::vector<PackLibrary::Pack> PackLibrary::list(std::vector<std::string>* problems) const {
    std::vector<Pack> out;
    std::error_code ec;
    if (folder_.empty() || !fs::is_directory(folder_, ec)) return out;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && it->path().filename().string().rfind('.', 0) != 0) folders.push_back(it->path());
    // A directory is read in no particular order. Sorting makes the list, and with it the choice
    // of nextWaiting(), repeatable; it goes by characters, so "Caves 10" comes before "Caves 2".
    std::sort(folders.begin(), folders.end());
    for (const fs::path& f : folders) {
        auto pack = LevelPack::read(f.string());
        if (!pack) {
            if (problems) problems->push_back(pack.error());
            continue;
        }
        const json records = readRecords(f);
        Pack p;
        p.name = f.filename().string();
        p.folder = f.string();
        p.title = pack->title;
        p.author = pack->author;
        for (const LevelPack::Entry& e : pack->levels) {
            Level l;
            l.file = e.file;
            l.path = (f / e.file).string();
            l.title = !e.level.title.empty() ? e.level.title : fs::path(e.file).stem().string();
            if (records.contains(e.file) && records[e.file].is_object()) {
                const json& r = records[e.file];
                // When the digests differ the level keeps its defaults: Waiting, no reason, no
                // score and no stars.
                if (r.value("digest", "") == textDigest(fileText(l.path))) {
                    l.proof = r.value("proven", false) ? Level::Proof::Proven : Level::Proof::NotProven;
                    l.why = r.value("why", "");
                    l.score = r.value("score", 0);
                    l.stars = r.value("stars", 0);
                }
            }
            p.levels.push_back(std::move(l));
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::optional<PackLibrary::Pack> PackLibrary::find(const std::string& name) const {
    // The list is a temporary that lives until the loop ends and belongs to nobody else, so the
    // match can be moved out.
    for (Pack& p : list())
        if (p.name == name) return std::move(p);
    return std::nullopt;
}

engine::Result<std::string> PackLibrary::install(const LevelPack& pack, const std::string& fallback) {
    if (folder_.empty()) return engine::fail("There is no data folder to keep level packs in.");
    // The fallback is made safe first, with "pack" behind it, so the base is usable whatever the
    // two texts hold.
    const std::string base = safeName(pack.title, safeName(fallback, "pack"));
    std::string name = base;
    std::error_code ec;
    // With "Caves" and "Caves 2" taken, the loop stops at "Caves 3".
    for (int n = 2; fs::exists(fs::path(folder_) / name, ec); ++n) name = base + " " + std::to_string(n);
    // Written in place, each file atomically and the index last. Not written aside and renamed:
    // a page copies its files to the browser's storage from a list it takes at each write, and
    // a folder renamed under that list breaks the copy. A pack cut short (the power went) lists
    // the levels it has.
    if (auto saved = pack.saveFolder((fs::path(folder_) / name).string()); !saved) {
        // A partly written folder would show up in list() and keep its name taken.
        fs::remove_all(fs::path(folder_) / name, ec);
        return engine::fail(saved.error());
    }
    return name;
}

bool PackLibrary::writeRecord(const std::string& pack, const std::string& file, json entry, std::string& error) {
    const fs::path folder = fs::path(folder_) / pack;
    entry["digest"] = textDigest(fileText(folder / file));
    // All records are read, one is replaced and the whole file is written again, so the results of
    // the pack's other levels stay.
    json records = readRecords(folder);
    records[file] = std::move(entry);
    // With the replace handler, bytes that are not valid UTF-8 in a message become replacement
    // characters; by default dump() would throw on them.
    return engine::writeFileAtomically((folder / kProofsFile).string(),
                                       records.dump(2, ' ', false, json::error_handler_t::replace) + "\n", error);
}

bool PackLibrary::record(const std::string& pack, const std::string& file, const ProofReport& report, std::string& error) {
    json entry = {{"proven", report.proven}, {"score", report.score}, {"stars", report.stars}};
    if (!report.proven) entry["why"] = report.findings.empty() ? std::string("the proof found no win") : report.findings.front().message;
    return writeRecord(pack, file, std::move(entry), error);
}

// The stored entry makes the level NotProven rather than Waiting, so nextWaiting() does not offer
// it again and again where proofs cannot run.
bool PackLibrary::recordFailure(const std::string& pack, const std::string& file, const std::string& why, std::string& error) {
    return writeRecord(pack, file, {{"proven", false}, {"why", why}}, error);
}

// A level stays Waiting while its proof runs, so a second call before its result is recorded
// returns the same level.
std::optional<PackLibrary::Pending> PackLibrary::nextWaiting() const {
    for (const Pack& p : list())
        for (const Level& l : p.levels)
            if (l.proof == Level::Proof::Waiting) return Pending{p.name, l.file, l.path};
    return std::nullopt;
}

}  // namespace game
