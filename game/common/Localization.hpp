#pragma once
// Localization: the scene's language tables (text assets of key=value lines) and the table in
// force. GetString returns the text of a key in that table, or the key itself. Each scene
// that shows localized text carries its own; it never survives a scene load.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/text_asset.hpp"
#include "game/common/Singleton.hpp"

namespace game {

using LanguageTable = std::map<std::string, std::string>;

class Localization : public Singleton<Localization> {
public:
    static constexpr const char* kTypeName = "Localization";
    static void describe(engine::TypeBuilder<Localization>& t);
    static std::string singletonTypeName() { return "Localization"; }

    // A parameterless notification raised at each SetLanguage; ids remove subscribers.
    class Notification {
    public:
        int add(std::function<void()> fn);
        void remove(int id);
        void raise() const;
        size_t size() const { return subs_.size(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> subs_;
        int next_ = 0;
    };

    Notification onLocalize;
    std::vector<engine::TextAsset> languages;
    std::optional<std::map<std::string, LanguageTable>> data;
    const LanguageTable* CurrentData = nullptr;

    static std::string Get(const std::string& key);
    std::string GetString(const std::string& key);
    void SetLanguage(int id);
    void Generate();

    // Parses one table; a repeated key keeps its first entry and logs a warning naming the
    // table and the key.
    static LanguageTable parseTable(const std::string& text, const std::string& tableName);
};

}  // namespace game
