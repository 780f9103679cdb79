#include "game/room/RoomScreens.h"

#include <algorithm>
#include <limits>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/SoundChannel.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomPurchases.h"
#include "game/room/RoomScene.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::room {

namespace {

using persistence::CurrencyTypes;

const flow::Event kOpenInfoEvent{"OpenRoomInfo"};
const flow::Event kRoomReadyEvent{"PlayerRoomReady"};
const flow::Event kShowTutorialEndEvent{"ShowRoomTutorialEnd"};
const flow::Event kTeachIslandEvent{"TeachKitchenIsland"};
const flow::Event kTeachVariantEvent{"TeachRoomVariant"};
const flow::Event kTutorialEndEvent{"RoomTutorialEnd"};
constexpr int kFurnitureCategory = 1;

/// The task whose popup opens next, and the shortfall that the conversion popup makes good.
std::uint32_t openTask = 0;
std::uint32_t cashNeeded = 0;

PlayerRoomSignalManager& Hub() { return PlayerRoomSignalManager::Me(); }

std::uint32_t Cash() { return economy::Balance(CurrencyTypes::CashCurrency); }
std::uint32_t GemCount() { return economy::Balance(CurrencyTypes::PremiumCurrency); }

void PlayClip(std::string_view name) {
    ui::SoundChannel::PlaySound(ui::kSfxGroup, Resources::Load<AudioClip>(name));
}

}  // namespace

void OpenPurchase(const Component& from, std::uint32_t taskId) {
    // One popup at a time: a second pin tap before it opens is the first one's.
    if (flow::IsStateActive(kRoomPurchaseState) || flow::IsStateQueued(kRoomPurchaseState)) return;
    openTask = taskId;
    flow::Raise(from, kOpenRoomItemEvent);
}

/// Loads the room's scene, and puts the room into it from its bundle.
class LoadPlayerRoomSceneStateManager : public flow::StateManager {
    COMPONENT(LoadPlayerRoomSceneStateManager, StateManager, sceneName, label, interior, nextState)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        flow::LoadSceneManager::Instance()->LoadScene(
            sceneName, {this, &LoadPlayerRoomSceneStateManager::OnLoaded});
    }

    void OnLoaded(bool isLoaded) {
        const auto hold = MakeShared<platform::BundleHold>(label);
        if (!isLoaded || !hold->isHeld || !interior.Exists()) {
            Log::Error("Room", "Could not load the room");
            return flow::Raise(*this, kLeaveRoomEvent);
        }
        // The room's pictures stay loaded for as long as it stands.
        interior.Instantiate()->GetTransform()->UntilDisabled([hold] {});
        flow::Raise(*this, nextState);
    }

    std::string sceneName = "02_MetaScene";
    std::string label = "PR1";
    Template<> interior;
    flow::EventName nextState = kRoomReadyEvent;
};
REGISTER(LoadPlayerRoomSceneStateManager);

/// The room's HUD: money, the progress bar with its gifts, the categories, the way out.
class PlayerRoomHudScreen : public ui::UI {
    COMPONENT(PlayerRoomHudScreen, UI, pins, cashText, cashIcon, gemText, progressBar, progressText,
              giftStrip, giftTemplate, btnInfo, btnAddCash, tabs, particleObject, tweenDuration,
              moreDecorComingSoon)

public:
    void Refresh() {
        cashText->SetText(std::to_string(Cash()));
        gemText->SetText(std::to_string(GemCount()));
        progressText->SetText(Format("{0}/{1}", RoomProgress::ItemsCompletedCount() - kDefaultItems,
                                     RoomProgress::TotalItems() - kDefaultItems));
        moreDecorComingSoon->SetActive(RoomProgress::ItemsCompletedCount() >=
                                       RoomProgress::TotalItems());
        for (const auto& [gift, taskNumber] : gifts) {
            gift->Find("open")->SetActive(RoomProgress::IsMilestoneCompleted(taskNumber));
            gift->Find("closed")->SetActive(!RoomProgress::IsMilestoneCompleted(taskNumber));
        }
    }

