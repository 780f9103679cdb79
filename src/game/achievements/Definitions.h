#pragma once

// What the designers define: achievements with their milestones, and the segments that group them
// by restaurant. Both are read from configuration modules and do not change while the game runs.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::achievements {

ENUM(ActionType, Default = -1, Score = 1, Earned = 2, Collect = 3, WorldProgress = 4, Tip = 5,
     Cooked = 6, ServeC = 7, ServeD = 8, WinLossStreak = 9, Purchase = 10, Collection = 11,
     Combo = 12, TimeSpent = 13, Trashed = 14, Invite = 15, BurnDish = 16, Booster = 17,
     SpeedUp = 18, CompleteEvent = 19, FTUE = 20, Spend = 21, WinWithBooster = 22,
     LossSameLevel = 23, TrashSameLevel = 24, BurnSameLevel = 25, WinConditional = 26,
     LevelCompletion = 27, Count = 28, CollectionAchievement = 30, PurchaseUpgrade = 31);
ENUM(AchievementType, OneTime = 1, Starred = 2, Infinite = 3, Default = 4);
ENUM(AchievementPlatform, Local = 1, Global = 2, Default = 3);

/// What the PerformedOn of an achievement that counts the action on anything reads.
inline constexpr char kCommon[] = "Common";

struct AchievementMilestone {
    int MilestoneId = 0;
    int MilestoneCondition = 0;  ///< the target
    std::string RewardID;
    std::string MilestoneName;
    std::string MilestoneDescription;
    std::string MilestoneNameLocID;
    std::string MilestoneDescLocID;
    FIELDS(MilestoneId, MilestoneCondition, RewardID, MilestoneName, MilestoneDescription,
           MilestoneNameLocID, MilestoneDescLocID)
};

/// One achievement as the file has it.
struct AchiviementJson {
    int AchievementId = 0;
    std::string AchievementName;
    std::string AchievementNameLocalizationKey;
    int AchievementPlatform = 0;
    std::string GooglePlayGamesKey;
    std::string AppleGameCentreKey;
    int GooglePlayGamesXpGained = 0;
    int AppleGameCentreXpGained = 0;
    std::string ActionTypeString;
    std::string PerformedOn;
    int achievementType = 0;
    std::string AchievementTypeString;
    unsigned WorldIndex = 0;
    unsigned SubWorldIndex = 0;
    std::vector<AchievementMilestone> milestones;
    FIELDS(AchievementId, AchievementName, AchievementNameLocalizationKey, AchievementPlatform,
           GooglePlayGamesKey, AppleGameCentreKey, GooglePlayGamesXpGained, AppleGameCentreXpGained,
           ActionTypeString, PerformedOn, achievementType, AchievementTypeString, WorldIndex,
           SubWorldIndex, milestones)
};

struct AchievementsJson {
    std::vector<AchiviementJson> achievements;
    FIELDS(achievements)
};

/// An achievement ready for use. The scope is (0, any) for every world, (w, 0) for one world and
/// (w, r) for one restaurant.
struct AchievementDataObject {
    int AchievementId = 0;
    std::string AchievementName;
    std::string AchievementNameLocalizationKey;
    ActionType actionType = ActionType::Default;
    std::string PerformedOn;
    AchievementType achievementType = AchievementType::OneTime;
    unsigned WorldIndex = 0;
    unsigned SubWorldIndex = 0;
    std::vector<AchievementMilestone> milestones;  ///< ids 1, 2, 3... in order

    const AchievementMilestone* Milestone(int milestoneId) const;
    /// Throws for a milestone that the achievement does not have.
    int GetMilestoneTargetCondition(int milestoneId) const;
    const std::string& GetRewardAtMilestone(int milestoneId) const;
};

/// Throws, with the reason, for a record that cannot be an achievement.
AchievementDataObject FromJson(const AchiviementJson& record);

/// Every definition by id, and by the action it counts and what that is performed on.
class AchievementsHolder {
public:
    /// Replaces everything. A bad record or a repeated id throws and leaves it as it was.
    void PopoulateFromJson(const AchievementsJson& file);

    const AchievementDataObject* Find(int id) const;
    const std::vector<int>& Ids() const { return order; }
    /// PerformedOn -> ids, of one action; null when none counts it.
    const std::map<std::string, std::vector<int>>* GetAchievementMapByActionType(
        ActionType action) const;

private:
    std::map<int, AchievementDataObject> byId;
    std::vector<int> order;
    std::map<ActionType, std::map<std::string, std::vector<int>>> byAction;
};

