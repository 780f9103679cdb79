#pragma once

#include <string>

#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"

namespace corvane::level {

/// The level being played, in every mode.
inline const flow::State kGameplayState{"Gameplay"};

// The events that a level raises unless its mode says otherwise.
/// Takes each step of the loading to the next.
inline const flow::Event kLevelStepDoneEvent{"LevelStepDone"};
inline const flow::Event kLevelWonEvent{"LevelWon"};
inline const flow::Event kPostGameOfferEvent{"ShowPostGameOffer"};
inline const flow::Event kConfirmLeaveEvent{"ConfirmLeave"};

/// What kind of level is being played: the story's, a wave of the calendar, or the merge event's.
ENUM(LevelMode, Normal, CalendarWave, Merge);

/// The mode of the level being played, or about to be: `Normal` unless a feature says otherwise.
LevelMode CurrentLevelMode();
/// The feature that starts a level of its own mode sets it before it raises `StartLevel`. The map
/// sets `Normal` again whenever it is entered or resumed.
void SetLevelMode(LevelMode mode);

struct LevelData;

/// As a static in the feature of a mode, hands level loading the level to play while its mode
/// plays, in place of the story's; null while it has none. Its restaurant comes the same way,
/// through `LevelDataLoader::SetStreetData`.
///
///     const level::ModeLevelSource source(level::LevelMode::CalendarWave, &CurrentWaveData);
struct ModeLevelSource {
    using Get = const LevelData* (*)();

    ModeLevelSource(LevelMode mode, Get get);
    ModeLevelSource(const ModeLevelSource&) = delete;
    ~ModeLevelSource();

    /// The level of the current mode's source, or null for the story's.
    static const LevelData* Current();

    LevelMode mode;
    Get get;
};

/// How a level of one mode differs from the story's, for level loading, boosters, results and
/// analytics to ask. A feature with a mode declares its rules in its own content:
///
///     {"$type": "LevelModeRules", "mode": "CalendarWave", "wonEvent": "WaveWon", ...}
///
/// A mode without rules plays as the story does.
class LevelModeRules : public Asset {
    ASSET(LevelModeRules, Asset, mode, setUpEvent, wonEvent, lostEvent, leaveEvent, canReplay,
          keepsBoostersOnExit, isStory, analyticsLevelType, hasInfiniteBoosters)

public:
    static Ref<LevelModeRules> Of(LevelMode mode);
    static Ref<LevelModeRules> Current() { return Of(CurrentLevelMode()); }

    void Check(ContentReport& report) override;

    LevelMode mode = LevelMode::Normal;
    /// Raised once the level is set up. The story's shows the goal and plays; a mode with screens
    /// of its own before play takes it from there, and raises `LevelStepDone` from its last one.
    flow::EventName setUpEvent = kLevelStepDoneEvent;
    /// Raised when the result calculation finds the level won. The story's leads through what
    /// features add after a win (`LevelWonStep`) to the win screen.
    flow::EventName wonEvent = kLevelWonEvent;
    /// Raised when it finds the level lost. The story's offers to play on; a mode with an event
    /// of its own takes the lost level from there, and the level reports it lost at once.
    flow::EventName lostEvent = kPostGameOfferEvent;
    /// Raised by the pause menu's leave. The story's asks, and gives the level up.
    flow::EventName leaveEvent = kConfirmLeaveEvent;
    /// The pause menu offers to play the level again, for a life.
    bool canReplay = true;
    /// The boosters stay active when the level is left, for the next level of the mode.
    bool keepsBoostersOnExit = false;
    /// Its result counts for the story: the map then offers the next level and the upgrade mart.
    bool isStory = true;
    /// The level type that analytics reports; empty for the level's own.
    std::string analyticsLevelType;
    /// Infinite boosters that the player has won run in its levels too.
    bool hasInfiniteBoosters = true;
};

}  // namespace corvane::level
