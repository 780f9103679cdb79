/*
 * Chooses the story scene to show for the live battle pass event and checks the authored scene
 * data. The lookup runs from the current progress entry to the narration asset for its event id,
 * then to one scene. Progress data holds the narration index, so the controller keeps no position
 * itself.
 */
#include "game/events/battlepass/BattlePassStory.h"

#include "game/events/battlepass/BattlePass.h"

namespace corvane::battlepass {

REGISTER(BPNarrationText);

void BPNarrationText::Check(ContentReport& report) {
    report.Require(restaurantData.size() == 1, "one list of scenes");
    if (restaurantData.empty()) return;
    const auto& scenes = restaurantData.front().narrativeData;
    report.Require(!scenes.empty() && scenes.front().triggerLevel <= 0,
                   "the first scene is due when the event begins: trigger level 0 or less");
    for (const tutorials::NarrativeData& scene : scenes) {
        for (const std::string& fault : tutorials::SceneFaults(scene)) report.Error(fault);
    }
}

namespace {

Ref<BPNarrationText> NarrationOf(int eventId) {
    const std::string key =
        BPAssetKeysData::Me()->GetKey(eventId, BPAssetType::NarrationDataTextAsset);
    return key.empty() ? nullptr : Resources::Load<BPNarrationText>(key);
}

}  // namespace

std::optional<tutorials::NarrativeData> BPNarrationDataController::GetCurrentNarrativeData() {
    const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
    if (!entry || !entry->IsLive()) return std::nullopt;
    const Ref<BPNarrationText> text = NarrationOf(entry->id);
    if (!text || text->restaurantData.empty()) return std::nullopt;
    // Milestone 0 reaches level 0, but milestone 1 reaches level 2, so no milestone gives exactly
    // 1.
    const int reached = entry->currentMilestone == 0 ? 0 : entry->currentMilestone + 1;
    int position = 0;
    for (const tutorials::NarrativeData& scene : text->restaurantData.front().narrativeData) {
        if (scene.triggerLevel > reached) continue;
        // The index counts only due scenes: with levels 0, 2, 5 and reached 2, index 1 returns the
        // second scene and index 2 returns nothing.
        if (position++ == entry->narrationIndex) return scene;
    }
    return std::nullopt;
}

void BPNarrationDataController::OnNarrationClosed() {
    BattlePassProgressData::Me().UpdateNarrationIndex();
}

}  // namespace corvane::battlepass