/// What a segment shows and where, alike in the segments' file and in the designers' sheet.
struct SegmentLook {
    std::string SegmentTitle;
    std::string SegmentTitleLocalizationId;
    std::string AchievementTitle;
    std::string AchievementTitleLocalizationId;
    std::string AchievementDescription;
    std::string AchievementDescriptionLocalizationId;
    unsigned WorldId = 0;
    unsigned RestaurantId = 0;
    std::string SegmentIcon;
    std::string SegmentRewardIcon;
    FIELDS(SegmentTitle, SegmentTitleLocalizationId, AchievementTitle,
           AchievementTitleLocalizationId, AchievementDescription,
           AchievementDescriptionLocalizationId, WorldId, RestaurantId, SegmentIcon,
           SegmentRewardIcon)
};

struct SegmentJson : SegmentLook {
    int id = 0;
    std::vector<int> AchievementsInThisSegment;
    std::string Description;
    std::string RewardId;
    FIELDS_WITH_BASE(SegmentLook, id, AchievementsInThisSegment, Description, RewardId)
};

struct SegmentsJson {
    std::vector<SegmentJson> segments;
    FIELDS(segments)
};

/// The achievements of one restaurant, and the reward for finishing them all.
struct SegmentDataObject : SegmentJson {
    std::set<int> AchievementIdsHash;
};

class SegmentToAchievementMap {
public:
    /// Replaces everything; a repeated id throws and leaves it as it was.
    void PopoulateFromJson(const SegmentsJson& file);
    bool IsInitialized() const { return !segments.empty(); }
    const std::vector<SegmentDataObject>& Segments() const { return segments; }
    const SegmentDataObject* Find(int segmentId) const;
    /// The first segment of this restaurant, or null (logged).
    const SegmentDataObject* GetSegment(unsigned world, unsigned restaurant) const;

    /// Marks the segments that hold an achievement which has just completed.
    void UpdateSegmentProgress(int achievementId);
    bool HasUpdatesInSegments() const { return !segmentsToUpdate.empty(); }
    /// The segments marked since this was last asked, in id order; the marks are cleared.
    std::vector<const SegmentDataObject*> GetUpdatedSegments();

private:
    std::vector<SegmentDataObject> segments;
    std::set<int> segmentsToUpdate;
};

/// Sheets exported from the designers' tables, turned into the two files above.
struct AchievementRawData {
    std::string AchievementID;
    std::string AchievementName;
    std::string AchievementNamelocalizationKey;
    std::string GPlayKey;
    std::string GameCenterKey;
    int GPlayXpVal = 0;
    int GameCenterXpVal = 0;
    std::string AchievementType;
    std::string Action;
    std::string PerformedOn;
    unsigned World = 0;
    unsigned SubWorld = 0;
    int MileStoneID = 0;
    std::string MilestoneDescription;
    std::string MilestoneDescriptionKey;
    int Milestone1Amount = 0;
    std::string Reward_ID;
    FIELDS(AchievementID, AchievementName, AchievementNamelocalizationKey, GPlayKey, GameCenterKey,
           GPlayXpVal, GameCenterXpVal, AchievementType, Action, PerformedOn, World, SubWorld,
           MileStoneID, MilestoneDescription, MilestoneDescriptionKey, Milestone1Amount, Reward_ID)
};
/// A row of the segments' sheet: one per achievement, the first of a segment with its id.
struct SegmentData : SegmentLook {
    std::string SegmentID;
    int AchievementID = 0;
    std::string RewardID;
    FIELDS_WITH_BASE(SegmentLook, SegmentID, AchievementID, RewardID)
};
struct AchievementRawDataSource {
    std::vector<AchievementRawData> achievements;
    FIELDS(achievements)
};
struct SegmentsSource {
    std::vector<SegmentData> Segments;
    FIELDS(Segments)
};

/// Turn a sheet's rows, as JSON, into the file of definitions or of segments. They throw on an id
/// that is not a number, and on a continuation row before any id.
struct AchievementDataConverter {
    static std::string ConvertJson(std::string_view sourceJson);
    static AchievementsJson Convert(const std::vector<AchievementRawData>& rows);
};
struct SegmentDataConverter {
    static std::string ConvertJson(std::string_view sourceJson);
    static SegmentsJson Convert(const std::vector<SegmentData>& rows);
};

}  // namespace corvane::achievements
