// The command line and the page's address: any bytes as arguments (split at NUL bytes) and
// as a query string. Both parsers must refuse or accept without crashing, in bounded time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/command_line.hpp"
#include "engine/app/page_query.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args = {"shamble"};
    size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        size_t nul = text.find('\0', start);
        args.push_back(text.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
        if (nul == std::string::npos) break;
        start = nul + 1;
    }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    engine::CommandLine cl = engine::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!cl.options && cl.exitCode == 0 && cl.message.empty()) __builtin_trap();  // neither run nor message
    engine::parsePageQuery(text);
    return 0;
}
