#pragma once

namespace corvane::persistence {

/// The order in which features come alive on the entry point's first frame.
enum class StartOrder {
    DataSync,
    Upgrades,
    Currency,
    IAP,
    KVR,
    KVRFTUE,
    Subscribers,
    LaunchAnalytics,
    Ads,
    FTUEAnalytics,
    Clans,
    PiggyBank,
    Superfan,
    ClanQuests,
    StreakEvent,
    DailyRewards,
    BattlePass,
    Download,
    Deals,
    CvLogin,
    Cookathon,
    PlayerRoom,
    RaceEvent,
    BackgroundSound,
    InAppMessaging,
    PostGameBoosters,
    InfiniteBoosters,
    Discord,
    MergeEvent,
    PlayerNamePopup,
    Last,  ///< for features whose place does not matter
};

/// As a static in a feature's own .cpp, joins the feature to the game's start-up:
///
///     const GameModule module({.name = "Currency", .order = StartOrder::Currency,
///                              .forceResolve = [] { CurrencyManager::Me(); }});
class GameModule {
public:
    struct Steps {
        const char* name = "";  ///< settles the order of modules that share a place
        StartOrder order = StartOrder::Last;
        /// When the entry point wakes, before any module's `forceResolve`.
        void (*registerServices)() = nullptr;
        /// On its first frame: builds the services that must exist from the start.
        void (*forceResolve)() = nullptr;
    };

    explicit GameModule(Steps steps);

    /// A module that throws is logged and counted; the others still run.
    static void RegisterAll();
    static void ResolveAll();
};

}  // namespace corvane::persistence
