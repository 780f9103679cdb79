// The screens between the waves of a calendar day, and the ways into and out of the day.

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/calendar/ads/CalendarAds.h"
#include "game/calendar/core/CalendarRules.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/level/public/BoosterStock.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/public/PlayOnForVideo.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"
#include "game/upgrades/public/UpgradePictures.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::calendar {

namespace {

using persistence::BoosterTypes;

constexpr float kUpgradeToPlaySeconds = 1;
const flow::State kPauseState{"Pause"};
constexpr float kTooltipSeconds = 2;
/// The steps of the calendar's tutorial, in the order in which the first day meets them.
constexpr int kBoosterStep = 1;
constexpr int kUpgradeStep = 2;
constexpr int kBossStep = 3;

bool IsAnyBoosterEnabled() {
    for (const BoosterTypes type : EnumValues<BoosterTypes>()) {
        if (type != BoosterTypes::None && level::IsBoosterEnabled(type)) return true;
    }
    return false;
}

/// Whether a video can be watched now; if none can, the button says why. A video fetched before
/// the connection went cannot be shown offline either.
bool CanWatch(const CalendarAds& ads, Ref<ui::UIWidget> button) {
    const bool isOnline = NetworkUtility::IsInternetConnection();
    if (!isOnline || !CalendarAds::IsVideoReady() || ads.DailyLimitExhausted()) {
        button->tooltipSetup = {.Text = isOnline ? "@AdsNoneAvailable" : "@NoInternetText2",
                                .Duration = kTooltipSeconds,
                                .StayOnPointerExit = true};
        ui::TooltipHandler::Show(button, true);
        return false;
    }
    return ads.IsAdsAvailable();
}

/// Whether a video was watched to its end; testers see in the log when one was not.
bool IsEarned(bool isEarned) {
    if (!isEarned) Log::Debug("KVR ad", "RewardVideoAds failed");
    return isEarned;
}

std::string WaveTitle(int wave) {
    return core::Localize("KVRPreBoosterTitle", wave, KVRManager::Me().MaxWaves());
}

}  // namespace

namespace {

void PlayDay(const Tracked& from) {
    auto& manager = KVRManager::Me();
    manager.didWinLastWave = false;
    manager.PlayWave();
    flow::Raise(from, level::kStartLevelEvent);
}

void AnnounceDay() {
    KVRManager::Me().SendDayEvent("day_event_start", {}, 0, KVRManager::Me().CompleteDayCount());
}

}  // namespace

void StartDay(const Component& from, DayStart start) {
    auto& manager = KVRManager::Me();
    const KVRProgress* progress = manager.DayProgress();
    if (!progress) return;
    const std::string label = level::RestaurantKey(progress->worldId, progress->restaurantId);
    if (!content::IsDownloaded(label)) {
        // The day's restaurant comes first, on the calendar. Offline, what was paid goes back at
        // once; a download that came to nothing offers another try, and what was paid waits.
        if (!NetworkUtility::IsInternetConnection() || !NetworkUtility::HasInternetConnectivity()) {
            KVRManager::Me().RefundUnplayed();
            Fire<OpenNoInternetPopup>();
            return;
        }
        if (start != DayStart::Retried) AnnounceDay();
        // The download answers later, for the state whose screen started the day while it is
        // there; a day started from a screen already closing speaks for no state.
        const Ref<flow::StateManager> state = from.GetComponentInParent<flow::StateManager>();
        const auto speaker = [state]() -> const Tracked& {
            if (state) return *state;
            return KVRManager::Me();
        };
        Fire(content::DownloadAssetForcefullySignal{
            label, core::Localize("KVRDownloadingRestaurant"), [speaker] { PlayDay(speaker()); },
            [speaker](const std::string&) { flow::Raise(speaker(), kShowNoInternetEvent); }});
        return;
    }
    if (start == DayStart::Fresh) AnnounceDay();
    PlayDay(from);
}

void SpendForDay(economy::CurrencyConsumer spending) {
    spending.itemMeta = ToString(KVRManager::Me().AnalyticsRestaurantId());
    spending.Success = [paid = std::move(spending.Success)] {
        Fire<monetization::IapOpenScreenName>();
        if (paid) paid();
    };
    Fire(monetization::IapOpenScreenName{"kvr"});
    economy::Spend(std::move(spending));
}

