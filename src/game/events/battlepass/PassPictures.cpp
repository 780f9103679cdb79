// The season's looks on other screens: its pictures, the golden frame round the portrait and the
// followers' multiplier.

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/PassLooks.h"
#include "game/events/battlepass/public/BattlePassSignals.h"

namespace corvane::battlepass {

/// The event's own pictures: the point, the frame and the outfits.
class BPEventSprite : public Component {
    COMPONENT(BPEventSprite, Component, kind)

    void OnEnable() override {
        const auto picture = EventSprite(kind);
        if (!picture) return;
        if (const auto image = GetComponent<Image>()) image->SetSprite(picture);
        if (const auto renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(picture);
    }

    BPAssetType kind = BPAssetType::None;
};
REGISTER(BPEventSprite);

/// The golden frame round the player's portrait, while the running season's ticket is held: on
/// the map's HUD and on the profile. It springs in the first time it is seen in each place in a
/// season, and then only shines; on the map it waits until the map is bare.
class PlayerProfileFrameController : public Component {
    COMPONENT(PlayerProfileFrameController, Component, animator)

    void OnEnable() override {
        isInMainMenu = false;
        for (Ref<GameObject> up = Object()->Parent(); up; up = up->Parent()) {
            if (up->Name() == "MainMenu") isInMainMenu = true;
        }
        ShowGoldenFrame(false);
        Subscribe<RefreshProfileFrame>(&PlayerProfileFrameController::UpdateProfileFrame);
        UpdateProfileFrame();
    }

    void UpdateProfileFrame() {
        ShowGoldenFrame(false);
        if (!IsGoldenTicketActive() || !BattlePassProgressData::Me().CurrentEventData()) return;
        if (assetDownloadCheckCompleted) return LoadAndAssignSprite();
        // The frame is the season's own: its content must be on the device first.
        const Ref<PlayerProfileFrameController> self = RefTo<PlayerProfileFrameController>(this);
        Fire(content::DownloadAssetForcefullySignal{
            BPController::Me().ActiveBattlePassAddressableLabel(), core::Localize(kGoldenTicketKey),
            [self] {
                assetDownloadCheckCompleted = true;
                if (self && self->IsActiveAndEnabled()) self->LoadAndAssignSprite();
            },
            [](const std::string&) {}});
    }

    void LoadAndAssignSprite() {
        const auto picture = EventSprite(BPAssetType::ProfileFrameSprite);
        if (!picture) {
            Log::Error(kTag, "Cannot assign battle pass profile frame.");
            return;
        }
        GetComponent<Image>()->SetSprite(picture);
        if (!isInMainMenu) return TriggerAnimation();
        StartRoutine(RevealOnMap());
    }

    Routine RevealOnMap() {
        co_await Until([] {
            const auto map = flow::WorldMapStateManager::Instance();
            return map && !map->isLoadingScreenDisable && !flow::IsLoadingScreenVisible() &&
                   map->AutoPopupCheckFinished && map->onWorldMap;
        });
        TriggerAnimation();
    }

    void TriggerAnimation() {
        auto& progress = BattlePassProgressData::Me();
        EventBasicProgressData* entry = progress.CurrentEventData();
        if (!entry) return;
        bool& seen = isInMainMenu ? entry->mainMenuProfileFrameAnimationCompleted
                                  : entry->tabletMenuProfileFrameAnimationCompleted;
        ShowGoldenFrame(true);
        animator->Play(seen ? "Pulse" : "PopIn");
        if (!std::exchange(seen, true)) progress.Save();
    }

    void ShowGoldenFrame(bool show) { GetComponent<Image>()->SetAlpha(show ? 1.f : 0.f); }

    Ref<Animator> animator;
    bool isInMainMenu = false;
    /// The season's content was confirmed on the device in this run.
    static inline bool assetDownloadCheckCompleted = false;
};
REGISTER(PlayerProfileFrameController);

/// On the followers' picture: the golden ticket's follower multiplier, "2X", while it is held.
class BPSubscriberPerkUIController : public Component {
    COMPONENT(BPSubscriberPerkUIController, Component, Optional(defaultImage),
              bpSubsMultiplierWidget, multiplierText)

    void OnEnable() override {
        Subscribe<RefreshProfileFrame>(&BPSubscriberPerkUIController::Refresh);
        Refresh();
    }

    void Refresh() {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        const bool isShown = IsGoldenTicketActive() && config;
        if (isShown) {
            multiplierText->SetText(
                Format("{0}X", Short(config->battlePassPaidTierData.subscriberMultiplier)));
        }
        ShowBPPerkUI(isShown);
    }

    void ShowBPPerkUI(bool gtPurchased) {
        if (defaultImage) defaultImage->SetActive(!gtPurchased);
        bpSubsMultiplierWidget->SetActive(gtPurchased);
    }

    Ref<GameObject> defaultImage;  ///< what stands there without the ticket
    Ref<GameObject> bpSubsMultiplierWidget;
    Ref<Text> multiplierText;
};
REGISTER(BPSubscriberPerkUIController);

}  // namespace corvane::battlepass
