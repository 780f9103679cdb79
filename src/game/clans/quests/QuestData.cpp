/*
 * Looks up quests and their targets in the loaded catalogue, and edits the player's saved record
 * of drawn quests. A drawn quest starts as an entry in either the finite or the infinite list,
 * gains progress there, and is then marked rewarded. The static methods share one synced record
 * and find entries by quest id, so a quest must not have two entries. Changing an id that has no
 * entry does nothing.
 */
#include "game/clans/quests/QuestData.h"

#include <algorithm>

#include "game/core/time/ServerTime.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::clans::quests {

namespace {

constexpr char kTag[] = "Quests";
constexpr char kCataloguePath[] = "ConfigSOs/ClanQuests/ClanQuests";

// Gives a pointer into the list itself, so writes through it change the record. Adding to or
// erasing from that list can leave the pointer dangling.
template <class List>
auto FirstWith(List& list, int questId) {
    const auto found = std::ranges::find(list, questId, &QuestProgress::questId);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

const QuestTargetData* Quest::GetTargetDataInfo(int difficulty) const {
    const auto found = std::ranges::find(targetData, difficulty, &QuestTargetData::difficulty);
    if (found != targetData.end()) return &*found;
    Log::Error(kTag, Format("Target data for difficulty: {0} not found for quest id: {1}",
                            difficulty, id));
    return nullptr;
}

int Quest::GetTargetForDifficulty(int difficulty) const {
    const auto* data = GetTargetDataInfo(difficulty);
    return data ? data->target : 0;
}

QuestDetailsJson QuestDetailsJson::Load() {
    return persistence::LoadConfigFromResources<QuestDetailsJson>(kCataloguePath);
}

// The result points into this catalogue's own vector, so the catalogue must outlive it.
const Quest* QuestDetailsJson::GetQuestConfigData(int questId) const {
    const auto found = std::ranges::find(quests, questId, &Quest::id);
    return found == quests.end() ? nullptr : &*found;
}

const QuestTargetData* QuestDetailsJson::GetQuestTargetData(int questId, int difficulty) const {
    const Quest* quest = GetQuestConfigData(questId);
    if (!quest) return nullptr;
    // Searched here because GetTargetDataInfo would log an error for a missing difficulty.
    const auto found =
        std::ranges::find(quest->targetData, difficulty, &QuestTargetData::difficulty);
    return found == quest->targetData.end() ? nullptr : &*found;
}

// Quest 7 drawn at 1700000000 gives "quest 7 1700000000"; drawn again later, it gets another name.
std::string QuestProgress::ClaimName() const {
    return drawnAt == 0 ? "" : Format("quest {0} {1}", questId, drawnAt);
}

// The stamp holds local time as if it were UTC, so reading it back as UTC gives the local day.
// Days start at 1, which leaves 0 free for never.
int QuestsPlayfabData::QuestGeneratedDate() {
    const std::int64_t stamp = Data().questGeneratedTimestamp;
    return stamp == 0 ? 0 : DateTime::FromUnixSeconds(double(stamp)).Day();
}

QuestProgress* QuestsPlayfabData::GetQuestProgressData(int questId) {
    if (auto* entry = FirstWith(InfiniteQuestProgress(), questId)) return entry;
    return FirstWith(FiniteQuestProgress(), questId);
}

// An inactive finite quest counts as completed even if it was never claimed, so clearing the id
// list does not bring it back.
bool QuestsPlayfabData::IsQuestCompleted(int questId) {
    if (const auto* finite = FirstWith(FiniteQuestProgress(), questId);
        finite && (finite->rewarded || finite->inactive)) {
        return true;
    }
    const auto& ids = Data().completedQuestIds;
    return std::ranges::find(ids, questId) != ids.end();
}

void QuestsPlayfabData::CreateProgressDataObject(const Quest& quest, int difficulty, int worldId,
                                                 int restaurantId, const std::string& deeplink) {
    // Inactive finite entries are found too, which is what keeps a finite quest from being offered
    // twice.
    if (GetQuestProgressData(quest.id)) return;
    QuestProgress entry{.questId = quest.id,
                        .difficulty = difficulty,
                        .deeplink = deeplink,
                        .worldId = worldId,
                        .restaurantId = restaurantId,
                        .drawnAt = core::ServerTime::Now().UnixSeconds()};
    (quest.type == RepetitionType::Finite ? FiniteQuestProgress() : InfiniteQuestProgress())
        .push_back(std::move(entry));
    // Stamped before saving, so one save carries both the entry and its time.
    UpdateQuestGeneratedTime();
    Save();
}

void QuestsPlayfabData::UpdateQuestGeneratedTime() {
    Data().questGeneratedTimestamp = core::ServerTime::LocalTime().UnixSeconds();
}

void QuestsPlayfabData::UpdateProgressForQuest(int questId, int progressToAdd) {
    auto* entry = GetQuestProgressData(questId);
    if (!entry) return;
    entry->progress += progressToAdd;
    Save();
}

void QuestsPlayfabData::ResetProgressForQuest(int questId) {
    auto* entry = GetQuestProgressData(questId);
    if (!entry) return;
    entry->progress = 0;
    Save();
}

void QuestsPlayfabData::RewardGivenForQuest(int questId) {
    auto* entry = GetQuestProgressData(questId);
    if (!entry) return;
    entry->rewarded = true;
    Data().completedQuestIds.push_back(questId);
    Save();
}

// Progress is set to the target, not added to it, and `rewarded` stays as it was, so the claim is
// still to come.
void QuestsPlayfabData::QuestDiscarded(int questId, int target) {
    auto* entry = GetQuestProgressData(questId);
    if (!entry) return;
    entry->progress = target;
    Save();
}

// Infinite entries lose their progress here, claimed or not. The completed ids stay until
// ClearCompletedQuestList.
void QuestsPlayfabData::ClearQuestProgressList() {
    InfiniteQuestProgress().clear();
    for (auto& entry : FiniteQuestProgress()) entry.inactive = true;
    Save();
}

void QuestsPlayfabData::RemoveInfiniteQuests(const std::vector<int>& questIds) {
    std::erase_if(InfiniteQuestProgress(), [&](const QuestProgress& entry) {
        return std::ranges::find(questIds, entry.questId) != questIds.end();
    });
}

void QuestsPlayfabData::ClearCompletedQuestList() {
    Log::Info(kTag, "[Quests] Clearing completed quest id list");
    Data().completedQuestIds.clear();
    Save();
}

void QuestsPlayfabData::IncrementQuestCompletedCount() {
    Data().numberOfQuestsCompleted += 1;
    Data().totalQuestsCompletedInCurrentClan += 1;
    Save();
}

// The overall count is kept: after five quests, a reset and one more, the counts are 6 overall and
// 1 in this clan.
void QuestsPlayfabData::ResetQuestCompletedInCurrentClan() {
    Data().totalQuestsCompletedInCurrentClan = 0;
    Save();
}

}  // namespace corvane::clans::quests
