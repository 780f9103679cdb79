// The achievements screen, its rows and its segment card, the toast and the map's badge.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/achievements/Achievements.h"
#include "game/achievements/public/AchievementSignals.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/Core.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::achievements {

namespace {

Ref<AchievementDataManager> Manager() { return AchievementDataManager::Me(); }

Ref<Sprite> Star(bool isFilled) {
    return Resources::Load<Sprite>(isFilled ? "icons/star" : "icons/star-empty");
}

/// The first reward of the id, for its picture and amount.
void ShowReward(const std::string& rewardId, const Ref<Image>& icon, const Ref<Text>& amount) {
    const auto rewards = economy::RewardsOf(rewardId);
    if (rewards.empty()) return;
    icon->SetSprite(economy::RewardIcon(rewards.front()));
    amount->SetText(economy::RewardQuantityText(rewards.front()));
}

/// A milestone's description: the quoted X stands for the target, or else {0} does.
std::string Describe(const AchievementMilestone& first, int target) {
    std::string text =
        core::CountedText(first.MilestoneDescLocID, target, first.MilestoneDescription);
    const std::string placeholder = AchievementConstants::NumberLabelToReplace;
    if (text.find(placeholder) == std::string::npos) return Format(text, target);
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), std::to_string(target));
    }
    return text;
}

/// Green and live while there is something to claim, grey and still otherwise.
void ShowClaimable(const Ref<ui::UIWidget>& button, bool isClaimable) {
    button->SetState(isClaimable ? ui::WidgetState::INTERACTIVE : ui::WidgetState::NOT_INTERACTIVE);
    button->SetSprite(
        Resources::Load<Sprite>(isClaimable ? "kit/button-green" : "kit/button-grey"));
}

}  // namespace

/// One achievement: its name, its milestone, stars, reward and claim.
class UIAchievementItem : public ui::UI {
    COMPONENT(UIAchievementItem, UI, nameText, descriptionText, progressBar, progressText, star1,
              star2, star3, oneStar, infiniteIcon, rewardIcon, rewardText, claimButton, claimBadge,
              completedMark, trail)

public:
    void Init(int id) {
        achievementId = id;
        InitialiseUI();
    }

    void InitialiseUI() {
        const AchievementDataObject* definition = Manager()->Definitions().Find(achievementId);
        if (!definition || definition->milestones.empty()) return;
        const ProgressJson* entry = Manager()->ProgressOf(achievementId);
        nameText->SetText(
            LocalizeOr(definition->AchievementNameLocalizationKey, definition->AchievementName));
        const MilestoneProgress* shown =
            entry ? &entry->GetFirstPendingMilestoneOrCurrentMilestone() : nullptr;
        const int target =
            shown ? shown->target : definition->milestones.front().MilestoneCondition;
        descriptionText->SetText(Describe(definition->milestones.front(), target));
        const bool isDone = entry && !entry->CanProgress() && !entry->IsRewardsPending();
        progressBar->SetRange(0, static_cast<float>(std::max(target, 1)));
        progressBar->SetValue(shown ? static_cast<float>(shown->progress) : 0);
        progressText->SetText(Format("{0}/{1}", shown ? shown->progress : 0, target));
        progressBar->SetActive(!isDone);
        completedMark->SetActive(isDone);
        DrawStars(*definition, entry);
        ShowReward(definition->GetRewardAtMilestone(entry ? PendingRewardMilestone(*entry) : 1),
                   rewardIcon, rewardText);
        const bool isPending = entry && entry->IsRewardsPending();
        claimButton->SetActive(!isDone);
        ShowClaimable(claimButton, isPending);
        claimBadge->SetActive(isPending);
    }

