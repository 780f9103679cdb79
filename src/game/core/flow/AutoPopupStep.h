#pragma once

#include <string_view>

namespace corvane::flow {

class WorldMapStateManager;

/// What a step did with its turn.
enum class AutoPopupResult {
    Pass,   ///< the next step has its turn
    Shown,  ///< the pass ends; the chain runs again when the map resumes
    Stop,   ///< the same, and the pass leaves no final wait behind
};

/// As a static in a feature's own file, fills one place of the world map's chain of automatic
/// popups. The places and their order are content: each feature lists its own in a `StepPlaces`
/// file of the chain `PopupChain`, in one of its phases:
///
/// | phase | |
/// |---|---|
/// | `before` | before the player counts as arrived |
/// | `selection` | one of these per pass |
/// | `narrative` | with nothing else to show |
/// | `final` | once the chain has finished and nothing holds the map: one of these |
struct AutoPopupStep {
    using Run = AutoPopupResult (*)(WorldMapStateManager& map);
    static constexpr char kChain[] = "PopupChain";

    AutoPopupStep(const char* place, Run run);
    AutoPopupStep(const AutoPopupStep&) = delete;
    ~AutoPopupStep();

    /// Gives the places of a phase their turn, in order, until one does not pass.
    static AutoPopupResult RunPhase(std::string_view phase, WorldMapStateManager& map);

    const char* place;
    Run run;
};

}  // namespace corvane::flow
