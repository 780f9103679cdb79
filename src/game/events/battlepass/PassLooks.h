#pragma once

// What the battle pass's screens share: the season in view, its pictures and its names.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/ServerTime.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::battlepass {

inline constexpr char kScreenName[] = "bp_screen";
inline constexpr char kTicketScreenName[] = "bp_golden_ticket";
inline constexpr char kMainScreenTutorialPref[] = "FTUEBattlePassScreen";
/// The words of the prompt to fetch the event's content.
inline constexpr char kGoldenTicketKey[] = "BP_GoldenTicket";
inline const flow::Event kOpenStoreEvent{"OpenStore"};
inline constexpr char kShowLockOverlayTrigger[] = "ShowLockOverlay";

/// The main screen hears that a screen above it has closed.
struct ResumeBPMainScreenState {};

/// The event that the screens speak of: the live one, else the one that ended last.
inline int ShownEventId() {
    auto& progress = BattlePassProgressData::Me();
    if (const EventBasicProgressData* entry = progress.CurrentEventData()) return entry->id;
    const EventBasicProgressData* last = progress.GetLastEventData();
    return last ? last->id : -1;
}

inline std::string EventKey(BPAssetType type) {
    return BPAssetKeysData::Me()->GetKey(ShownEventId(), type);
}

inline Ref<Sprite> EventSprite(BPAssetType type) {
    const std::string key = EventKey(type);
    return key.empty() ? nullptr : Resources::Load<Sprite>(key);
}

inline void SendButton(const std::string& value, const std::string& screen) {
    Fire(analytics::ButtonClickValues{
        {value, screen, "", ToString(BattlePassProgressData::Me().CurrentEventId())}, {}});
}

/// A number in its shortest form: 2 as "2", 1.5 as "1.5".
inline std::string Short(float value) { return Format("{0}", value); }

inline std::string EventName() {
    const EventListData* config = BasicBattlePassConfigData::Me()->Find(ShownEventId());
    return config ? core::Localize(config->eventName) : std::string();
}

inline void ShowReward(const std::string& rewardId, Image& icon, Text& amount) {
    const std::string granted = GrantedRewardId(rewardId);
    const auto rewards = economy::RewardsOf(granted);
    const bool chest = granted != rewardId;
    if (rewards.empty()) return;
    icon.SetSprite(chest ? Resources::Load<Sprite>("icons/chest")
                         : economy::RewardIcon(rewards[0]));
    amount.SetText(chest ? std::string("x1") : economy::RewardQuantityText(rewards[0]));
}

/// When the running season ends, or the time of the options if none runs.
inline DateTime PassEndDate() {
    auto& progress = BattlePassProgressData::Me();
    const EventBasicProgressData* entry = progress.CurrentEventData();
    return entry ? progress.EndDateOf(*entry) : core::ServerTime::OptionBasedTime();
}

}  // namespace corvane::battlepass