    int achievementId = 0;

private:
    void DrawStars(const AchievementDataObject& definition, const ProgressJson* entry) {
        const bool isFinished = entry && entry->IsComplete() && !entry->IsRewardsPending();
        const AchievementType type = definition.achievementType;
        infiniteIcon->SetActive(type == AchievementType::Infinite);
        oneStar->SetActive(type == AchievementType::OneTime || type == AchievementType::Default);
        oneStar->SetSprite(Star(isFinished));
        const bool isStarred = type == AchievementType::Starred;
        int filled = 0;
        if (entry) {
            // A reached milestone shows its star once claimed.
            filled = entry->rewardsReceivedCount;
        }
        const Ref<Image> stars[] = {star1, star2, star3};
        for (int i = 0; i < 3; ++i) {
            stars[i]->SetActive(isStarred);
            stars[i]->SetSprite(Star(i < filled));
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != claimButton) return;
        claimButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        Fire(analytics::ButtonClickValues{{"claim_achievement", "achievement_screen"}, {}});
        const AchievementDataObject* definition = Manager()->Definitions().Find(achievementId);
        const ProgressJson* entry = Manager()->ProgressOf(achievementId);
        const std::string rewardId =
            definition && entry ? definition->GetRewardAtMilestone(PendingRewardMilestone(*entry))
                                : std::string();
        if (!Manager()->Claim(achievementId)) return InitialiseUI();
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        InitialiseUI();
        StampEarnedStar();
        for (const auto& reward : economy::RewardsOf(rewardId)) FlyToCounter(reward);
    }

    /// The star just earned lands with a stamp.
    void StampEarnedStar() {
        const ProgressJson* entry = Manager()->ProgressOf(achievementId);
        if (!entry) return;
        const Ref<Image> stars[] = {star1, star2, star3};
        const int earned = entry->rewardsReceivedCount - 1;
        Ref<Image> star = oneStar->Object()->IsActiveSelf() ? oneStar : nullptr;
        if (!star && earned >= 0 && earned < 3 && stars[earned]->Object()->IsActiveSelf()) {
            star = stars[earned];
        }
        if (!star) return;
        if (const auto animator = star->GetComponent<Animator>()) animator->Play("Stamp");
    }

    /// What the claim paid flies from the reward to its counter, where one shows.
    void FlyToCounter(const economy::Reward& reward) {
        const auto currency = economy::CurrencyTypeOf(reward.type);
        if (!currency) return;
        const auto counter = Fire(economy::CurrencyCounterQuery{*currency}).icon;
        if (!counter) return;
        // On the popup's canvas: the list would clip it.
        const auto canvas = GetComponentInParent<Canvas>();
        const auto flight = trail.Instantiate(canvas ? canvas->Object() : Object());
        flight->GetTransform()->SetWorldPosition(rewardIcon->GetTransform()->WorldPosition());
        flight->SetSprite(economy::RewardPieceIcon(reward));
        flight->SetActive(true);
        flight->FlyTo(counter);
    }

    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Slider> progressBar;
    Ref<Text> progressText;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;
    Ref<Image> oneStar;
    Ref<GameObject> infiniteIcon;
    Ref<Image> rewardIcon;
    Ref<Text> rewardText;
    Ref<ui::UIWidget> claimButton;
    Ref<GameObject> claimBadge;
    Ref<GameObject> completedMark;
    Template<ParticleSystem> trail;
};

/// A restaurant's segment: how many of its achievements are done, and its own reward.
class UIAchievementSegmentItem : public ui::UI {
    COMPONENT(UIAchievementSegmentItem, UI, segmentIcon, segmentNameText, segmentDescriptionText,
              segmentBar, segmentProgressText, segmentStar, segmentRewardIcon, segmentRewardText,
              segmentClaimButton)

public:
    void Init(int id) {
        segmentId = id;
        InitialiseUI();
    }

    void InitialiseUI() {
        const SegmentDataObject* segment = Manager()->SegmentMap().Find(segmentId);
        if (!segment) return;
        segmentNameText->SetText(LocalizeOr("SegmentAchievementTitle", segment->AchievementTitle));
        segmentDescriptionText->SetText(
            LocalizeOr(Format("SegmentDesKey{0}", level::LevelProgressManager::GetRestaurantId(
                                                      segment->WorldId, segment->RestaurantId)),
                       segment->AchievementDescription));
        if (const auto icon = Resources::Load<Sprite>(segment->SegmentIcon)) {
            segmentIcon->SetSprite(icon);
        }
        const int done = Manager()->GetProgressOfSegment(*segment);
        const int all = static_cast<int>(segment->AchievementIdsHash.size());
        segmentBar->SetRange(0, static_cast<float>(std::max(all, 1)));
        segmentBar->SetValue(static_cast<float>(done));
        segmentProgressText->SetText(Format("{0}/{1}", done, all));
        segmentStar->SetSprite(Star(done == all));
        ShowReward(segment->RewardId, segmentRewardIcon, segmentRewardText);
        const bool isRewarded = Manager()->IsSegmentRewarded(segmentId);
        ShowClaimable(segmentClaimButton, Manager()->IsSegmentClaimable(*segment));
        segmentClaimButton->SetActive(!isRewarded);
    }

private:
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != segmentClaimButton) return;
        // Off at the press: a second tap before the redraw pays nothing.
        segmentClaimButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        if (Manager()->ClaimSegment(segmentId)) ui::PlaySound(ui::SFXSoundID::FlyUp);
        InitialiseUI();
    }

    int segmentId = 0;
    Ref<Image> segmentIcon;
    Ref<Text> segmentNameText;
    Ref<Text> segmentDescriptionText;
    Ref<Slider> segmentBar;
    Ref<Text> segmentProgressText;
    Ref<Image> segmentStar;
    Ref<Image> segmentRewardIcon;
    Ref<Text> segmentRewardText;
    Ref<ui::UIWidget> segmentClaimButton;
};

