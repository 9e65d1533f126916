/*
 * Keeps named report producers for the running engine and calls them only when the sections are
 * requested, so the values are those of that moment.
 */
#include "engine/runtime/run_report.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/context.hpp"

namespace engine::report {
namespace {
// The running engine's sections: a new engine starts with none.
struct Sections {
    std::map<std::string, std::function<nlohmann::json()>> byKey;
};
std::map<std::string, std::function<nlohmann::json()>>& reportSections() { return CoreContext::running<Sections>().byKey; }
}  // namespace

void addSection(const std::string& key, std::function<nlohmann::json()> producer) {
    // A later producer under the same key replaces the earlier one.
    reportSections()[key] = std::move(producer);
}

void removeSection(const std::string& key) { reportSections().erase(key); }

nlohmann::json sections() {
    nlohmann::json out = nlohmann::json::object();
    // Empty producers are skipped, since calling an empty std::function throws.
    for (const auto& [key, producer] : reportSections())
        if (producer) out[key] = producer();
    return out;
}

}  // namespace engine::report