void LeaveDay(const Component& from) {
    auto& manager = KVRManager::Me();
    manager.LeaveMode();
    manager.returnToCalendar = true;
    flow::Raise(from, level::kLeaveLevelEvent);
}

/// Before a wave: which it is, what it asks, and the way on to the upgrade pick.
class WaveStartUI : public ui::UI {
    COMPONENT(WaveStartUI, UI, waveTitle, btnStart, bossBadge)

    void OnInitialize() override {
        auto& manager = KVRManager::Me();
        manager.didWinLastWave = false;
        manager.pendingUpgrade.clear();
        const int wave = manager.GetCurrentWave() + 1;
        waveTitle->SetText(WaveTitle(wave));
        bossBadge->SetActive(manager.IsBossWave());
        OfferLesson(*this, kBoosterStep, kBoosterLessonEvent);
        if (manager.IsBossWave() && manager.CompleteDayCount() == 0) {
            OfferLesson(*this, kBossStep, kBossLessonEvent);
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnStart)) return flow::Raise(*this, kShowUpgradePickEvent);
        if (widget != backButton) return;
        Fire<level::DeactivateAllBoosterSignal>();
        if (KVRManager::Me().GetCurrentWave() == 0) return LeaveDay(*this);
        flow::Raise(*this, kConfirmLeaveDayEvent);
    }

    Ref<Text> waveTitle;
    Ref<Button> btnStart;
    Ref<GameObject> bossBadge;
};
REGISTER(WaveStartUI);

/// One upgrade on offer.
class UpgradeCardView : public Component {
    COMPONENT(UpgradeCardView, Component, itemName, levelText, statText, picture, checkMark,
              animator)

public:
    void SetItem(const upgrades::UpgradeItem& item) {
        id = item.id;
        itemName->SetText(core::Localize(item.NameKey()));
        levelText->SetText(
            core::Localize("KVRUpgradeLevel", item.currentUpgrade + 1, item.currentUpgrade + 2));
        statText->SetText(StatOf(item));
        upgrades::UpgradeItem next = item;
        next.currentUpgrade = std::min(item.currentUpgrade + 1, item.MaxLevel());
        if (const auto sprite = upgrades::UpgradePictures::Of(next)) picture->SetSprite(sprite);
        checkMark->SetActive(false);
    }

    /// While other picks are drawn: the card trembles, and tells nothing but a shadow.
    void ShowDrawing() {
        for (const auto& text : {itemName, levelText, statText}) text->SetText("??");
        picture->SetColor({0.2f, 0.35f, 0.5f, 0.35f});
        checkMark->SetActive(false);
        animator->Play("Tremble");
    }

    static std::string StatOf(const upgrades::UpgradeItem& item) {
        const auto& now = item.Current();
        const auto& next = item.Next();
        if (item.upgradeItemType == upgrades::UpgradeItemType::Ingredient) {
            return core::Localize("KVRStatPrice", now.price, next.price);
        }
        if (next.capacity != now.capacity) {
            return core::Localize("KVRStatCapacity", now.capacity, next.capacity);
        }
        return core::Localize("KVRStatTime", now.zivoduvTime, next.zivoduvTime);
    }

    std::string id;
    Ref<Text> itemName;
    Ref<Text> levelText;
    Ref<Text> statText;
    Ref<Image> picture;
    Ref<GameObject> checkMark;
    Ref<Animator> animator;
};
REGISTER(UpgradeCardView);

/// The pick of one upgrade before a wave: it counts at once, and for the day if the wave is won.
/// A video draws another offer.
class UpgradePickUI : public ui::UI {
    COMPONENT(UpgradePickUI, UI, cards, card, waveTitle, allUpgraded, btnGoOn, btnReroll,
              rerollSeconds)

    void OnInitialize() override {
        auto& manager = KVRManager::Me();
        waveTitle->SetText(WaveTitle(manager.GetCurrentWave() + 1));
        const auto isMax = [&manager](const std::string& id) { return manager.IsMaxLevel(id); };
        Show(DrawOffer(manager.CurrentWaveUpgradeData(), isMax, KVRManager::kUpgradeOptionsCount));
        if (manager.GetCurrentWave() == 0) OfferLesson(*this, kUpgradeStep, kUpgradeLessonEvent);
    }