/// The achievements of one restaurant at a time; the arrows step through the restaurants and
/// light up towards one that holds a reward to claim.
class UIAchievementsList : public ui::UI {
    COMPONENT(UIAchievementsList, UI, headerText, lockObject, card, list, content, itemTemplate,
              btnLeft, btnRight, prevArrow, nextArrow)

public:
    void OnEnable() override {
        // A claim, or a milestone reached: what has something to claim comes first again.
        Subscribe<UpdateAchievementMainMenuCTA>(
            [this](const auto&) { SetupAchievementsBySegmentsUI(); });
        Subscribe<OnLanguageChanged>([this](const auto&) { SetupAchievementsBySegmentsUI(); });
        restaurantId = std::max(1u, worldmap::Place::Current().Id());
        SetupAchievementsBySegmentsUI();
    }

    void SetupAchievementsBySegmentsUI() {
        const worldmap::Place place = worldmap::Place::WithId(restaurantId);
        const SegmentDataObject* segment =
            Manager()->SegmentMap().GetSegment(place.world, place.position);
        btnLeft->SetVisible(restaurantId > 1);
        btnRight->SetVisible(restaurantId < LastId());
        if (!segment) return;
        headerText->SetText(LocalizeOr(
            Format("W{0}R{1}_RestaurantName", place.world, place.position),
            LocalizeOr(Format("RestaurantName{0}", restaurantId), segment->SegmentTitle)));
        const bool isUnlocked = !place.IsLocked();
        lockObject->SetActive(!isUnlocked);
        card->Object()->SetActive(isUnlocked);
        list->SetActive(isUnlocked);
        ShowRows(isUnlocked ? SortAchievements(*segment) : std::vector<int>{});
        if (isUnlocked) card->Init(segment->id);
        ShowArrows();
    }

    /// Pending first, then the rest by how far their milestone has come, then those never
    /// begun, then those finished.
    static std::vector<int> SortAchievements(const SegmentDataObject& segment) {
        std::vector<int> pending, started, fresh, finished;
        for (const int id : segment.AchievementsInThisSegment) {
            if (!Manager()->Definitions().Find(id)) continue;
            const ProgressJson* entry = Manager()->ProgressOf(id);
            if (entry && entry->IsRewardsPending()) {
                pending.push_back(id);
            } else if (!entry) {
                fresh.push_back(id);
            } else if (entry->IsComplete() && !entry->IsInfinite()) {
                finished.push_back(id);
            } else {
                started.push_back(id);
            }
        }
        const auto ratio = [](int id) {
            const MilestoneProgress& current = Manager()->ProgressOf(id)->CurrentMilestone();
            return static_cast<float>(current.progress) /
                   static_cast<float>(std::max(current.target, 1));
        };
        std::ranges::stable_sort(started, std::greater{}, ratio);
        for (auto* group : {&started, &fresh, &finished}) {
            pending.insert(pending.end(), group->begin(), group->end());
        }
        return pending;
    }

private:
    static unsigned LastId() {
        unsigned last = 1;
        while (worldmap::Place::WithId(last + 1).world != 0) ++last;
        return last;
    }

