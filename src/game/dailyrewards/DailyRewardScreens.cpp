// The daily popup: the seven days of the calendar, and the presentation of today's reward.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/dailyrewards/DailyRewardSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::dailyrewards {

/// The texts and pictures that dress the seven days.
class DailyRewardSlotData : public Asset {
    ASSET(DailyRewardSlotData, Asset, dayKey, hashTags, characterImages)

public:
    // Both lists are indexed by the shuffled numbers of DailyRewardSystem, which run from 0 to
    // kTotalDays - 1, so a shorter list would leave some day without its text or picture.
    void Check(ContentReport& report) override {
        report.Require(hashTags.size() == kTotalDays, "a hashtag is needed for each day");
        report.Require(characterImages.size() == kTotalDays, "a picture is needed for each day");
    }

    // Days count from 0 in the code and from 1 on screen: day 0 is shown as 1.
    std::string DayLabel(int day) const { return core::Localize(dayKey, day + 1); }
    // The index comes from GetTagIndex and is not the day itself. Outside the list the tag is an
    // empty string.
    std::string Tag(int index) const {
        return index >= 0 && index < static_cast<int>(hashTags.size())
                   ? core::Localize(hashTags[index])
                   : std::string();
    }
    // Null outside the list; both callers then keep the picture that is already there.
    Ref<Sprite> Character(int index) const {
        return index >= 0 && index < static_cast<int>(characterImages.size())
                   ? characterImages[index]
                   : nullptr;
    }

    std::string dayKey;
    std::vector<std::string> hashTags;
    std::vector<Ref<Sprite>> characterImages;
};
REGISTER(DailyRewardSlotData);

namespace {

/// The first reward of a day, which stands for all of it.
std::optional<economy::Reward> FirstReward(const std::string& rewardId) {
    // An empty id stands for a day without a reward and is not looked up in the catalogue.
    if (rewardId.empty()) return std::nullopt;
    auto rewards = economy::RewardsOf(rewardId);
    if (rewards.empty()) return std::nullopt;
    return rewards.front();
}

void ShowReward(const std::string& rewardId, Image& icon, Text& amount) {
    const auto reward = FirstReward(rewardId);
    // Icon and amount are switched on or off before the early return, so a slot that is drawn
    // again without a reward does not keep its old one.
    icon.SetActive(reward.has_value());
    amount.SetActive(reward.has_value());
    if (!reward) return;
    icon.SetSprite(economy::RewardIcon(*reward));
    amount.SetText(economy::RewardQuantityText(*reward));
}

}  // namespace

namespace {

/// A day that holds several things shows each of them in place of its picture.
void ShowContents(const std::string& rewardId, const Ref<GameObject>& contents,
                  const Template<>& item, GameObject& single) {
    const auto rewards =
        rewardId.empty() ? std::vector<economy::Reward>{} : economy::RewardsOf(rewardId);
    // None or one reward keeps the single look, which ShowReward has filled; two or more switch to
    // the list.
    const bool several = rewards.size() > 1;
    contents->SetActive(several);
    single.SetActive(!several);
    if (!several) return;
    // Slots are drawn again on each refresh and language change. Without this the items would pile
    // up: a day of three rewards would show six after the second draw.
    contents->DestroyChildren();
    for (const economy::Reward& reward : rewards)
        economy::ShowRewardLook(*item.Instantiate(contents), reward);
}

}  // namespace

/// One day of the calendar: to come, today's, or taken.
class DailyLoginRewardSlotsUI : public Component {
    COMPONENT(DailyLoginRewardSlotsUI, Component, SlotNumber, slotData, label, character,
              rewardIcon, rewardAmount, single, contents, contentItem, todayLook, takenLook,
              comingLook)

public:
    // Stores the number without drawing. InitSlot has to run afterwards, as the calendar does
    // through Refresh.
    void SlotNumberIs(int day) { SlotNumber = day; }

