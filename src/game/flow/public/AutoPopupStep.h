#pragma once

namespace corvane::flow {

class WorldMapStateManager;

/// The world map's automatic popups, in the order in which they get their turn.
enum class AutoPopup {
    // Before the selection.
    CommunityReward,
    Announcement,
    PlayerName,
    CalendarWaveComplete,
    Cookathon,
    MergeAssets,
    // The selection: one of these per pass.
    Deal,
    SubscriberMilestone,
    UpgradeMart,
    Delivery,
    AchievementToast,
    PiggyBankUnlock,
    PiggyBank,
    LoginReward,
    DailyRewards,
    PlayerRoomUnlock,
    PlayerRoomTutorial,
    Calendar,
    BattlePassRewards,
    BattlePassIntro,
    BattlePassTutorial,
    BattlePassMainScreen,
    ClanUnlock,
    RaceUnlock,
    RaceEnd,
    RaceIntro,
    RaceRoundLost,
    RaceRoundWon,
    RaceNextRound,
    MergeUnlock,
    MergeTutorial,
    MergePopup,
    RaceMainScreen,
    CommunityPopup,
    Trail,
    // With nothing else to show.
    Narrative,
    // Once the chain has finished and nothing holds the map: one of these.
    BattlePassTrail,
    NextLevel,
};

/// What a step did with its turn.
enum class AutoPopupResult {
    Pass,   ///< the next step has its turn
    Shown,  ///< the pass ends; the chain runs again when the map resumes
    Stop,   ///< the same, and the pass leaves no final wait behind
};

/// As a static in a feature's own file, fills one place in the chain. An empty place passes.
struct AutoPopupStep {
    using Run = AutoPopupResult (*)(WorldMapStateManager& map);

    AutoPopupStep(AutoPopup place, Run run);
    AutoPopupStep(const AutoPopupStep&) = delete;
    ~AutoPopupStep();

    /// Gives the places from `first` to `last` their turn until one does not pass.
    static AutoPopupResult RunFrom(AutoPopup first, AutoPopup last, WorldMapStateManager& map);

    AutoPopup place;
    Run run;
};

}  // namespace corvane::flow
