/*
 * Maps progress to eased progress and converts between curves and their names. One table serves
 * both name lookups and the list of curves, while evaluate() picks the formula with its own
 * switch. A new curve therefore needs an entry in the table and a case in the switch.
 */
#include "engine/tween/ease.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/constants.hpp>
#include <glm/gtx/easing.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/text_case.hpp"

namespace engine::tween {

namespace {

struct Entry {
    Ease ease;
    const char* name;
};

// The order must follow the enum, because allEases() returns the curves in table order. A curve
// left out here cannot be found by name, and easeName() reports it as linear.
constexpr Entry kEntries[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},       {Ease::OutQuad, "easeOutQuad"},       {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},     {Ease::OutCubic, "easeOutCubic"},     {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},     {Ease::OutQuart, "easeOutQuart"},     {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},     {Ease::OutQuint, "easeOutQuint"},     {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},       {Ease::OutSine, "easeOutSine"},       {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},       {Ease::OutExpo, "easeOutExpo"},       {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},       {Ease::OutCirc, "easeOutCirc"},       {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},       {Ease::OutBack, "easeOutBack"},       {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},   {Ease::OutBounce, "easeOutBounce"},   {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::Spring, "spring"},
};

// A damped oscillation around the end value that still lands on exactly 1.
double spring(double t) {
    // The squared factor brings the swing to 0 at t = 1, whatever the cosine gives. At t = 0.2 the
    // cosine is 0 and the result is 1; at t = 0.4 the cosine is -1 and the decay about 0.162, so
    // the curve overshoots to about 1.162.
    const double decay = (1.0 - t) * (1.0 - t) * std::exp(-2.0 * t);
    return 1.0 - std::cos(2.5 * glm::pi<double>() * t) * decay;
}

}  // namespace

std::optional<Ease> easeByName(std::string_view name) {
    for (const Entry& e : kEntries)
        if (equalsIgnoreCase(name, e.name)) return e.ease;
    return std::nullopt;
}

const char* easeName(Ease e) {
    for (const Entry& entry : kEntries)
        if (entry.ease == e) return entry.name;
    // A value outside the table gets the name of the curve that evaluate() falls back to.
    return "linear";
}

const std::vector<Ease>& allEases() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<Ease> all = [] {
        std::vector<Ease> v;
        for (const Entry& e : kEntries) v.push_back(e.ease);
        return v;
    }();
    return all;
}

// Handles the ends before choosing a formula, which keeps t inside the range where the glm
// functions are defined. The first test is written as a negation so that NaN also gives 0.
double evaluate(Ease e, double t) {
    // The curve formulas are not exact at the ends in floating point (elastic, expo).
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (e) {
        case Ease::Linear: return t;
        // In curves start slowly, Out curves end slowly and InOut curves do both. For t = 0.5
        // InQuad gives 0.25 and OutQuad 0.75; InOutQuad gives 0.125 at t = 0.25.
        case Ease::InQuad: return glm::quadraticEaseIn(t);
        case Ease::OutQuad: return glm::quadraticEaseOut(t);
        case Ease::InOutQuad: return glm::quadraticEaseInOut(t);
        case Ease::InCubic: return glm::cubicEaseIn(t);
        case Ease::OutCubic: return glm::cubicEaseOut(t);
        case Ease::InOutCubic: return glm::cubicEaseInOut(t);
        case Ease::InQuart: return glm::quarticEaseIn(t);
        case Ease::OutQuart: return glm::quarticEaseOut(t);
        case Ease::InOutQuart: return glm::quarticEaseInOut(t);
        case Ease::InQuint: return glm::quinticEaseIn(t);
        case Ease::OutQuint: return glm::quinticEaseOut(t);
        case Ease::InOutQuint: return glm::quinticEaseInOut(t);
        case Ease::InSine: return glm::sineEaseIn(t);
        case Ease::OutSine: return glm::sineEaseOut(t);
        case Ease::InOutSine: return glm::sineEaseInOut(t);
        // Expo is far steeper: at t = 0.5 InExpo gives 2^-5, about 0.031, and OutExpo about 0.969.
        case Ease::InExpo: return glm::exponentialEaseIn(t);
        case Ease::OutExpo: return glm::exponentialEaseOut(t);
        case Ease::InOutExpo: return glm::exponentialEaseInOut(t);
        case Ease::InCirc: return glm::circularEaseIn(t);
        case Ease::OutCirc: return glm::circularEaseOut(t);
        case Ease::InOutCirc: return glm::circularEaseInOut(t);
        // Back leaves the range 0 to 1: InBack dips below 0 first and OutBack rises above 1 before
        // settling. Callers must not assume a clamped result.
        case Ease::InBack: return glm::backEaseIn(t);
        case Ease::OutBack: return glm::backEaseOut(t);
        case Ease::InOutBack: return glm::backEaseInOut(t);
        case Ease::InElastic: return glm::elasticEaseIn(t);
        case Ease::OutElastic: return glm::elasticEaseOut(t);
        case Ease::InOutElastic: return glm::elasticEaseInOut(t);
        case Ease::InBounce: return glm::bounceEaseIn(t);
        case Ease::OutBounce: return glm::bounceEaseOut(t);
        case Ease::InOutBounce: return glm::bounceEaseInOut(t);
        case Ease::Spring: return spring(t);
    }
    // Reached only by a value that is no listed curve, which then runs as linear.
    return t;
}

}  // namespace engine::tween
