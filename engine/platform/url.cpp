/*
 * Two stateless helpers for text that goes into a URL: one escapes a value byte by byte, the other
 * only accepts or rejects a host.
 */
#include "engine/platform/url.hpp"

#include <cctype>

namespace engine {

std::string percentEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // The high four bits give the first digit, the low four the second: a space, 0x20,
            // becomes %20.
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}

bool isHostName(std::string_view host) {
    std::string_view name = host;
    if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        std::string_view port = host.substr(colon + 1);
        // At most five digits keeps n at or below 99999, so it cannot overflow before the range
        // check.
        if (port.empty() || port.size() > 5) return false;
        long n = 0;
        for (char ch : port) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
            n = n * 10 + (ch - '0');
        }
        if (n < 1 || n > 65535) return false;
        name = host.substr(0, colon);
    }
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.back() == '.') return false;
    // Starting as if after a dot makes a leading hyphen fail like one after a dot.
    char prev = '.';
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (ch == '.') {
            if (prev == '.' || prev == '-') return false;
        } else if (ch == '-') {
            if (prev == '.') return false;
        } else if (!std::isalnum(c)) {
            return false;
        }
        prev = ch;
    }
    return prev != '-';
}

}  // namespace engine
