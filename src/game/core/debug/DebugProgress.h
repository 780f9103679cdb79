#pragma once

#include <string_view>
#include <vector>

namespace corvane::debug {

/// As a static in a feature's own file, a button on the panel's "Reset" tab that puts the
/// feature's saved progress back to a new player's, first-time sequences and all. Only that
/// feature's records change; the panel then quits the game, so that the feature starts afresh at
/// the next launch.
///
///     const debug::ProgressReset roomReset({.name = "PlayerRoom", .label = "Player room",
///                                           .reset = [] { roomRecord.Set({}); }});
struct ProgressReset {
    struct Steps {
        const char* name = "";
        const char* label = "";
        void (*reset)() = nullptr;
        int order = 0;
    };

    explicit ProgressReset(Steps steps);
    ProgressReset(const ProgressReset&) = delete;
    ~ProgressReset();

    /// In order of `order`, then of name.
    static std::vector<const ProgressReset*> All();
    /// Null for a name that no feature registered.
    static const ProgressReset* Find(std::string_view name);

    Steps steps;
};

/// As a static in a feature's own file, what a jump to a restaurant does to the feature: mark its
/// unlock sequence and first-time tutorial as seen, so that the account does not play them again.
/// Which handlers run, in which order and for which feature is content (`ContentUnlockFTUEData`
/// in content/debug); each runs only once the new progress has reached its feature's unlock
/// point (`isUnlocked`, or else `level::IsFeatureUnlocked` of the feature), and leaves a record
/// that was never saved alone.
///
///     const debug::UnlockHandler roomUnlock({.name = "PlayerRoomDebugUnlockHandler",
///                                            .execute = [] { ... }});
struct UnlockHandler {
    struct Steps {
        const char* name = "";
        void (*execute)() = nullptr;
        bool (*isUnlocked)() = nullptr;
    };

    explicit UnlockHandler(Steps steps);
    UnlockHandler(const UnlockHandler&) = delete;
    ~UnlockHandler();

    /// Null for a name that no feature registered.
    static const UnlockHandler* Find(std::string_view name);

    Steps steps;
};

}  // namespace corvane::debug