    /// Cards for these items only: an offer of fewer leaves no card of an earlier one behind.
    void Show(const std::vector<std::string>& ids) {
        for (const auto& view : offered) Destroy(view->Object());
        offered.clear();
        auto& manager = KVRManager::Me();
        for (const std::string& id : ids) {
            const auto item = manager.TryGetUpgradeItem(id);
            if (!item) continue;
            const auto view = card.Instantiate(cards);
            view->SetItem(*item);
            offered.push_back(view);
        }
        // Nothing left to offer must not hold the day up.
        allUpgraded->SetActive(offered.empty());
        btnGoOn->Object()->SetActive(offered.empty());
        ShowReroll();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnGoOn)) return flow::Raise(*this, level::kLevelStepDoneEvent);
        if (widget->Is(btnReroll)) return RerollByAd(widget);
        for (const auto& view : offered) {
            if (widget->Is(view)) return Pick(view);
        }
    }

    /// Out of sight once a card is picked or while cards are drawn; greyed once this visit's
    /// videos are used up.
    void ShowReroll() {
        btnReroll->Object()->SetActive(!isPicked && !isRerolling && !offered.empty() &&
                                       CalendarAds(CalendarAd::UpgradeSelection).IsOffered());
        btnReroll->SetInteractable(
            adsThisVisit < Resources::Only<KVRUpgradeSelectionAdsData>()->maxAdCountPerWave);
    }

    void RerollByAd(Ref<ui::UIWidget> button) {
        if (!CanWatch(CalendarAds(CalendarAd::UpgradeSelection), button)) return;
        CalendarAds(CalendarAd::UpgradeSelection).Watch([] {}, {this, &UpgradePickUI::OnVideo});
    }

    void OnVideo(bool isEarned) {
        if (!IsEarned(isEarned)) return ShowReroll();
        StartRoutine(RerollOnceOnTop());
    }

    /// A video that ends while another screen covers the pick (a store opened by a link) draws
    /// the cards once the pick is on top again: the draw, and its hold on taps, are the pick's.
    Routine RerollOnceOnTop() {
        const auto manager = GetComponentInParent<flow::StateManager>();
        co_await Until([manager] { return !manager || flow::IsStateActive(manager->State()); });
        Reroll();
    }

    /// The cards tremble with their faces hidden, the new ones pop in, and taps wait until they
    /// have settled.
    void Reroll() {
        ++adsThisVisit;
        isRerolling = true;
        ShowReroll();
        inputHold.Hold();
        std::vector<std::string> shown;
        for (const auto& view : offered) {
            shown.push_back(view->id);
            view->ShowDrawing();
        }
        AfterRealSeconds(rerollSeconds, [this, shown] {
            auto& manager = KVRManager::Me();
            const auto isMax = [&manager](const std::string& id) { return manager.IsMaxLevel(id); };
            Show(RerollOffer(manager.CurrentWaveUpgradeData(), shown, isMax,
                             KVRManager::kUpgradeOptionsCount));
            ui::PlaySound(ui::SFXSoundID::BoosterSelect);
            for (const auto& view : offered) view->animator->Play("PopIn");
            AfterRealSeconds(kSettleSeconds, [this] {
                ReleaseInput();
                isRerolling = false;
                ShowReroll();
            });
        });
    }

    void ReleaseInput() { inputHold.Lift(); }

    void OnDisable() override {
        ReleaseInput();
        UI::OnDisable();
    }

    void Pick(Ref<UpgradeCardView> view) {
        if (isPicked || isRerolling) return;
        isPicked = true;
        ShowReroll();
        ui::PlaySound(ui::SFXSoundID::BoosterSelect);
        auto& manager = KVRManager::Me();
        const auto item = manager.TryGetUpgradeItem(view->id);
        if (item) {
            manager.pendingUpgrade = view->id;
            item->lastUpgrade = item->currentUpgrade + 1;
        }
        view->checkMark->SetActive(true);
        for (const auto& other : offered) {
            other->Object()->GetComponent<Button>()->SetInteractable(other == view);
        }
        Fire<upgrades::UpgradeAllSignal>();
        manager.SendDayEvent("wave_start",
                             {IsAnyBoosterEnabled() ? "yes" : "no",
                              item ? Format("{0}/{1}", item->name, item->currentUpgrade) : ""},
                             manager.GetCurrentWave() + 1);
        SendLevelStart();
        Fire<OnWaveStart>();
        AfterRealSeconds(kUpgradeToPlaySeconds,
                         [this] { flow::Raise(*this, level::kLevelStepDoneEvent); });
    }

    /// The wave's own start, in place of a story level's.
    static void SendLevelStart() {
        const level::LevelData& wave = level::Levels().GetData();
        analytics::Texts subGoals;
        for (const auto type : {level::SubGoalType::DontBurn, level::SubGoalType::DontTrash,
                                level::SubGoalType::Timer, level::SubGoalType::DontLoseCustomer}) {
            if (wave.HasSubGoal(type)) subGoals.push_back(level::GetAnalyticsName(type));
        }
        Fire(analytics::KvrAnalyticsSignal{
            "level_start",
            {ToString(KVRManager::Me().AnalyticsRestaurantId()), ToLower(wave.levelDifficulty),
             "event_kvr", ToLower(EnumName(wave.mainGoalType)), Join(subGoals, "/")},
            {static_cast<double>(wave.mainGoalAmount),
             static_cast<double>(wave.GetSubGoalAmount(level::SubGoalType::Timer))}});
    }

    Ref<GameObject> cards;
    Template<UpgradeCardView> card;
    Ref<Text> waveTitle;
    Ref<GameObject> allUpgraded;
    Ref<Button> btnGoOn;
    Ref<Button> btnReroll;
    float rerollSeconds = 1;
    static constexpr float kSettleSeconds = 1;
    std::vector<Ref<UpgradeCardView>> offered;
    int adsThisVisit = 0;
    bool isPicked = false;
    bool isRerolling = false;
    ui::TapBlock inputHold;
};
REGISTER(UpgradePickUI);

