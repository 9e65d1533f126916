#pragma once
// PortraitLayout: what its object looks like while the screen is taller than wide. A scene is
// authored for landscape; this component lists only what differs in portrait:
//
//   {"type": "PortraitLayout",
//    "rect": {"anchorMin": [0, 0], "anchoredPosition": [0, 140]},       // the RectTransform
//    "set": {"Canvas": {"referenceResolution": [720, 1280]}},            // other components
//    "active": false}                                                    // the object itself
//
// "set" names components of the same object by type and their described fields. The authored
// values of everything listed are kept before the first change and put back when the screen
// turns to landscape, so any number of turns lands on the same layouts.
//
// When: every layout pass (UiModule::layout) first calls followScreen(), so a frame is drawn
// and hit in the shape of its screen, from the first one; fields are also applied when the
// component wakes, before any start() reads them. The active flag changes only in that pass.
// Copies (prefab instances, pages made from a template) carry the authored values in the field
// "landscape", written when the values are first read, so a copy made while the screen is in
// portrait still turns back to the landscape layout.
// Limits: a value that code or a tween changes at run time must not be listed (a turn would
// put the stored value back over it); object references cannot be listed.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec_fwd.hpp"

namespace engine {

struct FieldInfo;

// A JSON object kept as written (checked against the object's components when applied).
struct LayoutValues {
    nlohmann::json json = nlohmann::json::object();
};

// A flag that may be left unsaid (null in files).
struct OptionalFlag {
    bool given = false;
    bool value = false;
};

template <>
struct FieldCodec<LayoutValues> {
    static nlohmann::json save(const LayoutValues& v, SaveContext&);
    static void load(LayoutValues& v, const nlohmann::json& j, LoadContext&);
};

template <>
struct FieldCodec<OptionalFlag> {
    static nlohmann::json save(const OptionalFlag& v, SaveContext&);
    static void load(OptionalFlag& v, const nlohmann::json& j, LoadContext&);
};

class PortraitLayout : public Component {
public:
    static constexpr const char* kTypeName = "PortraitLayout";
    static void describe(class TypeBuilder<PortraitLayout>& t);

    LayoutValues rect;
    LayoutValues set;
    // Unsaid: the active flag is left alone; true or false: the object's flag in portrait.
    OptionalFlag active;
    // The authored values of what the lists name, {"rect": {...}, "set": {...}, "active": b};
    // filled when they are first read. Not for scene files.
    LayoutValues landscape;

    PortraitLayout();
    ~PortraitLayout() override;
    void awake() override;

    // True while the screen (Canvas::screenSize) is taller than wide.
    static bool portrait();
    // Puts every PortraitLayout into the shape of the screen now.
    static void followScreen();

private:
    struct Stored {
        Component* component;
        const FieldInfo* field;
        nlohmann::json portrait, landscape;
    };
    void apply(bool portrait, bool withActive);
    bool collect();

    std::vector<Stored> stored_;
    bool collected_ = false;
    bool activeLandscape_ = true;
    int shape_ = -1;        // -1 not applied yet, 0 landscape, 1 portrait (fields)
    int activeShape_ = -1;  // the same for the active flag
};

}  // namespace engine