    /// The bar shows again on the whole room's tab, where it grows to what was bought since.
    /// Where the cash that the player gets flies to.
    Ref<Image> CashCounter() const { return cashIcon; }
    /// The way out is hidden while a task's popup is open.
    void ShowCloseButton(bool isShown) {
        if (backButton) backButton->Object()->SetActive(isShown);
    }

    void SelectCategory(int category) {
        pins->ShowCategory(category);
        progressBar->Object()->Parent()->SetActive(category == 0);
        for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
            tabs[i]->Find("selected")->SetActive(i == category);
        }
        if (category == 0) UpdateProgressBar();
    }

private:
    void OnInitialize() override {
        Subscribe(economy::CurrencyUpdatedSignal::Get(), &PlayerRoomHudScreen::OnCurrency);
        particleObject->SetActive(false);
        PlaceGifts();
        Refresh();
        SelectCategory(0);
    }

    /// Grows the bar from the value it showed last in this run, with input held, and hands out
    /// the gifts that it reaches. A bar that has not grown is only set: nothing replays.
    void UpdateProgressBar() {
        const float target = RoomProgress::BarProgress();
        Log::Info("Room", Format("[PlayerRoom] TaskCompletedCount:::{0}",
                                 RoomProgress::ItemsCompletedCount() - kDefaultItems));
        if (target <= lastProgressValue) {
            particleObject->SetActive(false);
            return ShowBar(target);
        }
        if (growing.IsActive()) return;
        // The tutorial's last lesson, which holds the input itself, goes on over the bar.
        if (roomRecord->isFTUECompleted) inputHold.Hold();
        particleObject->SetActive(target > 0);
        const float duration =
            std::max(tweenDuration * std::abs((lastProgressValue - target) / target) * 2, 0.5f);
        growing = Tween::Value(lastProgressValue, target, duration,
                               {this,
                                [this](float value) {
                                    lastProgressValue = value;
                                    ShowBar(value);
                                }})
                      .OnComplete({this, [this, target] { OnBarGrown(target); }});
    }

    void OnBarGrown(float target) {
        growing = {};
        inputHold.Lift();
        particleObject->SetActive(false);
        lastProgressValue = target;
        if (roomRecord->isFTUECompleted && ClaimReachedGifts(*this)) PlayClip("room-gift");
    }

    void OnDestroy() override {
        inputHold.Lift();
        UI::OnDestroy();
    }

    /// The sparkles ride on the end of the filling.
    void ShowBar(float value) {
        progressBar->SetValue(std::min(value, 1.f));
        const auto bar = progressBar->GetTransform();
        const float end = bar->Position().x + bar->Size().x * (std::min(value, 1.f) - 0.5f);
        particleObject->GetTransform()->SetPosition({end, bar->Position().y});
    }

    void OnCurrency(const persistence::Currency&) { Refresh(); }

    void PlaceGifts() {
        const RoomData* room = RoomProgress::Room();
        const std::uint32_t own = RoomProgress::TotalItems() - kDefaultItems;
        if (!room || own == 0) return;
        const float width = giftStrip->GetTransform()->Size().x;
        // Each gift stands where its task falls on the bar, but never on the one before it: two
        // early gifts close together would hide each other.
        float lastX = -std::numeric_limits<float>::infinity();
        for (const MilestoneGifts& gift : room->milestoneGifts) {
            const auto box = giftTemplate.Instantiate(giftStrip);
            box->SetName(Format("gift{0}", gift.taskNumber));
            const float share = static_cast<float>(gift.taskNumber) / static_cast<float>(own);
            const float spacing = box->GetTransform()->Size().x + 6;
            lastX = std::max(width * (share - 0.5f), lastX + spacing);
            box->GetTransform()->SetPosition({lastX, 0});
            for (const char* look : {"open", "closed"}) {
                const auto image = box->Find(look)->GetComponent<Image>();
                image->SetSprite(
                    Resources::Load<Sprite>(Format("roomui/gift-{0}-{1}", gift.giftBoxId, look)));
            }
            gifts.emplace_back(box, gift.taskNumber);
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == backButton) return flow::Raise(*this, kLeaveRoomEvent);
        if (widget == btnInfo) return flow::Raise(*this, kOpenInfoEvent);
        if (widget == btnAddCash) {
            cashNeeded = 0;
            return flow::Raise(*this, kNotEnoughCashEvent);
        }
        for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
            if (widget->Object() == tabs[i]) return SelectCategory(i);
        }
    }

    Ref<RoomPins> pins;
    Ref<Text> cashText;
    Ref<Image> cashIcon;
    Ref<Text> gemText;
    Ref<Slider> progressBar;
    Ref<Text> progressText;
    Ref<GameObject> giftStrip;
    Template<> giftTemplate;
    Ref<ui::UIWidget> btnInfo;
    Ref<ui::UIWidget> btnAddCash;
    std::vector<Ref<GameObject>> tabs;
    Ref<GameObject> particleObject;
    float tweenDuration = 0.5f;
    Ref<GameObject> moreDecorComingSoon;
    std::vector<std::pair<Ref<GameObject>, std::uint32_t>> gifts;
    Tween growing;
    ui::TapBlock inputHold;
    /// The value that the bar showed last, for as long as the game runs.
    static inline float lastProgressValue = 0;
};
REGISTER(PlayerRoomHudScreen);

