/*
 * Answers questions about a quest by joining two sources: the player's progress record and the
 * quest catalogue that QuestManager holds. Where a lookup here finds no entry, it gives zero,
 * false or an empty string. The active list comes from QuestManager, whose lookup can also draw
 * new quests. The monitor keeps one strip entry per quest, built from the record after a gain has
 * been saved.
 */
#include <algorithm>

#include "engine/support/Strings.h"

#include "game/clans/quests/QuestManager.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::clans::quests {

namespace {

constexpr char kTag[] = "Quests";

const QuestDetailsJson* Catalogue() { return QuestManager::Me().GetQuestConfigData(); }

// Takes the first reward of the type; a second one of the same type is not added. Zero when there
// is none.
int QuantityOf(const std::string& rewardId, economy::RewardType type) {
    for (const auto& reward : economy::RewardsOf(rewardId))
        if (reward.type == type) return reward.Quantity;
    return 0;
}

}  // namespace

bool IsQuestPeriodRunning() { return true; }

void TrackKitchenProgress(const Quest& quest, int difficulty, int progress) {
    QuestProgressMonitor::Me().Track(quest, difficulty, progress);
}

void QuestProgressMonitor::Track(const Quest& quest, int difficulty, int progress) {
    const std::string description = QuestDataResolver::Me().GetDescriptionForQuestId(quest.id);
    const int target = quest.GetTargetForDifficulty(difficulty);
    // Save reports even when nothing was counted, for example when the place did not match, and
    // such a call must leave the strip alone.
    if (progress < 1) return;
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(quest.id);
    const int total = entry ? entry->progress : 0;
    // The total already includes this gain, as Save updates the record first. With a target of 10,
    // a total of 12 after a gain of 3 was 9 before, so it is shown; a total of 13 was 10 before
    // and is skipped.
    if (total - progress >= target) return;  // it was complete before this gain
    QuestProgressedData data{quest.id, quest.iconName, progress, total, target, description};
    const auto found = std::ranges::find(progressedQuests, quest.id, &QuestProgressedData::questId);
    if (found == progressedQuests.end()) {
        progressedQuests.push_back(std::move(data));
    } else {
        *found = std::move(data);
    }
}

// Can change the record: QuestManager refills empty quest slots while it collects the active ones.
std::vector<int> QuestDataResolver::GetActiveQuestIds() {
    return QuestManager::Me().GetActiveQuestIds();
}

int QuestDataResolver::GetDifficultyForActiveQuest(int questId) {
    return QuestManager::Me().GetDifficultyForActiveQuestIds(questId);
}

int QuestDataResolver::GetProgressForQuestId(int questId) const {
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(questId);
    return entry ? entry->progress : 0;
}

int QuestDataResolver::GetTargetForQuestId(int questId, int difficulty) const {
    const auto* target =
        Catalogue() ? Catalogue()->GetQuestTargetData(questId, difficulty) : nullptr;
    return target ? target->target : 0;
}

bool QuestDataResolver::IsClaimed(int questId) const {
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(questId);
    return entry && entry->rewarded;
}

std::string QuestDataResolver::GetIconNameForQuestId(int questId) const {
    const Quest* quest = Catalogue() ? Catalogue()->GetQuestConfigData(questId) : nullptr;
    if (quest) return quest->iconName;
    Log::Error(kTag, Format("[Quests] Quest data not found for id: {0} ", questId));
    return {};
}

std::string QuestDataResolver::GetRewardIdForQuestId(int questId, int difficulty) const {
    const auto* target =
        Catalogue() ? Catalogue()->GetQuestTargetData(questId, difficulty) : nullptr;
    return target ? target->rewardId : std::string();
}

int QuestDataResolver::GetCoinRewardForQuestId(int questId, int difficulty) const {
    return QuantityOf(GetRewardIdForQuestId(questId, difficulty),
                      economy::RewardType::GrindCurrency);
}

int QuestDataResolver::GetTrophiesRewardForQuestId(int questId, int difficulty) const {
    return QuantityOf(GetRewardIdForQuestId(questId, difficulty), economy::RewardType::Trophies);
}

void QuestDataResolver::SetRewardClaimedForQuestId(int questId) {
    QuestsPlayfabData::RewardGivenForQuest(questId);
}

void QuestDataResolver::DiscardQuest(int questId, int difficulty) {
    if (!Catalogue() || !Catalogue()->GetQuestConfigData(questId)) return;
    QuestsPlayfabData::QuestDiscarded(questId, GetTargetForQuestId(questId, difficulty));
}

std::string QuestDataResolver::GetDescriptionForQuestId(int questId) const {
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(questId);
    if (!entry) {
        Log::Error(kTag, Format("ProgressData is null for quest id: {0}", questId));
        return {};
    }
    const Quest* quest = Catalogue() ? Catalogue()->GetQuestConfigData(questId) : nullptr;
    if (!quest) return {};
    const auto [world, restaurant] = LastUnlockedWorldAndRestaurant();
    // Records hold 0 for the latest restaurant and -1 for any, and neither is a place with a name,
    // so both take the last unlocked one. A record of 0 and 0, with world 3, restaurant 2 unlocked
    // last, looks up W3R2_RestaurantName first.
    const worldmap::Place place{
        unsigned(entry->worldId >= 1 ? entry->worldId : world),
        unsigned(entry->restaurantId >= 1 ? entry->restaurantId : restaurant)};
    // The restaurant by its own name, as the map shows it; never a raw key.
    const std::string name =
        core::LocalizeOr(Format("W{0}R{1}_RestaurantName", place.world, place.position),
                         core::LocalizeOr(Format("RestaurantName{0}", place.Id()), place.Label()));
    const int target = GetTargetForQuestId(questId, entry->difficulty);
    std::string text = core::CountedText(quest->descriptionKey, target);
    text = Replace(text, "{0}", std::to_string(target));
    return Replace(text, "{1}", name);
}

std::string QuestDataResolver::GetDeeplinkForQuestId(int questId) const {
    const auto* entry = QuestsPlayfabData::GetQuestProgressData(questId);
    if (!entry) return {};
    if (entry->worldId > 0 || entry->restaurantId > 0) return entry->deeplink;
    const auto [world, restaurant] = LastUnlockedWorldAndRestaurant();
    const std::string latest = Format("w{0}r{1}", world, restaurant);
    // Quests for the latest or any restaurant were stored with w0r0 or w-1r-1 in the link. Filling
    // in the place on each read lets the link follow the player: with world 3, restaurant 2
    // unlocked last, both become w3r2.
    return Replace(Replace(entry->deeplink, "w0r0", latest), "w-1r-1", latest);
}

unsigned QuestDataResolver::NotificationCount() const {
    if (!IsQuestPeriodRunning()) return 0;
    unsigned count = 0;
    auto& self = const_cast<QuestDataResolver&>(*this);
    for (const int id : self.GetActiveQuestIds()) {
        const int target = GetTargetForQuestId(id, self.GetDifficultyForActiveQuest(id));
        // An infinite quest stays among the active ones after its claim, so the claimed flag must
        // be tested here too.
        if (GetProgressForQuestId(id) >= target && !IsClaimed(id)) ++count;
    }
    return count;
}

}  // namespace corvane::clans::quests