/// After a won wave that was not the last: the day so far, and the way on.
class WaveWonUI : public ui::UI {
    COMPONENT(WaveWonUI, UI, waveTitle, waveBar, waveCount, btnNext)

    void OnInitialize() override {
        auto& manager = KVRManager::Me();
        const int won = manager.GetCurrentWave();
        waveTitle->SetText(core::Localize("KVRWaveComplete", won));
        waveCount->SetText(Format("{0}/{1}", won, manager.MaxWaves()));
        // The bar grows by the wave just won.
        const auto max = static_cast<float>(manager.MaxWaves());
        waveBar->SetFillAmount(static_cast<float>(won - 1) / max);
        Tween::Value(static_cast<float>(won - 1) / max, static_cast<float>(won) / max,
                     kWaveBarSeconds, {this, [this](float fill) { waveBar->SetFillAmount(fill); }});
        btnNext->SetLabel(manager.IsAnyWaveLeft() && won + 1 == manager.MaxWaves()
                              ? core::Localize("KVRBossWaveNext")
                              : core::Localize("KVRNextWave", won + 1));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnNext)) return flow::Raise(*this, level::kStartLevelEvent);
        if (widget == backButton) flow::Raise(*this, kConfirmLeaveDayEvent);
    }

    static constexpr float kWaveBarSeconds = 1;
    Ref<Text> waveTitle;
    Ref<Image> waveBar;
    Ref<Text> waveCount;
    Ref<Button> btnNext;
};
REGISTER(WaveWonUI);

/// The booster that saves a lost wave: a failed rule is forgiven, or time or guests are added.
BoosterTypes RescueBooster() {
    const auto goals = level::LevelGoals();
    const auto failed = goals ? goals->TryGetFailedSubGoal() : std::nullopt;
    if (!failed) return BoosterTypes::ExtraCustomerPremium;
    if (failed->subGoalType == level::SubGoalType::Timer) return BoosterTypes::ExtraTimePremium;
    return BoosterTypes::SecondChance;
}

const char* RescueNameKey(BoosterTypes type) {
    if (type == BoosterTypes::SecondChance) return "PostLevelFailBooster2";
    if (type == BoosterTypes::ExtraTimePremium) return "PostLevelFailBooster3";
    return "PostLevelFailBooster1";
}

int ContinuePrice() {
    return persistence::DataController<persistence::ContinueLevelDataVariable>::Data()
        ->continuePrice;
}