/// The room's bottom state, under its HUD: the tutorial's turns.
class PlayerRoomMainStateManager : public flow::StateManager {
    COMPONENT(PlayerRoomMainStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        ui::PlayMusic(ui::BGSoundID::PlayerRoom);
        NextTurn(true);
    }

    void Resume() override {
        StateManager::Resume();
        if (const auto hud = Screen<PlayerRoomHudScreen>()) {
            hud->Refresh();
            hud->SelectCategory(RoomPins::SelectedCategory());
        }
        NextTurn(false);
    }

    /// The island's lesson is given on the way in; coming back from its popup, the tutorial
    /// closes once the island is bought. The gifts come with the bar, on the whole room's tab.
    void NextTurn(bool isEntering) {
        if (!roomRecord->isFTUECompleted && (isEntering || IsIslandBought())) Teach();
    }

    static bool IsIslandBought() {
        return roomRecord->ftueIndex >= kTutorialPurchaseStep ||
               RoomProgress::GetSelectedItem(kKitchenIslandTask) != 0;
    }

    /// Goes on from wherever the tutorial was left: a player who quit after the tutorial's
    /// purchase comes back to its closing step, and nothing is bought twice.
    void Teach() {
        if (IsIslandBought()) return flow::Raise(*this, kTutorialEndEvent);
        GrantStartingCash();
        if (roomRecord->ftueIndex < kTutorialRoomStep) {
            roomRecord->ftueIndex = kTutorialRoomStep;
            roomRecord.Save();
        }
        if (const auto hud = Screen<PlayerRoomHudScreen>()) {
            hud->Refresh();
            hud->SelectCategory(kFurnitureCategory);
        }
        flow::Raise(*this, kTeachIslandEvent);
    }
};
REGISTER(PlayerRoomMainStateManager);

/// Ends the room's tutorial: the whole room shows, and the camera is the player's.
class PlayerRoomFTUEEndedStateManager : public flow::StateManager {
    COMPONENT(PlayerRoomFTUEEndedStateManager, StateManager, nextState)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (const auto hud = FindObjectOfType<PlayerRoomHudScreen>(true)) hud->SelectCategory(0);
        roomRecord->ftueIndex = std::max(roomRecord->ftueIndex, kTutorialPurchaseStep);
        roomRecord->isFTUECompleted = true;
        roomRecord.Save();
        flow::Raise(*this, nextState);
    }

    flow::EventName nextState = kShowTutorialEndEvent;
};
REGISTER(PlayerRoomFTUEEndedStateManager);

/// One variant of a task in the purchase popup.
class RoomVariantCard : public Component {
    COMPONENT(RoomVariantCard, Component, variant, image, priceTag, priceText, ownedTag,
              equippedTag, selectedFrame)

public:
    void Show(std::uint32_t taskId, bool isSelected) {
        const std::string key = Format("{0}_{1}", TaskName(taskId), variant);
        image->SetSprite(Resources::Load<Sprite>("buttons/" + key));
        const bool isBought = RoomProgress::IsPurchased(taskId, variant);
        const bool isEquipped = RoomProgress::IsEquipped(taskId, variant);
        priceTag->SetActive(!isBought);
        priceText->SetText(std::to_string(RoomProgress::GetTaskCost(taskId, variant)));
        ownedTag->SetActive(isBought && !isEquipped);
        equippedTag->SetActive(isEquipped);
        selectedFrame->SetActive(isSelected);
    }