    void InitSlot() {
        auto& system = DailyRewardSystem::Me();
        const int today = system.GetCurrentRewardDay();
        // With today at 3, slots 0 to 2 are taken and slots from 4 on are to come. Slot 3 is
        // today's until HasShownRewardClaimed is set, and then counts as taken. So exactly one of
        // the three looks is on.
        const bool isTaken =
            SlotNumber < today || (SlotNumber == today && system.HasShownRewardClaimed);
        const bool isToday = SlotNumber == today && !isTaken;
        todayLook->SetActive(isToday);
        takenLook->SetActive(isTaken);
        comingLook->SetActive(!isToday && !isTaken);
        // A taken day trades its day number for its hashtag.
        label->SetText(isTaken ? slotData->Tag(system.GetTagIndex(SlotNumber))
                               : slotData->DayLabel(SlotNumber));
        if (const auto picture = slotData->Character(system.GetCharacterImageIndex(SlotNumber))) {
            character->SetSprite(picture);
        }
        ShowReward(system.RewardOf(SlotNumber), *rewardIcon, *rewardAmount);
        ShowContents(system.RewardOf(SlotNumber), contents, contentItem, *single);
    }

private:
    void OnEnable() override {
        // The label is stored as finished text in one language, so a change of language needs a
        // new draw.
        Subscribe<OnLanguageChanged>(&DailyLoginRewardSlotsUI::InitSlot);
        InitSlot();
    }

    int SlotNumber = 0;
    Ref<DailyRewardSlotData> slotData;
    Ref<Text> label;
    Ref<Image> character;
    Ref<Image> rewardIcon;
    Ref<Text> rewardAmount;
    Ref<GameObject> single;
    Ref<GameObject> contents;
    Template<> contentItem;
    Ref<GameObject> todayLook;
    Ref<GameObject> takenLook;
    Ref<GameObject> comingLook;
};
REGISTER(DailyLoginRewardSlotsUI);

/// A counter of the HUD that a kind of reward goes to.
struct HudPanelMapper {
    // Pairs a kind of reward with the counter to light for it; HandleHUDPanels compares against
    // this type.
    economy::RewardType type = economy::RewardType::None;
    Ref<GameObject> panel;
    FIELDS(type, panel)
};

/// Today's reward, large, with its day's picture and hashtag; it is credited as it shows.
class DailyRewardDistributionPanelUI : public Component {
    COMPONENT(DailyRewardDistributionPanelUI, Component, slotData, rewardIcon, rewardAmount, single,
              contents, contentItem, tagText, character, hudPanels, presentationSeconds)

public:
    // Needs collectedReward and lastRewardDistributedDay, which InitRewardData sets when it moves
    // to a new day. The reward is drawn first, then credited, and onComplete runs after the
    // presentation time.
    void PlayRewardDistribution(Action<> onComplete) {
        auto& system = DailyRewardSystem::Me();
        Object()->SetActive(true);
        ShowReward(system.collectedReward, *rewardIcon, *rewardAmount);
        ShowContents(system.collectedReward, contents, contentItem, *single);
        HandleHUDPanels(system.collectedReward);
        const int day = system.lastRewardDistributedDay;
        tagText->SetText(slotData->Tag(system.GetTagIndex(day)));
        if (const auto picture = slotData->Character(system.GetCharacterImageIndex(day))) {
            character->SetSprite(picture);
        }
        // Only the first reward is reported, even when the day holds several. The day is sent as
        // day + 1, so the first day is 1.
        if (const auto reward = FirstReward(system.collectedReward)) {
            // A booster is told by its kind, anything else by the kind of reward.
            const auto booster = reward->Booster();
            const std::string kind =
                booster ? std::string(EnumName(*booster)) : std::string(EnumName(reward->type));
            Fire(analytics::CustomAWSAnalytics{
                "pop_up", {"daily_reward", kind}, {double(day + 1), double(reward->Quantity)}});
        }
        // Credits what the record still owes, not collectedReward. If the debt is already paid
        // this adds nothing, and the screen keeps its content because collectedReward is a
        // separate copy. Crediting before the wait means that an app closed during the
        // presentation does not cost the player the reward.
        system.GiveRewards();
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        StartRoutine(Present(std::move(onComplete)));
    }

private:
    /// The counter of each kind of reward the day holds stands lit above the dim.
    void HandleHUDPanels(const std::string& rewardId) {
        const auto rewards =
            rewardId.empty() ? std::vector<economy::Reward>{} : economy::RewardsOf(rewardId);
        for (const HudPanelMapper& panel : hudPanels) {
            // Each panel is set either way, so one lit for an earlier reward goes dark again. Two
            // rewards of one kind light the same panel.
            panel.panel->SetActive(std::ranges::any_of(
                rewards, [&](const economy::Reward& reward) { return reward.type == panel.type; }));
        }
    }

