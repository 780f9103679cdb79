#pragma once

// The merge event's content document: the events on offer, their levels, dishes, customers,
// rewards and onboarding steps. Keys are the field names; enumerations are numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::merge {

/// A whole range, drawn from `min` to `max` inclusive.
struct MinMax {
    int min = 0;
    int max = 0;
    int Draw() const { return max <= min ? min : Random::Stream("merge").Range(min, max + 1); }
    FIELDS(min, max)
};

struct GridSize {
    std::uint8_t rows = 0;
    std::uint8_t columns = 0;
    FIELDS(rows, columns)
};

/// A level's own value for an event-wide setting, in force only while `shouldOverride`.
template <class T>
struct Override {
    bool shouldOverride = false;
    T overrides{};
    FIELDS(shouldOverride, overrides)
};

/// The level's value when its override is on, else the event's.
template <class M>
M GetCheckAndValue(const M& valueFromEventInfo, const std::optional<Override<M>>& fromLevel) {
    return fromLevel && fromLevel->shouldOverride ? fromLevel->overrides : valueFromEventInfo;
}

ENUM(CustomerTypes, None = 0, Regular = 1, Royal = 2, Loyal = 3, Impatient = 4, Indecisive = 5);
/// An indecisive customer makes up its mind this many seconds after it sits down, at the latest.
inline constexpr int kIndecisiveLatestOrderSeconds = 5;

struct CustomerProbability {
    CustomerTypes type = CustomerTypes::None;
    int probability = 0;
    FIELDS(type, probability)
};

struct CustomerWaitTime {
    CustomerTypes type = CustomerTypes::None;
    MinMax waitTimeRange;
    float initialPercentage = 0;
    float serveAdditionPercentage = 0;
    FIELDS(type, waitTimeRange, initialPercentage, serveAdditionPercentage)
};

struct OrderCountProbability {
    int count = 0;
    int probability = 0;
    FIELDS(count, probability)
};

/// A dish family and its merge level, 1 for the lowest.
struct Dish {
    std::string id;
    int level = 0;
    bool operator==(const Dish& other) const { return id == other.id && level == other.level; }
    FIELDS(id, level)
};

struct DishProbability : Dish {
    int probability = 0;
    bool operator==(const DishProbability& other) const {
        return Dish::operator==(other) && probability == other.probability;
    }
    FIELDS_WITH_BASE(Dish, probability)
};

struct DishGenerationSettings {
    float interval = 0;
    int count = 0;
    FIELDS(interval, count)
};

struct DishGenerationProbability {
    int orderItemProbability = 0;
    int nonOrderItemProbability = 0;
    FIELDS(orderItemProbability, nonOrderItemProbability)
};

struct DishDisappearSetting {
    bool isActive = false;
    float startAfterSec = 0;
    MinMax disappearRange;
    FIELDS(isActive, startAfterSec, disappearRange)
};

ENUM(RewardCategory, Sticker = 0, Consumables = 1, InstantTimeBased = 2);

/// What every reward of an event has: its id within its list and the tokens that unlock it.
struct GenericRewardData {
    std::string name;
    int id = 0;
    int counts = 0;
    int tokenRequired = 0;
    FIELDS(name, id, counts, tokenRequired)
};

/// A reward of the game's catalogue (`rewardGroupId`), or one described by `type` and `counts`.
struct MilestoneReward : GenericRewardData {
    RewardCategory category = RewardCategory::Consumables;
    int type = 0;
    std::string rewardGroupId;
    FIELDS_WITH_BASE(GenericRewardData, category, type, rewardGroupId)
};

/// A sticker of the event's chapter in the sticker book.
struct SpecialReward : GenericRewardData {
    FIELDS_WITH_BASE(GenericRewardData)
};

struct CollectionCompletionReward {
    bool isActive = false;
    std::vector<MilestoneReward> rewards;
    FIELDS(isActive, rewards)
};

struct Rewards {
    std::vector<MilestoneReward> milestones;
    std::vector<SpecialReward> special;
    CollectionCompletionReward collectionCompletion;

    FIELDS(milestones, special, collectionCompletion)
};

struct Level {
    int levelNo = 0;
    MinMax customerCount;
    std::uint8_t fullyUnservedCustomerToLoose = 0;
    std::vector<CustomerWaitTime> customerWaitTime;
    long long maxDishCount = 0;
    std::vector<OrderCountProbability> orderCountProbability;
    std::vector<DishProbability> askProbability;
    std::optional<Override<std::uint8_t>> tokenPerCustomer;
    std::optional<Override<std::uint8_t>> maxCustomerAtTime;
    std::optional<Override<MinMax>> customerSpawnInterval;
    std::optional<Override<GridSize>> gridSize;
    std::optional<Override<DishDisappearSetting>> disappearInfo;
    std::optional<Override<DishGenerationSettings>> generationInfo;
    std::optional<Override<DishGenerationProbability>> generationProbability;
    std::optional<Override<std::vector<CustomerProbability>>> customerProbability;

    /// Drawn once per loaded level, from `customerCount`.
    int GetMaxCustomerToServe();

    FIELDS(levelNo, customerCount, fullyUnservedCustomerToLoose, customerWaitTime, maxDishCount,
           orderCountProbability, askProbability, tokenPerCustomer, maxCustomerAtTime,
           customerSpawnInterval, gridSize, disappearInfo, generationInfo, generationProbability,
           customerProbability)

private:
    std::uint8_t maxCustomerToServe = 0;
};

/// The levels of an event; the array sits one key deeper than its name suggests.
struct LevelData {
    std::vector<Level> levels;
    /// Sorts by `levelNo` once.
    void Sort();
    FIELDS(levels)

private:
    bool isSorted = false;
};