/// A lost wave: play on with a booster, play it again for gems, or leave the day.
class LostWaveUI : public ui::UI {
    COMPONENT(LostWaveUI, UI, waveTitle, btnRetry, retryPrice, btnContinue, continuePrice,
              continueGem, boosterIcon, boosterName, boosterStock, btnContinueAd, btnRetryAd)

    void OnInitialize() override {
        auto& manager = KVRManager::Me();
        manager.didWinLastWave = false;
        waveTitle->SetText(core::Localize("KVRWaveFailWaveNumber", manager.GetCurrentWave() + 1));
        retryPrice->SetText(ToString(manager.WaveRestartCost()));
        rescue = RescueBooster();
        boosterIcon->SetSprite(economy::BoosterIcon(rescue));
        boosterName->SetText(core::Localize(RescueNameKey(rescue)));
        const int stock = level::BoosterStock::GetBoosterCount(rescue);
        const bool isOwned = stock > 0;
        boosterStock->SetText(core::Localize("BoosterYouHave", stock));
        boosterStock->Object()->SetActive(isOwned);
        continueGem->SetActive(!isOwned);
        continuePrice->SetText(isOwned ? core::Localize("KVRUseBooster")
                                       : ToString(ContinuePrice()));
        ShowAds();
    }

    /// A video takes the place of the gems where one may be watched.
    void ShowAds() {
        const bool isContinueAd = CalendarAds(CalendarAd::Continue).IsOffered() &&
                                  !level::BoosterStock::IsBoosterAvailable(rescue);
        btnContinueAd->Object()->SetActive(isContinueAd);
        btnContinue->Object()->SetActive(!isContinueAd);
        const bool isRetryAd = CalendarAds(CalendarAd::Retry).IsOffered();
        btnRetryAd->Object()->SetActive(isRetryAd);
        btnRetry->Object()->SetActive(!isRetryAd);
    }

    /// A video in place of gems: the tap is told first.
    static bool CanWatchFor(Ref<ui::UIWidget> button, CalendarAd ad, const char* placement) {
        Fire(analytics::ButtonClickValues{{"ad_watch ", placement}, {}});
        return CanWatch(CalendarAds(ad), button);
    }

    static void ReportWatched(const char* placement) {
        Fire(analytics::KvrAnalyticsSignal{"ad_watch ", {"kvr", placement}, {}});
    }

    void ContinueByAd(Ref<ui::UIWidget> button) {
        if (!CanWatchFor(button, CalendarAd::Continue, kContinuePlacement)) return;
        // The booster is the player's the moment the video is earned, and the wave is played on
        // in the same step, whatever becomes of this screen.
        const BoosterTypes type = rescue;
        level::PlayOnForVideo(
            CalendarAds(CalendarAd::Continue),
            [type] {
                ReportWatched(kContinuePlacement);
                Fire(level::CollectBoosterSignal{{type, 1, true}, "ad_watch", 0});
            },
            [] { SettlePlayOn(); },
            {this, [this](bool isEarned) { IsEarned(isEarned) ? GoOnPlaying() : ShowAds(); }});
    }

    void RetryByAd(Ref<ui::UIWidget> button) {
        if (!CanWatchFor(button, CalendarAd::Retry, kRetryPlacement)) return;
        // The wave is the player's to play again the moment the video is earned, and its new
        // attempt is counted in the same step, whatever becomes of this screen.
        CalendarAds(CalendarAd::Retry)
            .Watch(
                [] {
                    ReportWatched(kRetryPlacement);
                    KVRManager::Me().MarkWavePaid();
                    SettlePlayAgain();
                },
                {this, [this](bool isEarned) { IsEarned(isEarned) ? StartAgain() : ShowAds(); }});
    }

    /// What playing the lost wave again saves and tells, in the step that pays for it: the lost
    /// wave's end is not owed, it resumes, and the new attempt counts.
    static void SettlePlayAgain() {
        auto& manager = KVRManager::Me();
        KVRManager::ForgetLostWave();
        manager.SendDayEvent("wave_resume", {"retry"}, manager.GetCurrentWave() + 1);
        manager.PlayWave();
    }

    void StartAgain() {
        Fire<level::DeactivateAllBoosterSignal>();
        flow::Raise(*this, level::kStartLevelEvent);
    }

