/*
 * Turns two kinds of trouble with a level's JSON text into messages that name a line. A syntax
 * error goes through plainSyntaxError, which takes the parser's byte position and wording and
 * rebuilds both in plain words. A refusal that carries a JSON pointer goes through refusalAtLine,
 * which has valueOffset find where the value is written and lineAt count the line. The search
 * walks the raw text, comments included, so its offsets are those of the text the maker sees.
 * Nothing is kept between calls: each search starts again at the front of the text.
 */
#include "game/editor/LevelMessages.hpp"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// A forward walk over JSON text (with // and /* */ comments) that stops at the value whose
// path is the one looked for. The text is known to parse (the reader took it this far), so
// the walk may be lenient about what it skips; it never reads past the end.
class Finder {
public:
    Finder(const std::string& text, std::vector<std::string> target) : t_(text), target_(std::move(target)) {}

    // Good for one search per object, as i_ and found_ are never set back. Returns npos when the
    // walk ends without meeting the target.
    size_t find() {
        std::vector<std::string> path;
        value(path);
        return found_;
    }

private:
    // Tested with >= because string() can step past the end on an unclosed text. Once found_ is
    // set, this is what ends the loops of all the enclosing values.
    bool done() const { return found_ != std::string::npos || i_ >= t_.size(); }

    void space() {
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                const size_t end = t_.find("*/", i_ + 2);
                // An unclosed comment swallows the rest of the text, which done() then takes as
                // the end.
                i_ = end == std::string::npos ? t_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // A string at i_ (which holds the opening quote); its text with the simple escapes undone.
    std::string string() {
        std::string out;
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            // An escape is taken as a pair, so that an escaped quote does not end the string.
            if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
                const char e = t_[i_ + 1];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                i_ += e == 'u' ? 6 : 2;  // \uXXXX: a key this long is never a level's key
                continue;
            }
            out += t_[i_++];
        }
        ++i_;
        return out;
    }

    // Walks one value, with path naming the place it stands at. For {"grid": ["..", "#"]} and the
    // target grid, 1 the paths met are empty, then grid, then grid 0 (skipped), then grid 1, which
    // is found at offset 16, the opening quote of "#".
    void value(std::vector<std::string>& path) {
        space();
        if (done()) return;
        // Compared before the kind of value is looked at, so a whole object or list can be the
        // target, and an empty target matches the document's root at once.
        if (path == target_) {
            found_ = i_;
            return;
        }
        const char c = t_[i_];
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            ++i_;
            for (size_t index = 0; !done(); ++index) {
                space();
                // Tested before a key or value is read, which covers empty containers as well as
                // the end after the last value.
                if (i_ < t_.size() && (t_[i_] == '}' || t_[i_] == ']')) {
                    ++i_;
                    return;
                }
                // List entries are named by their position from 0, the way a JSON pointer names
                // them; in an object the key replaces the number.
                std::string key = std::to_string(index);
                if (object) {
                    if (i_ >= t_.size() || t_[i_] != '"') return;
                    key = string();
                    space();
                    if (i_ < t_.size() && t_[i_] == ':') ++i_;
                }
                path.push_back(key);
                value(path);
                path.pop_back();
                space();
                if (i_ < t_.size() && t_[i_] == ',') ++i_;
            }
            return;
        }
        // Read as a string and dropped, so brackets, commas and slashes inside the quotes are not
        // taken for structure.
        if (c == '"') {
            string();
            return;
        }
        while (i_ < t_.size() && std::string(",}] \t\r\n/").find(t_[i_]) == std::string::npos) ++i_;
    }

    // Held by reference: the text must outlive the Finder.
    const std::string& t_;
    std::vector<std::string> target_;
    size_t i_ = 0;
    size_t found_ = std::string::npos;
};

// Splits a pointer into its unescaped steps: "/grid/2" gives "grid" and "2", and "" gives none,
// which stands for the root. Escapes are undone in one pass that moves on after each replacement,
// so "~01" becomes "~1" and is not read again as "/".
std::vector<std::string> tokens(const std::string& pointer) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/') {
        const size_t next = pointer.find('/', at + 1);
        std::string token = pointer.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        // "~1" is '/', "~0" is '~'.
        for (size_t p = 0; (p = token.find('~', p)) != std::string::npos; ++p)
            if (p + 1 < token.size()) token.replace(p, 2, token[p + 1] == '1' ? "/" : "~");
        out.push_back(std::move(token));
        if (next == std::string::npos) break;
        at = next;
    }
    return out;
}

// The parser's name of a token, in words.
std::string tokenWords(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t == "end of input") return "the end of the text";
    if (t == "string literal") return "a text in quotes";
    if (t == "number literal") return "a number";
    if (t == "'['" ) return "a '[' (the start of a list)";
    if (t == "']'") return "a ']' (the end of a list)";
    if (t == "'{'") return "a '{' (the start of an object)";
    if (t == "'}'") return "a '}' (the end of an object)";
    if (t == "':'") return "a ':' (between a name and its value)";
    if (t == "','") return "a ','";
    // After the exact names, since "string literal" and "number literal" contain this word too.
    if (t.find("literal") != std::string::npos) return "a value (a text in quotes, a number, true, false, a list or an object)";
    return t;
}

}  // namespace

