#pragma once

#include <source_location>
#include <string_view>

namespace corvane::flow {

class WorldMapStateManager;

/// What a step did with its turn.
enum class AutoPopupResult {
    Pass,     ///< the next step has its turn
    Shown,    ///< a state now covers the map, or `WhenPanelsClear` or a `LaterShow` will open one;
              ///< the pass ends and the chain runs again when the map resumes
    Stop,     ///< the same, and the pass leaves no final wait behind
    OnStage,  ///< the pass ends; what the step shows plays on the map itself, and fires
              ///< `ContinueWithAutopopup` when it is over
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

    AutoPopupStep(const char* place, Run run,
                  std::source_location where = std::source_location::current());
    AutoPopupStep(const AutoPopupStep&) = delete;
    ~AutoPopupStep();

    /// Gives the places of a phase their turn, in order, until one does not pass. A step that says
    /// it has shown something while nothing covers the map or waits to has led nowhere: the next
    /// place has its turn, and that one has none until the map is covered again; none until the
    /// next launch if the state it opened closed again within its turn.
    static AutoPopupResult RunPhase(std::string_view phase, WorldMapStateManager& map);

    const char* place;
    Run run;
};

}  // namespace corvane::flow