struct EventMeta {
    std::string title;
    std::uint8_t id = 0;
    long long duration = 0;  ///< minutes from the player's start
    std::string tokenName;
    GridSize groceryBasketLocation;
    std::uint8_t tokenPerCustomer = 0;
    std::uint8_t maxCustomerAtTime = 0;
    MinMax customerSpawnInterval;
    GridSize gridSize;
    std::vector<CustomerProbability> customerProbability;
    DishDisappearSetting disappearInfo;
    DishGenerationSettings generationInfo;
    DishGenerationProbability generationProbability;
    Rewards rewards;
    LevelData levels;

    /// The level of that number, or none.
    const Level* FindLevel(int levelNo) const;
    int LevelCount() const { return static_cast<int>(levels.levels.size()); }

    FIELDS(title, id, duration, tokenName, groceryBasketLocation, tokenPerCustomer,
           maxCustomerAtTime, customerSpawnInterval, gridSize, customerProbability, disappearInfo,
           generationInfo, generationProbability, rewards, levels)
};

struct CustomVector2 {
    float x = 0;
    float y = 0;
    FIELDS(x, y)
};

struct RowColPosition {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    FIELDS(row, column)
};

ENUM(BlockerType, None = 0, Normal = 1, RectBlocker = 2, CircleBlocker = 3);
ENUM(Interaction, None = 0, TapOnCell = 1, DoubleTapCell = 2, DragToCell = 3, DoubleTapOrDrag = 4,
     DragToCounter = 5, TanAnyWhere = 6);

/// What the onboarding display is handed of every step.
struct FtueBaseInfo {
    std::string ftueName;
    std::string dialogLocKey;
    std::string dialog;
    bool showCharacter = false;
    bool isFlipped = false;
    CustomVector2 characterAnchor;
    CustomVector2 characterAnchoredPos;
    bool showHand = false;
    float handScale = 1;
    std::string handAnimationTrigger;
    CustomVector2 handOffset;
    BlockerType blockerType = BlockerType::None;
    float blockerOpacity = 0;
    CustomVector2 maskAnchor;
    CustomVector2 maskAnchoredPos;
    CustomVector2 maskSizeDelta;
    std::vector<std::string> objectsPathToHighlight;
    FIELDS(ftueName, dialogLocKey, dialog, showCharacter, isFlipped, characterAnchor,
           characterAnchoredPos, showHand, handScale, handAnimationTrigger, handOffset, blockerType,
           blockerOpacity, maskAnchor, maskAnchoredPos, maskSizeDelta, objectsPathToHighlight)
};

/// A step of the event's screens; steps run 1, 2, 3... across all of them.
struct RootFtueStep : FtueBaseInfo {
    int id = 0;
    int screen = 0;  ///< an `EventScreen`
    bool hasSubStep = false;
    bool showTapToContinue = false;
    FIELDS_WITH_BASE(FtueBaseInfo, id, screen, hasSubStep, showTapToContinue)
};

struct TriggerFtue : FtueBaseInfo {
    std::string feature;
    std::string triggerFtueId;
    int triggerValue = 0;
    std::string targetObjectName;
    FIELDS_WITH_BASE(FtueBaseInfo, feature, triggerFtueId, triggerValue, targetObjectName)
};

struct LevelFtueStep : FtueBaseInfo {
    bool showHintGlow = false;
    std::string targetObjectName;
    std::string feature;
    Interaction interactionType = Interaction::None;
    RowColPosition clickCell;
    RowColPosition dragEndCell;
    CustomVector2 dragEndOffset;
    FIELDS_WITH_BASE(FtueBaseInfo, showHintGlow, targetObjectName, feature, interactionType,
                     clickCell, dragEndCell, dragEndOffset)
};

struct FtueDish : Dish {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    FIELDS_WITH_BASE(Dish, row, column)
};

struct FtueCustomer {
    CustomerTypes customerType = CustomerTypes::None;
    std::vector<Dish> ftueDish;
    FIELDS(customerType, ftueDish)
};

struct LevelFtueInfo {
    std::string name;
    std::uint8_t levelNo = 0;
    bool isActive = false;
    std::uint8_t maxCustomerAtTime = 0;
    RowColPosition dishGeneratorPosition;
    std::vector<LevelFtueStep> ftueSteps;
    std::vector<FtueDish> ftueDishToGenerate;
    std::vector<FtueCustomer> Customers;
    FIELDS(name, levelNo, isActive, maxCustomerAtTime, dishGeneratorPosition, ftueSteps,
           ftueDishToGenerate, Customers)
};

/// The root of the content document.
struct EventCoreData {
    std::vector<RootFtueStep> rootFtueSteps;
    std::vector<TriggerFtue> triggerFtue;
    std::vector<LevelFtueInfo> levelFtue;
    std::vector<EventMeta> events;

    const EventMeta* FindEvent(int id) const;
    FIELDS(rootFtueSteps, triggerFtue, levelFtue, events)
};

/// What is wrong with a document, one line each; empty when it is sound.
std::vector<std::string> ContentProblems(const EventCoreData& data);

/// Where the event's content module is, which the game and its rules read through: a download of
/// it, or a version kept on the device, is held to the same rules as the shipped copy.
inline constexpr char kEventDocumentPath[] = "ConfigSOs/MergeEvent/MergeEventConfig";

/// The event's content module.
class MergeEventConfigAsset : public persistence::ConfigDataAsset {
    ASSET(MergeEventConfigAsset, ConfigDataAsset)
};

}  // namespace corvane::merge