size_t valueOffset(const std::string& text, const std::string& pointer) {
    return Finder(text, tokens(pointer)).find();
}

int lineAt(const std::string& text, size_t offset) {
    // An offset past the end, npos included, counts as the end of the text and gives the last
    // line.
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string plainSyntaxError(const nlohmann::json::parse_error& e, const std::string& text) {
    const std::string what = e.what();
    // The parser stops at the end of the token it could not take (its byte counts from 1, and
    // may be one past the text); the maker is shown where a quoted text or number starts.
    size_t at = e.byte > 0 ? static_cast<size_t>(e.byte - 1) : 0;
    // Skipped for an empty text, where size() - 1 would wrap around to a huge number.
    if (!text.empty()) at = std::min(at, text.size() - 1);
    if (what.find("unexpected string literal") != std::string::npos && at > 0 && at < text.size() && text[at] == '"') {
        const size_t open = text.rfind('"', at - 1);
        if (open != std::string::npos) at = open;
    } else if (what.find("unexpected number literal") != std::string::npos) {
        while (at > 0 && std::string("0123456789.eE+-").find(text[at - 1]) != std::string::npos) --at;
    }
    const size_t lineStart = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    const std::string where = "line " + std::to_string(lineAt(text, at)) + ", column " + std::to_string(column) + ": ";

    // The reason follows the first " - "; the part before it repeats the parser's own position.
    const size_t dash = what.find(" - ");
    const std::string detail = dash == std::string::npos ? what : what.substr(dash + 3);
    auto has = [&](const char* s) { return detail.find(s) != std::string::npos; };
    // The leading "; " keeps this apart from "unexpected end of input", the opposite case, which
    // is tested next.
    if (has("; expected end of input")) return where + "there is more after the end of the level (its last '}')";
    if (has("unexpected end of input"))
        return where + "the text ends too soon: a closing ']' or '}' or a quote may be missing";
    if (has("invalid literal"))
        return where + "a word the level reader does not know (text goes in double quotes; true, false and null in "
                       "small letters)";
    if (has("missing closing quote")) return where + "a text in quotes has no closing quote";
    if (has("control character")) return where + "a line break or a tab inside a text in quotes (close the quote on the same line)";
    if (has("invalid string")) return where + "a text in quotes holds a broken escape (a '\\' must be followed by n, t, \", \\ or u)";
    if (has("invalid number")) return where + "a number is written wrongly";
    if (has("invalid comment")) return where + "a comment is neither '// ...' to the end of the line nor a closed '/* ... */'";
    // Both markers are 11 characters long, hence the offsets below: "unexpected number literal;
    // expected ']'" gives "number literal" and "']'".
    const size_t unexpected = detail.find("unexpected ");
    const size_t expected = detail.find("; expected ");
    if (unexpected != std::string::npos && expected != std::string::npos) {
        const std::string found = tokenWords(detail.substr(unexpected + 11, expected - unexpected - 11));
        const std::string wanted = detail.substr(expected + 11);
        // A value straight after a value: most often the ',' between them is missing.
        const bool value = found == "a text in quotes" || found == "a number" || found.rfind("a value", 0) == 0 ||
                           found == "a '[' (the start of a list)" || found == "a '{' (the start of an object)";
        // For "[1 2]" the parser wants ']' but meets a number, and the message then suggests the
        // missing comma.
        if (value && (wanted == "']'" || wanted == "'}'"))
            return where + "found " + found + " where a ',' or " + tokenWords(wanted) +
                   " was expected: is a ',' missing at the end of the line before?";
        return where + "found " + found + " where " + tokenWords(wanted) + " was expected";
    }
    return where + "the text is not a level file (JSON) here";
}

std::string refusalAtLine(const std::string& refusal, const std::string& label, const std::string& text) {
    const std::string prefix = label + ": ";
    if (refusal.rfind(prefix, 0) != 0) return refusal;
    const std::string rest = refusal.substr(prefix.size());
    // "<pointer>: <what>", the pointer empty for the whole document.
    const size_t colon = rest.find(": ");
    // Only an empty pointer or one starting with '/' is accepted; any other wording before the
    // colon is no place in the document, so the refusal goes back untouched.
    if (colon == std::string::npos || (colon > 0 && rest[0] != '/')) return refusal;
    std::string pointer = rest.substr(0, colon);
    const std::string what = rest.substr(colon + 2);
    size_t at = valueOffset(text, pointer);
    // A key that is missing is told at the object that should hold it.
    while (at == std::string::npos && !pointer.empty()) {
        // Drops the last step, "/levels/0/file" to "/levels/0" and so on. The pointer starts with
        // '/' here, so rfind finds one each time and the loop ends at the empty pointer at the
        // latest.
        pointer.erase(pointer.rfind('/'));
        at = valueOffset(text, pointer);
    }
    if (at == std::string::npos) return label + ": " + what;
    return label + ", line " + std::to_string(lineAt(text, at)) + ": " + what;
}

}  // namespace game
