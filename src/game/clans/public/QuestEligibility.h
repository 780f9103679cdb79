#pragma once

// What the clan quests ask of other features, and the one signal of the clan board they count.

#include <memory>
#include <string>

namespace corvane::clans {

/// A feature's say on whether a quest that leads into it may be drawn now.
class IFeatureQuestEligibleChecker {
public:
    virtual ~IFeatureQuestEligibleChecker() = default;
    virtual bool IsFeatureEligible(int questId, int difficulty) = 0;
};

/// As a static in the feature's own .cpp, makes its checker known by the name that the quests'
/// eligibility table gives it:
///
///     const clans::FeatureQuestEligibleCheckerType room("PlayerRoomQuestEligibilityChecker",
///         [] { return std::make_unique<RoomChecker>(); });
struct FeatureQuestEligibleCheckerType {
    using Make = std::unique_ptr<IFeatureQuestEligibleChecker> (*)();
    FeatureQuestEligibleCheckerType(const char* name, Make make);
    FeatureQuestEligibleCheckerType(const FeatureQuestEligibleCheckerType&) = delete;
    ~FeatureQuestEligibleCheckerType();

    /// Null for a name that no feature made known.
    static std::unique_ptr<IFeatureQuestEligibleChecker> Create(const std::string& name);

    const char* name;
    Make make;
};

/// The count that a quest asks for at a difficulty; 0 for one the catalogue lacks.
int QuestTargetOf(int questId, int difficulty);

/// The server took the player's request for superfans.
struct SuperfanRequestedSignal {};

}  // namespace corvane::clans
