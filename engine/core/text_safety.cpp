#include "engine/core/text_safety.hpp"

#include <algorithm>

namespace engine::text {

namespace {
// Matches the sequence at s[i] against the table of well-formed byte sequences (Unicode
// standard, chapter 3): returns how many bytes from i belong to it, and whether they make a
// whole letter. An ill-formed sequence gives its maximal subpart (at least 1 byte), which is
// what one U+FFFD replaces.
size_t sequenceAt(std::string_view s, size_t i, bool& whole) {
    const auto c = static_cast<unsigned char>(s[i]);
    whole = true;
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c == 0xED) n = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c == 0xF4) n = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    whole = false;
    if (n == 0) return 1;
    size_t k = 1;
    for (; k < n && i + k < s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return k;
    }
    whole = k == n;
    return k;
}
}  // namespace

size_t firstBadUtf8(std::string_view s) {
    bool whole = true;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i, whole);
        if (!whole) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string validUtf8(std::string_view s) {
    size_t bad = firstBadUtf8(s);
    if (bad == std::string_view::npos) return std::string(s);
    std::string out(s.substr(0, bad));
    out.reserve(s.size() + 8);
    bool whole = true;
    for (size_t i = bad; i < s.size();) {
        size_t n = sequenceAt(s, i, whole);
        if (whole)
            out.append(s.substr(i, n));
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

TextPlace placeOf(std::string_view s, size_t offset) {
    TextPlace p;
    for (size_t i = 0; i < offset && i < s.size(); ++i) {
        if (s[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string shortened(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return std::string(s);
    size_t cut = maxBytes;
    // Back off to the start of a sequence so the kept part stays whole letters.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "... (" + std::to_string(s.size() - cut) + " more bytes)";
}

std::string printable(std::string_view s, size_t maxBytes) {
    static const char* hex = "0123456789ABCDEF";
    // Only what is shown is escaped: a long value is cut before escaping could grow it.
    size_t cut = std::min(s.size(), maxBytes);
    while (cut > 0 && cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    for (char ch : s.substr(0, cut)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    out = validUtf8(out);
    if (cut < s.size()) out += "... (" + std::to_string(s.size() - cut) + " more bytes)";
    return out;
}

size_t firstControl(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return i;
    }
    return std::string_view::npos;
}

}  // namespace engine::text
