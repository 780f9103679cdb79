/*
 * Offers one booster pack for gems in a popup. BoosterMiniStoreParent turns a request into a pack,
 * stores it in requestedPack and raises its event; the popup copies the pack as it initializes,
 * fills its labels from it and sells it on a tap. The parent is thus the channel between the two,
 * and has to hold the pack before the popup starts.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/monetization/iap/IAPData.h"
#include "game/monetization/public/StoreSignals.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::monetization {
namespace {

/// Opens the popup on request. Its state pauses the one beneath, and with it a running level.
class BoosterMiniStoreParent : public SceneSingleton<BoosterMiniStoreParent> {
    COMPONENT(BoosterMiniStoreParent, SceneSingleton<BoosterMiniStoreParent>, boosterMiniStoreEvent)

public:
    BoosterPurchaseDetails requestedPack;

private:
    void OnEnable() override { Subscribe(&BoosterMiniStoreParent::Open); }

    void Open(const OpenBoosterMiniStoreSignal& request) {
        const BoosterPurchaseDetails* pack =
            IAPData::Get().BoosterPurchaseData(request.boosterType);
        // A booster without purchase data opens nothing.
        if (!pack) return;
        requestedPack = *pack;
        flow::Raise(*this, boosterMiniStoreEvent);
    }

    flow::EventName boosterMiniStoreEvent;
};

REGISTER(BoosterMiniStoreParent);

/// Sells a pack of one booster for gems.
class BoosterMiniStore : public ui::UI {
    COMPONENT(BoosterMiniStore, UI, boosterName, aboutText, boosterIcon, quantity, gems,
              btnBuyBooster)

    void OnInitialize() override {
        // A copy of its own, so a later request that overwrites requestedPack can't change what an
        // open popup shows and charges.
        pack = BoosterMiniStoreParent::Instance()->requestedPack;
        boosterName->SetKey(Format("NameOf{0}", pack.boosterType));
        aboutText->SetKey(Format("AboutBooster{0}", pack.boosterType));
        boosterIcon->SetSprite(economy::BoosterIcon(pack.boosterType));
        quantity->SetText(Format("x{0}", pack.quantity));
        gems->SetText(ToString(pack.gems));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != btnBuyBooster) return;
        // StoreVisit keeps this name, so a store face that arrives before it is cleared is
        // reported as reached from here.
        Fire(IapOpenScreenName{"buy_booster"});
        // Captured by value below, so the reward does not depend on the popup still existing.
        const level::CollectBoosterSignal goods{
            {pack.boosterType, pack.quantity}, "gems", static_cast<float>(pack.gems)};
        const bool isPaid =
            economy::Spend({.currencies = {economy::Gems(pack.gems)},
                            .source = "booster_purchase",
                            .itemPurchased = CreateBoosterNameAttribute(pack.boosterType),
                            .quantity = pack.quantity,
                            .Success = [goods] { Fire(level::CollectBoosterSignal(goods)); }});
        // An unpaid purchase leaves the popup open and the screen name set; only a paid one goes
        // on to clear the name, play the sound and close.
        if (!isPaid) return;
        Fire<IapOpenScreenName>();
        ui::PlaySound(ui::SFXSoundID::IAPSuccess);
        flow::Close(*this);
    }

    Ref<Text> boosterName;
    Ref<Text> aboutText;
    Ref<Image> boosterIcon;
    Ref<Text> quantity;
    Ref<Text> gems;
    Ref<ui::UIWidget> btnBuyBooster;
    BoosterPurchaseDetails pack;
};

REGISTER(BoosterMiniStore);

}  // namespace
}  // namespace corvane::monetization