    /// Each claim sorts the page again: an achievement keeps its row, which moves to its new
    /// place, so that the row just tapped goes on with its stamp. Rows left over serve the
    /// achievements new to the page, and only what is still missing is built.
    void ShowRows(const std::vector<int>& ids) {
        std::vector<Ref<UIAchievementItem>> rows(ids.size());
        std::vector<Ref<UIAchievementItem>> spare;
        for (const Ref<UIAchievementItem>& item : std::exchange(items, {})) {
            if (!item) continue;
            const auto at = std::ranges::find(ids, item->achievementId);
            const auto index = static_cast<std::size_t>(at - ids.begin());
            if (at != ids.end() && !rows[index]) {
                rows[index] = item;
            } else {
                spare.push_back(item);
            }
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!rows[i] && !spare.empty()) {
                rows[i] = spare.back();
                spare.pop_back();
            }
            if (!rows[i]) rows[i] = itemTemplate.Instantiate(content);
            rows[i]->Object()->SetName(Format("achievement{0}", ids[i]));
            rows[i]->Object()->SetSiblingIndex(static_cast<int>(i));
            rows[i]->Init(ids[i]);
        }
        for (const Ref<UIAchievementItem>& row : spare) {
            row->Object()->SetActive(false);
            Destroy(row->Object());
        }
        items = std::move(rows);
    }

    void ShowArrows() {
        const unsigned end = worldmap::Place::LastUnlocked().Id();
        nextArrow->SetActive(Manager()->HasPendingRewardsInRange(restaurantId + 1, end));
        prevArrow->SetActive(restaurantId > 1 &&
                             Manager()->HasPendingRewardsInRange(1, restaurantId - 1));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnLeft && restaurantId > 1) --restaurantId;
        if (widget == btnRight && restaurantId < LastId()) ++restaurantId;
        if (widget == btnLeft || widget == btnRight) SetupAchievementsBySegmentsUI();
    }

    Ref<Text> headerText;
    Ref<GameObject> lockObject;
    Ref<UIAchievementSegmentItem> card;
    Ref<GameObject> list;
    Ref<GameObject> content;
    Template<UIAchievementItem> itemTemplate;
    Ref<ui::UIWidget> btnLeft;
    Ref<ui::UIWidget> btnRight;
    Ref<GameObject> prevArrow;
    Ref<GameObject> nextArrow;

    unsigned restaurantId = 1;
    std::vector<Ref<UIAchievementItem>> items;
};

/// Says that achievements were completed, in the plural when there were several, and goes.
/// Its delays run on game time.
class AchievementToastWidget : public Component {
    COMPONENT(AchievementToastWidget, Component, toastText, banner, showToastAfterSeconds,
              destroyToastAfterSeconds)

    void OnEnable() override { StartRoutine(Run(Manager()->toastCount)); }
    // Gone with its scene, it still gives the taps back.
    void OnDisable() override { Finish(); }

    Routine Run(int count) {
        toastText->SetText(count < 2 ? Localize("AchievementCompleted")
                                     : Localize("AchievementsCompleted", count));
        banner->SetActive(false);
        co_await Seconds(showToastAfterSeconds);
        banner->SetActive(true);
        co_await Seconds(destroyToastAfterSeconds);
        Finish();
        // The HUD stays where it is; under a popup it must still come back when the map does.
        if (const auto map = flow::WorldMapStateManager::Instance();
            map && map->canShowPreBoosterScreen) {
            map->CanTriggerHUDIntroAnimation = false;
        }
        Fire<flow::ContinueWithAutopopup>();
        Destroy(Object());
    }

    /// The toast lifts only its own hold: a celebration or a lesson that opened over the map
    /// meanwhile keeps its own.
    void Finish() {
        if (std::exchange(isOver, true)) return;
        if (const auto manager = AchievementDataManager::Instance()) manager->toastHold.Lift();
    }

    Ref<Text> toastText;
    Ref<GameObject> banner;
    float showToastAfterSeconds = 1.5f;
    float destroyToastAfterSeconds = 3;
    bool isOver = false;
};

/// The map's badge: on while any achievement has a reward to claim.
class AchievementMainMenuCTAHandler : public Component {
    COMPONENT(AchievementMainMenuCTAHandler, Component, achievementsBadge)

    void OnEnable() override {
        Subscribe<UpdateAchievementMainMenuCTA>([this](const auto&) { HandleCTA(); });
        HandleCTA();
    }
    void HandleCTA() {
        if (Manager()->IsLoaded()) achievementsBadge->SetActive(Manager()->HasAnyPendingReward());
    }

    Ref<GameObject> achievementsBadge;
};

REGISTER(UIAchievementItem);
REGISTER(UIAchievementSegmentItem);
REGISTER(UIAchievementsList);
REGISTER(AchievementToastWidget);
REGISTER(AchievementMainMenuCTAHandler);

}  // namespace corvane::achievements