    void Continue() {
        if (level::BoosterStock::IsBoosterAvailable(rescue)) return PlayOn();
        const int gems = ContinuePrice();
        // An extra time bought here has a name of its own.
        const std::string item = rescue == BoosterTypes::ExtraTimePremium
                                     ? "extratime_kvr"
                                     : persistence::CreateBoosterNameAttribute(rescue);
        SpendForDay({.currencies = {economy::Gems(static_cast<std::uint32_t>(gems))},
                     .source = "continue_wave",
                     .itemPurchased = item,
                     .Success = {this, [this, gems] {
                                     Fire(level::CollectBoosterSignal{
                                         {rescue, 1, true}, "gems", static_cast<float>(gems)});
                                     PlayOn();
                                 }}});
    }

    /// Plays the wave on with a booster from stock or one just bought, in the step that pays.
    void PlayOn() {
        economy::Run({.name = "wave_played_on", .Execute = [this] {
                          SettlePlayOn();
                          GoOnPlaying();
                      }});
    }

    /// What a play-on saves and tells, in the step that pays for it: the lost wave's end is not
    /// owed, and it resumes.
    static void SettlePlayOn() {
        auto& manager = KVRManager::Me();
        KVRManager::ForgetLostWave();
        manager.SendDayEvent("wave_resume", {"continue"}, manager.GetCurrentWave() + 1);
    }

    void GoOnPlaying() {
        Fire(level::EnableBoosterSignal{{rescue}});
        flow::Raise(*this, level::kApplyPostGameBoosterEvent);
    }

    void Retry() {
        const auto price = static_cast<std::uint32_t>(KVRManager::Me().WaveRestartCost());
        SpendForDay({.currencies = {economy::Gems(price)},
                     .source = "retry_wave",
                     .Success = {this, [this, price] {
                                     KVRManager::Me().HoldRefund(static_cast<int>(price));
                                     SettlePlayAgain();
                                     StartAgain();
                                 }}});
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnRetry)) return Retry();
        if (widget->Is(btnContinue)) return Continue();
        if (widget->Is(btnContinueAd)) return ContinueByAd(widget);
        if (widget->Is(btnRetryAd)) return RetryByAd(widget);
        if (widget != backButton) return;
        const int wave = KVRManager::Me().GetCurrentWave();
        // The wave's end, what analytics hears of it and the attempt it counts are one step,
        // with what each feature keeps of a level's end.
        economy::Run({.name = "wave_left", .Execute = [wave] {
                          auto& manager = KVRManager::Me();
                          manager.SendDayEvent("wave_resume", {"leave"}, wave + 1);
                          KVRManager::TellLostWave();
                          Fire<OnWaveFailed>();
                          manager.SendDayEvent("day_event_end", {"not-completed"}, wave,
                                               manager.CompleteDayCount());
                          manager.SaveData();
                          Fire(level::LevelEndGrantSignal{});
                      }});
        if (wave == 0) return LeaveDay(*this);
        flow::Raise(*this, kConfirmLeaveDayEvent);
    }

    static constexpr char kContinuePlacement[] = "kvr_continue";
    static constexpr char kRetryPlacement[] = "kvr_retry";

    Ref<Text> waveTitle;
    Ref<Button> btnRetry;
    Ref<Text> retryPrice;
    Ref<Button> btnContinue;
    Ref<Text> continuePrice;
    Ref<GameObject> continueGem;
    Ref<Image> boosterIcon;
    Ref<Text> boosterName;
    Ref<Text> boosterStock;
    Ref<Button> btnContinueAd;
    Ref<Button> btnRetryAd;
    BoosterTypes rescue = BoosterTypes::None;
};
REGISTER(LostWaveUI);

/// Asks before the waves of a day are left; they wait to be restored.
class LeaveDayUI : public ui::UI {
    COMPONENT(LeaveDayUI, UI, waveTitle, btnGiveUp)

    void OnInitialize() override {
        waveTitle->SetText(
            core::Localize("KVRWaveFailWaveNumber", KVRManager::Me().GetCurrentWave() + 1));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (!widget->Is(btnGiveUp)) return;
        // A wave left from its pause is abandoned; a lost one has told of itself already.
        if (flow::IsStateQueued(kPauseState)) {
            auto& manager = KVRManager::Me();
            const int wave = manager.GetCurrentWave();
            manager.SendDayEvent("day_event_end", {"not-completed"}, wave,
                                 manager.CompleteDayCount());
            manager.SendDayEvent("wave_complete", {"abandoned"}, wave);
            Fire<OnWaveAbandoned>();
        }
        LeaveDay(*this);
    }