    Routine Present(Action<> onComplete) {
        co_await Seconds(presentationSeconds);
        // Collect comes before onComplete: it marks the reward as claimed and makes the calendar
        // redraw. When the callback then clears isPresenting or closes the popup, IsPresentable is
        // already false, and the reward can't be presented again.
        DailyRewardSystem::Me().Collect();
        onComplete();
    }

    Ref<DailyRewardSlotData> slotData;
    Ref<Image> rewardIcon;
    Ref<Text> rewardAmount;
    Ref<GameObject> single;
    Ref<GameObject> contents;
    Template<> contentItem;
    Ref<Text> tagText;
    Ref<Image> character;
    std::vector<HudPanelMapper> hudPanels;
    float presentationSeconds = 1.6f;
};
REGISTER(DailyRewardDistributionPanelUI);

/// The calendar. Opening it is what moves on to the next day.
class DailyLoginRewardViewUI : public ui::UI {
    COMPONENT(DailyLoginRewardViewUI, UI, btnCollect, btnClose, dailyRewardSlots, rewardCardScreen,
              rewardDistributionScreen)

    void OnInitialize() override {
        auto& system = DailyRewardSystem::Me();
        // This may move the calendar on a day. It runs before the listeners are added, so this
        // popup does not hear that change; the Refresh at the end draws it, once the slots have
        // their numbers.
        system.InitRewardData();
        system.onDailyRewardDistributedEvent.Add(this, &DailyLoginRewardViewUI::Refresh);
        system.onDailyRewardDataChangedEvent.Add(this, &DailyLoginRewardViewUI::Refresh);
        rewardDistributionScreen->Object()->SetActive(false);
        for (std::size_t i = 0; i < dailyRewardSlots.size(); ++i) {
            dailyRewardSlots[i]->SlotNumberIs(static_cast<int>(i));
        }
        Refresh();
    }

    void OnDestroy() override {
        auto& system = DailyRewardSystem::Me();
        // The system is reached through Me() and does not belong to the popup, so the handlers
        // have to go before the popup does, or a later event would call a destroyed object.
        system.onDailyRewardDistributedEvent.Remove(this, &DailyLoginRewardViewUI::Refresh);
        system.onDailyRewardDataChangedEvent.Remove(this, &DailyLoginRewardViewUI::Refresh);
        UI::OnDestroy();
    }

    void Refresh() {
        for (const auto& slot : dailyRewardSlots) slot->InitSlot();
        // The button shows while there is a reward that has not been presented. Collect sets the
        // flag and then raises the event that leads here, which hides it.
        btnCollect->SetActive(!DailyRewardSystem::Me().HasShownRewardClaimed &&
                              !DailyRewardSystem::Me().collectedReward.empty());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnCollect) {
            ui::PlaySound(ui::SFXSoundID::LevelWinGraffeti);
            // Collecting leaves the calendar open and just takes the reward panel away; the close
            // button takes the other path and ends the popup.
            ShowRewardDistribution([this] {
                isPresenting = false;
                rewardDistributionScreen->Object()->SetActive(false);
            });
        } else if (widget == btnClose) {
            OnCloseButtonClick();
        }
    }

    /// The reward is always presented and credited before the popup closes.
    void OnCloseButtonClick() {
        if (isPresenting) return;  // it closes by itself once the reward has been shown
        // Checked here as well as in ShowRewardDistribution, because that method returns without
        // calling onComplete when there is nothing to present, and the popup would then stay open.
        if (IsPresentable()) {
            rewardCardScreen->SetActive(false);
            ShowRewardDistribution([this] { flow::Close(*this); });
        } else {
            flow::Close(*this);
        }
    }

    bool IsPresentable() const {
        const auto& system = DailyRewardSystem::Me();
        return !system.HasShownRewardClaimed && !system.collectedReward.empty() && !isPresenting;
    }

    void ShowRewardDistribution(Action<> onComplete) {
        // A second tap during the presentation ends here, so the panel is not started twice.
        if (!IsPresentable()) return;
        isPresenting = true;
        btnCollect->SetActive(false);
        rewardDistributionScreen->PlayRewardDistribution(std::move(onComplete));
    }

    Ref<ui::UIWidget> btnCollect;
    Ref<ui::UIWidget> btnClose;
    std::vector<Ref<DailyLoginRewardSlotsUI>> dailyRewardSlots;
    Ref<GameObject> rewardCardScreen;
    Ref<DailyRewardDistributionPanelUI> rewardDistributionScreen;
    bool isPresenting = false;
};
REGISTER(DailyLoginRewardViewUI);

}  // namespace corvane::dailyrewards