    static std::string TaskName(std::uint32_t taskId) { return Format("Task{0}", taskId); }

    std::uint32_t variant = 1;
    Ref<Image> image;
    Ref<GameObject> priceTag;
    Ref<Text> priceText;
    Ref<GameObject> ownedTag;
    Ref<GameObject> equippedTag;
    Ref<GameObject> selectedFrame;
};
REGISTER(RoomVariantCard);

/// A task's three variants: a tap shows one in the room, then it is bought or put in place.
class RoomPurchaseScreen : public ui::UI {
    COMPONENT(RoomPurchaseScreen, UI, titleText, cards, btnBuy, buyPrice, btnEquip, equippedLabel)

    void OnInitialize() override {
        taskId = openTask;
        titleText->SetText(core::Localize(RoomVariantCard::TaskName(taskId)));
        Subscribe(economy::CurrencyUpdatedSignal::Get(), &RoomPurchaseScreen::OnCurrency);
        const std::uint32_t equipped = RoomProgress::GetSelectedItem(taskId);
        Select(equipped != 0 ? equipped : 1);
        // The variant chosen at the opening shows in the room too, once the tutorial is over:
        // a task not yet furnished shows its first one.
        if (roomRecord->isFTUECompleted) {
            After(0, [this] { Hub().SendSignal(OnItemSelectedEvent{taskId, selected}); });
        }
        // The pins and the way out stay out of the way while the popup is up.
        if (const auto pins = FindObjectOfType<RoomPins>(true)) pins->Object()->SetActive(false);
        if (const auto hud = FindObjectOfType<PlayerRoomHudScreen>()) hud->ShowCloseButton(false);
        if (!roomRecord->isFTUECompleted) flow::Raise(*this, kTeachVariantEvent);
    }

    void OnDestroy() override {
        inputHold.Lift();
        if (const auto pins = FindObjectOfType<RoomPins>(true)) pins->Object()->SetActive(true);
        if (const auto hud = FindObjectOfType<PlayerRoomHudScreen>()) hud->ShowCloseButton(true);
        // The room shows again what the player has in place.
        Hub().SendSignal(CanShowRoomItemsEvent{});
        UI::OnDestroy();
    }

    void OnCurrency(const persistence::Currency&) { Redraw(); }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnBuy) return Buy();
        if (widget == btnEquip) return Equip();
        for (const auto& card : cards) {
            if (widget->Object()->IsInside(card->Object())) {
                Select(card->variant);
                Hub().SendSignal(OnItemSelectedEvent{taskId, selected});
                return;
            }
        }
    }

    void Select(std::uint32_t variant) {
        selected = variant;
        Redraw();
    }

    void Redraw() {
        for (const auto& card : cards) card->Show(taskId, card->variant == selected);
        const bool isBought = RoomProgress::IsPurchased(taskId, selected);
        const bool isEquipped = RoomProgress::IsEquipped(taskId, selected);
        btnBuy->SetActive(!isBought);
        buyPrice->SetText(std::to_string(RoomProgress::GetTaskCost(taskId, selected)));
        btnEquip->SetActive(isBought && !isEquipped);
        equippedLabel->SetActive(isEquipped);
    }

    /// Input is held from the tap until a moment after the purchase, so that no second one
    /// starts meanwhile.
    void Buy() {
        const std::uint32_t previous = RoomProgress::GetSelectedItem(taskId);
        const std::uint32_t cost = RoomProgress::GetTaskCost(taskId, selected);
        const auto item = RoomItemView::Of(taskId);
        HoldInput(true);
        if (!BuyItem(taskId, selected, item ? item->TaskName() : "")) {
            cashNeeded = cost > Cash() ? cost - Cash() : 0;
            HoldInput(false);
            return flow::Raise(*this, kNotEnoughCashEvent);
        }
        PlayClip("room-buy");
        Hub().SendSignal(OnItemPurchasedEvent{taskId, selected, previous, true});
        Redraw();
        After(kHoldAfterPurchase, [this] { HoldInput(false); });
    }

    void HoldInput(bool hold) { inputHold.Set(hold); }

    void Equip() {
        const std::uint32_t previous = RoomProgress::GetSelectedItem(taskId);
        EquipItem(taskId, selected);
        PlayClip("room-place");
        Hub().SendSignal(OnItemPurchasedEvent{taskId, selected, previous, false});
        Redraw();
    }

    Ref<Text> titleText;
    std::vector<Ref<RoomVariantCard>> cards;
    Ref<ui::UIWidget> btnBuy;
    Ref<Text> buyPrice;
    Ref<ui::UIWidget> btnEquip;
    Ref<ui::UIWidget> equippedLabel;
    static constexpr float kHoldAfterPurchase = 1;

    std::uint32_t taskId = 0;
    std::uint32_t selected = 1;
    ui::TapBlock inputHold;
};
REGISTER(RoomPurchaseScreen);