    Ref<Text> waveTitle;
    Ref<Button> btnGiveUp;
};
REGISTER(LeaveDayUI);

/// A day whose waves were left: go on at the wave reached for gems, or start it over.
class RestoreProgressUI : public ui::UI {
    COMPONENT(RestoreProgressUI, UI, waveTitle, waveBar, btnRestore, restorePrice, btnStartOver)

    void OnInitialize() override {
        auto& manager = KVRManager::Me();
        const int won = manager.GetCurrentWave();
        // The wave that opens again, as its own screen will name it; the bar shows those won.
        waveTitle->SetText(WaveTitle(won + 1));
        waveBar->SetFillAmount(static_cast<float>(won) / manager.MaxWaves());
        restorePrice->SetText(ToString(KVRCommonData::Get()->restoreProgressCostInGems));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnRestore)) return Restore();
        if (widget->Is(btnStartOver)) return StartOver();
    }

    void StartOver() {
        auto& manager = KVRManager::Me();
        const SelectedDay day = manager.Selected();
        manager.ForgetDayProgress();
        manager.LoadKVR(day.worldId, day.restaurantId);
        StartDay(*this);
    }

    void Restore() {
        const int price = KVRCommonData::Get()->restoreProgressCostInGems;
        SpendForDay({.currencies = {economy::Gems(static_cast<std::uint32_t>(price))},
                     .source = "restore_wave",
                     .itemPurchased = ToString(KVRManager::Me().Selected().dayIndex),
                     .Success = {this, [this, price] {
                                     KVRManager::Me().HoldRefund(price);
                                     StartDay(*this, DayStart::Resumed);
                                 }}});
    }

    Ref<Text> waveTitle;
    Ref<Image> waveBar;
    Ref<Button> btnRestore;
    Ref<Text> restorePrice;
    Ref<Button> btnStartOver;
};
REGISTER(RestoreProgressUI);

/// The day's restaurant could not be delivered: another try, or back to the calendar with what
/// was paid for the day given back.
class CalendarNoInternetUI : public ui::UI {
    COMPONENT(CalendarNoInternetUI, UI, btnTryAgain)

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == backButton) return KVRManager::Me().RefundUnplayed();
        if (widget != btnTryAgain) return;
        flow::Close(*this);
        StartDay(*this, DayStart::Retried);
    }

    Ref<ui::UIWidget> btnTryAgain;
};
REGISTER(CalendarNoInternetUI);

/// A finished day: the bar fills under the day's gift, which then opens in the reward popup. The
/// reward was claimed, and told, when the last wave was won.
class DayCompleteUI : public ui::UI {
    COMPONENT(DayCompleteUI, UI, dayTitle, slider, gift, btnCollect, fillSeconds)

    void OnInitialize() override {
        const int day = KVRManager::Me().completedDayToShow.value_or(1);
        ui::PlaySound(ui::SFXSoundID::Fireworks);
        dayTitle->SetText(core::Localize("KVRDayCompleted", day));
        btnCollect->SetVisible(false);  // it keeps its room, so the popup does not move
        StartRoutine(OpenGift());
    }

    Routine OpenGift() {
        for (float filled = 0; filled < fillSeconds; filled += Clock::UnscaledDeltaTime()) {
            slider->SetValue(filled / fillSeconds);
            co_await NextFrame();
        }
        slider->SetValue(1);
        ui::PlaySound(ui::SFXSoundID::BoxDrop);
        gift->Play("Hop");
        btnCollect->SetVisible(true);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (!widget->Is(btnCollect)) return;
        KVRManager::Me().completedDayToShow.reset();
        flow::Raise(*this, economy::kShowRewardsEvent);
    }

    Ref<Text> dayTitle;
    Ref<Slider> slider;
    Ref<Animator> gift;
    Ref<ui::UIWidget> btnCollect;
    float fillSeconds = 4;
};
REGISTER(DayCompleteUI);

}  // namespace corvane::calendar
