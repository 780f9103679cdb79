// The popups of a season's start and end: the intro, and the rewards that an ended season owed.

#include <map>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/PassLooks.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::battlepass {

/// A new event introduces itself, with a picture for the player's avatar.
class BPIntroPopupView : public ui::UI {
    COMPONENT(BPIntroPopupView, UI, popupBgImage, eventTitle)

    void OnInitialize() override {
        const bool female = persistence::profileRecord->avatarData.avatarGender ==
                            persistence::AvatarGender::Female;
        if (const auto picture = EventSprite(female ? BPAssetType::FemaleTriggerPopupBg
                                                    : BPAssetType::MaleTriggerPopupBg)) {
            popupBgImage->SetSprite(picture);
        }
        eventTitle->SetText(EventName());
        // Shown is seen: the map, which asks again as soon as this closes, offers it no more.
        BattlePassProgressData::Me().UpdateIntroScreenStatus();
    }

    Ref<Image> popupBgImage;
    Ref<Text> eventTitle;
};
REGISTER(BPIntroPopupView);

/// The rewards that an ended event still owed: Collect, or the close, takes them all at once.
class UnclaimedRewardScreenView : public ui::UI {
    COMPONENT(UnclaimedRewardScreenView, UI, seasonTextWidget, rewardParent, unclaimedReward,
              btnCollectAll)

    void OnInitialize() override {
        const EventBasicProgressData* last = BattlePassProgressData::Me().GetLastEndedEvent();
        const EventListData* config =
            last ? BasicBattlePassConfigData::Me()->Find(last->id) : nullptr;
        std::string text = core::LocalizeOr("BP_UnclaimedRewards2",
                                            "Hey <PlayerName>, you have unclaimed rewards "
                                            "from {0}.");
        // The season's title in the player's language, else as the configuration has it.
        text = Format(text,
                      config ? core::LocalizeOr(Format("BattlePassSeasonTitle{0}", config->eventId),
                                                config->eventTitle)
                             : std::string());
        const auto at = text.find("<PlayerName>");
        if (at != std::string::npos) {
            text.replace(at, 12, persistence::profileRecord->playerName);
        }
        seasonTextWidget->SetText(text);
        std::map<std::string, std::pair<Ref<GameObject>, economy::Reward>> lines;
        for (const std::string& id : BPController::Me().UnclaimedRewardIds()) {
            for (const economy::Reward& reward : economy::RewardsOf(id)) {
                // Rewards of one picture share a line: gems with gems, a booster with its kind.
                auto& [line, total] = lines[EnumName(reward.type) + ":" + reward.InteralSystemID];
                if (!line) {
                    line = unclaimedReward.Instantiate(rewardParent);
                    total = reward;
                } else {
                    total.Quantity += reward.Quantity;
                }
                economy::ShowRewardLook(*line, total);
            }
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnCollectAll || widget == backButton) Collect();
    }

    void OnDestroy() override {
        // Swept away by another screen, it still leaves the rewards with the player.
        if (!isTaken && BPController::Me().ClaimUnclaimedRewards()) Told();
        UI::OnDestroy();
    }

private:
    /// The tap takes the rewards and closes the screen: the claim is made before the screen goes,
    /// so the map, which asks again as soon as it is back, finds nothing more owed.
    void Collect() {
        if (std::exchange(isTaken, true)) return;
        const bool isPaid = BPController::Me().ClaimUnclaimedRewards();
        flow::Close(*this);
        if (isPaid) Told();
    }

    void Told() {
        const EventBasicProgressData* last = BattlePassProgressData::Me().GetLastEndedEvent();
        Fire(analytics::ButtonClickValues{
            {"bp_reward", kScreenName, "", ToString(last ? last->id : -1)}, {}});
        flow::Raise(*this, economy::kShowRewardsEvent);
    }

    Ref<Text> seasonTextWidget;
    Ref<GameObject> rewardParent;
    Template<> unclaimedReward;
    Ref<ui::UIWidget> btnCollectAll;
    bool isTaken = false;
};
REGISTER(UnclaimedRewardScreenView);

}  // namespace corvane::battlepass
