#pragma once
// What the editor's tests share: a scratch folder of their own and the fixture levels.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace editortest {

inline std::string fixture(const std::string& name) {
    return std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/editor/fixtures/" + name;
}

inline std::string readFile(const std::string& path) { return engine::readFile(path).value_or(""); }

// A fresh folder, removed with everything in it when the test ends; paths as text.
class ScratchDir : public testsupport::TempFolder {
public:
    ScratchDir() : TempFolder("shamble-editor") {}
    std::string path() const { return str(); }
    std::string operator/(const std::string& name) const { return file(name); }
};

}  // namespace editortest