/// Turns gems into just enough cash for what the player could not pay. The gems fly into the cash,
/// the cash flies to its counter, and the popup closes.
class RoomConversionScreen : public ui::UI {
    COMPONENT(RoomConversionScreen, UI, neededText, cashText, btnConvert, gemPrice, gemIcon,
              cashIcon, trail, trailDuration)

    void OnInitialize() override {
        // Opened from the HUD's plus, it offers the cash of one gem's worth of ten.
        need = cashNeeded > 0 ? cashNeeded : kDefaultTopUpGems * PerGem();
        gems = GemsFor(need);
        neededText->SetText(core::Localize("RoomCashNeeded", need));
        cashText->SetText(std::to_string(gems * PerGem()));
        gemPrice->SetText(std::to_string(gems));
    }

    void OnDestroy() override {
        inputHold.Lift();
        UI::OnDestroy();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != btnConvert || isConverting) return;
        // Disabled at the press: a second tap spends nothing.
        isConverting = true;
        btnConvert->SetState(ui::WidgetState::DISABLED);
        if (!ConvertGemsToCash(need)) {
            isConverting = false;
            btnConvert->SetState(ui::WidgetState::INTERACTIVE);
            return;
        }
        ui::PlaySound(ui::SFXSoundID::IAPSuccess);
        ShowTrails();
    }

    void ShowTrails() {
        inputHold.Hold();
        Fly("icons/gem", gemIcon, cashIcon);
        After(trailDuration, [this] {
            const auto hud = FindObjectOfType<PlayerRoomHudScreen>();
            Fly("roomui/cash", cashIcon, hud ? hud->CashCounter() : nullptr);
            inputHold.Lift();
            After(trailDuration, [this] { flow::Close(*this); });
        });
    }

    void Fly(const std::string& sprite, Ref<Image> from, Ref<Image> to) {
        if (!to) return;
        const auto canvas = GetComponentInParent<Canvas>();
        const auto flight = trail.Instantiate(canvas ? canvas->Object() : Object());
        flight->GetTransform()->SetWorldPosition(from->GetTransform()->WorldPosition());
        flight->SetSprite(Resources::Load<Sprite>(sprite));
        flight->SetActive(true);
        flight->FlyTo(to);
    }

    static std::uint32_t PerGem() {
        return static_cast<std::uint32_t>(std::max(PlayerRoomCoreConfig::Get()->cashPerGem, 1));
    }

    static constexpr std::uint32_t kDefaultTopUpGems = 10;

    Ref<Text> neededText;
    Ref<Text> cashText;
    Ref<ui::UIWidget> btnConvert;
    Ref<Text> gemPrice;
    Ref<Image> gemIcon;
    Ref<Image> cashIcon;
    Template<ParticleSystem> trail;
    float trailDuration = 0.7f;
    std::uint32_t need = 0;
    std::uint32_t gems = 0;
    bool isConverting = false;
    ui::TapBlock inputHold;
};
REGISTER(RoomConversionScreen);

}  // namespace corvane::room
