/*
 * Parses each language asset into a map from key to text and answers lookups from the map that
 * SetLanguage() selected. The maps are built at the first SetLanguage(), and a lookup made before
 * any selection selects language 0 itself. CurrentData points into data, so the maps must outlive
 * it.
 */
#include "game/common/Localization.hpp"

#include "engine/core/type_registry.hpp"

namespace game {

void Localization::describe(engine::TypeBuilder<Localization>& t) {
    t.passive();  // language tables
    t.field("languages", &Localization::languages);
    t.message("SetLanguage", &Localization::SetLanguage);
    t.message("Generate", &Localization::Generate);
}

int Localization::Notification::add(std::function<void()> fn) {
    // Ids start at 1, which leaves 0 free to mean "not subscribed", as TextLocalizer uses it.
    subs_.emplace_back(++next_, std::move(fn));
    return next_;
}
void Localization::Notification::remove(int id) {
    for (auto it = subs_.begin(); it != subs_.end(); ++it)
        if (it->first == id) {
            subs_.erase(it);
            return;
        }
}
void Localization::Notification::raise() const {
    // A copy: a subscriber may subscribe or leave while the notification runs.
    auto subs = subs_;
    // Because the copy is what runs, a subscriber removed by an earlier one during this
    // notification is still called this once.
    for (auto& [id, fn] : subs) fn();
}

namespace {
// White space as a trim understands it: ASCII white space and the Unicode space characters.
size_t whiteAt(const std::string& s, size_t i, bool backwards) {
    // The result is the byte length of the white character found, or 0 for none. The cast matters
    // where char is signed: a byte such as 0xE2 would be negative and never equal the constants
    // below.
    auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (!backwards) {
        if (i >= s.size()) return 0;
        unsigned char c = u(i);
        if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
        if (c == 0xC2 && i + 1 < s.size() && (u(i + 1) == 0x85 || u(i + 1) == 0xA0)) return 2;
        if (c == 0xE1 && i + 2 < s.size() && u(i + 1) == 0x9A && u(i + 2) == 0x80) return 3;
        if (c == 0xE2 && i + 2 < s.size()) {
            unsigned b1 = u(i + 1), b2 = u(i + 2);
            // In UTF-8 these are U+2000 to U+200A, then U+2028, U+2029 and U+202F.
            if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
            if (b1 == 0x81 && b2 == 0x9F) return 3;
        }
        if (c == 0xE3 && i + 2 < s.size() && u(i + 1) == 0x80 && u(i + 2) == 0x80) return 3;
        return 0;
    }
    // Backwards: i is one past the character.
    for (size_t len = 1; len <= 3 && len <= i; ++len)
        if (whiteAt(s, i - len, false) == len) return len;
    return 0;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e) {
        size_t n = whiteAt(s, b, false);
        if (!n) break;
        b += n;
    }
    // Stops at b, so a string of nothing but white space gives an empty result. For " a b " the
    // bounds end at 1 and 4, which keeps "a b" with its inner space.
    while (e > b) {
        size_t n = whiteAt(s, e, true);
        if (!n) break;
        e -= n;
    }
    return s.substr(b, e - b);
}
}  // namespace

LanguageTable Localization::parseTable(const std::string& text, const std::string& tableName) {
    LanguageTable table;
    size_t start = 0;
    // Equality is allowed on purpose: after a final newline start equals the size, the last line
    // is empty, and the missing newline ends the loop.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Only the first '=' splits, so "a = b=c" gives the key "a" and the text "b=c". A line
        // without one is skipped, and the trim also removes the carriage return of a CRLF ending.
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = trim(line.substr(0, eq));
            std::string value = trim(line.substr(eq + 1));
            // A backslash followed by n in the file becomes a real line break. This comes after
            // the trim, so a break written at the end of a text survives.
            for (size_t p = value.find("\\n"); p != std::string::npos; p = value.find("\\n"))
                value.replace(p, 2, "\n");
            if (!table.emplace(key, value).second)
                engine::log::warning("language table " + tableName + " repeats the key '" + key +
                                     "'; the first entry is kept");
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return table;
}

// Replaces the maps that CurrentData points into, so after a direct call SetLanguage() with a
// valid id must run before the next lookup.
void Localization::Generate() {
    data.emplace();
    std::map<std::string, std::string> fileOf;  // table name -> the file that gave it
    for (const auto& table : languages) {
        const std::string file = table.path.empty() ? table.name : table.path;
        if (auto first = fileOf.find(table.name); first != fileOf.end()) {
            engine::log::warning("language tables " + first->second + " and " + file + " have the same name '" +
                                 table.name + "'; the first is kept");
            // The skipped entry keeps its place in languages, so both ids lead to the first table
            // of that name.
            continue;
        }
        fileOf[table.name] = file;
        (*data)[table.name] = parseTable(table.text, file);
        if ((*data)[table.name].empty())
            engine::log::warning("language table " + file + " has no key=value lines: its language shows every " +
                                 "text as its key");
    }
}

void Localization::SetLanguage(int id) {
    if (!data) Generate();
    // An id out of range keeps the current table and notifies nobody.
    if (id < 0 || id >= static_cast<int>(languages.size())) return;
    // Generate() made an entry for each name in languages, duplicates included, so at() finds it
    // as long as the list has not changed since; otherwise it throws.
    CurrentData = &data->at(languages[static_cast<size_t>(id)].name);
    // Raised last, because subscribers look up their texts in the new table straight away.
    onLocalize.raise();
}

std::string Localization::GetString(const std::string& key) {
    // This raises onLocalize from inside a lookup. CurrentData is set before that, so the lookups
    // made by subscribers do not come back into this branch.
    if (!CurrentData && !languages.empty()) SetLanguage(0);
    if (CurrentData) {
        auto it = CurrentData->find(key);
        if (it != CurrentData->end()) return it->second;
    }
    return key;
}

std::string Localization::Get(const std::string& key) {
    Localization* l = Instance();
    return l ? l->GetString(key) : key;
}

}  // namespace game
