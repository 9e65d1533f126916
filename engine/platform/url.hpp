#pragma once
// Pieces of URLs built from configured values.
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside the unreserved set (letters, digits, - . _ ~), so the
// value stays one query value or path segment whatever it holds ("a b&c" -> "a%20b%26c").
std::string percentEncode(std::string_view value);

// A host name: labels of letters, digits and hyphens separated by dots, optionally a port.
// Anything else (a slash, a user part, spaces) would change where a URL points.
bool isHostName(std::string_view host);

}  // namespace engine
