/*
 * Runs the store screen: it picks a face, fills the shelf with cards and tells the result of
 * purchases begun on it. Opening takes its choice from StoreVisit, and Show then reports the face,
 * rebuilds the cards through Stock and plays them in one after another. Stock destroys the old
 * cards first and creates new ones through Add, which records each in cards so that the next
 * rebuild can find it. A successful purchase calls Stock alone, without resetting the scroll
 * offset.
 */
#include <algorithm>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/ui/ScrollView.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/monetization/ads/AdsController.h"
#include "game/monetization/placements/Placements.h"
#include "game/monetization/public/StorePacks.h"
#include "game/monetization/store/StoreViews.h"
#include "game/monetization/store/StoreVisit.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::monetization {
namespace {

using economy::RewardType;

const flow::State kStoreState{"Store"};

// A pack tied to a feature is sold only once that feature is unlocked; None ties it to nothing.
// Whatever fails here is looked up in StorePackCard by Stock.
bool IsOnSale(const IAPDetails& pack) {
    return (pack.iAPType == IAPType::Bundle || pack.iAPType == IAPType::Item) &&
           (pack.featureType == worldmap::FeatureType::None ||
            worldmap::IsFeatureUnlocked(pack.featureType));
}

/// The store. Its mini face shows a few packs; its main face scrolls through all of them, and on to
/// the videos and the offerwall.
class IAPUi : public ui::UI {
    COMPONENT(IAPUi, UI, shelf, leftAds, bundles, items, smallAds, rightAds, btnViewMore,
              watchAdsIcon, bundleCard, itemCard, smallAdCard, bigAdCard, offerwallCard,
              watchAdRewardTypes, iAPAnimationDelay, autoScrollDuration)

    void OnEnable() override {
        Subscribe(IAPCallbackSignal::Get(), &IAPUi::DidCompleteIAP);
        // Remembers only purchases begun while the store was the active state; DidCompleteIAP
        // later looks the product up.
        Subscribe(IAPBuySignal::Get(), [this](const std::string& skuId) {
            if (flow::IsStateActive(kStoreState)) begunHere.insert(skuId);
        });
        // Reads the flag and clears it in one step, so the next plain opening starts on the mini
        // face again.
        const bool scrollsToAds = std::exchange(StoreVisit::Me().autoScrollToAds, false);
        if (scrollsToAds) StoreAdsDataHandler::UpdateToolTipTime();
        Show(scrollsToAds ? StoreFace::Main : StoreFace::Mini);
        if (scrollsToAds) StartRoutine(ScrollToAds());
    }

    void OnDisable() override { StoreVisit::Me().shownFace.reset(); }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != btnViewMore) return;
        Fire(analytics::ButtonClickValues{{"full_store", "mini_store"}, {}});
        Fire(analytics::SingularEventSignal{analytics::SingularEvents::main_store_visit});
        // Set before Show, whose call to Arrive reports the name and empties it.
        StoreVisit::Me().screenName = "mini_store";
        Show(StoreFace::Main);
    }

    // The first purchase makes the player a payer, who sees other packs. The store tells only
    // what was bought from it: a purchase begun on a screen over it, or on one that the store
    // covered since (a link opened it as a piggy bank was being paid for), is told by that screen.
    void DidCompleteIAP(const IAPCallback& result) {
        if (result.success) Stock();
        // Erasing comes before the other checks, so a result that isn't shown still ends the
        // product's entry.
        if (begunHere.erase(result.skuId) == 0) return;
        if (WasOffline(result) || !flow::IsStateActive(kStoreState)) return;
        ShowPurchaseResult(result.success);
    }

    void Show(StoreFace newFace) {
        face = newFace;
        StoreVisit::Me().Arrive(face);
        Stock();
        shelf->SetOffset({0, 0});
        // Only one run may animate at a time; it gets its own copy of the list, since Stock can
        // replace cards while the run is waiting.
        poppingUp.Stop();
        poppingUp = StartRoutine(PopUp(std::vector(cards)));
    }

    void Stock() {
        for (const Ref<GameObject>& card : std::exchange(cards, {})) {
            card->SetActive(false);
            Destroy(card);
        }
        for (const IAPDetails& pack : IAPData::Get().Packs(face)) {
            if (!IsOnSale(pack)) {
                // A feature's own pack, whose card opens its screen.
                const std::string card = StorePackCard::CardFor(EnumName(pack.iAPType));
                // An empty name means that the pack isn't shown at all.
                if (!card.empty())
                    Add(Template<Transform>(card), bundles)->Object()->SetName(pack.itemId);
                continue;
            }
            (pack.iAPType == IAPType::Bundle ? Add(bundleCard, bundles) : Add(itemCard, items))
                ->Init(pack);
        }
        btnViewMore->SetActive(face == StoreFace::Mini);
        btnViewMore->Object()->SetAsLastSibling();
        watchAdsIcon->SetActive(StoreAdsDataHandler(RewardType::GrindCurrency).CanShowIcon());
        if (face == StoreFace::Main && NetworkUtility::IsInternetConnection()) StockAds();
        // Comes after the cards are added, because a section is shown only if it holds one. The
        // items section is not in this list and stays as it is.
        for (const auto& section : {leftAds, bundles, smallAds, rightAds}) {
            section->SetActive(std::ranges::any_of(
                cards, [&](const auto& card) { return card->Parent() == section; }));
        }
    }

    void StockAds() {
        for (const RewardType type : watchAdRewardTypes) {
            const StoreAdsDataHandler ads(type);
            // IsOffered is asked first because the rest reads through offer.
            if (!ads.IsOffered() || ads.offer->inAppAdsType == InAppAdsType::NONE) continue;
            // Any position other than LEFT_END puts a big card on the right; small cards ignore
            // the position.
            const bool isLeft = ads.offer->inAppAdsPosition == InAppAdsPosition::LEFT_END;
            (ads.offer->inAppAdsType == InAppAdsType::SMALL
                 ? Add(smallAdCard, smallAds)
                 : Add(bigAdCard, isLeft ? leftAds : rightAds))
                ->Init(type);
        }
        if (OfferwallAdsController::IsSwitchedOn()) Add(offerwallCard, rightAds);
    }

    template <class View>
    Ref<View> Add(const Template<View>& card, Ref<GameObject> section) {
        const Ref<View> view = card.Instantiate(section);
        cards.push_back(view->Object());
        return view;
    }

    Routine PopUp(std::vector<Ref<GameObject>> hidden) {
        for (const auto& card : hidden) card->GetComponent<Animator>()->Play("Hidden");
        for (const auto& card : hidden) {
            // A restock may have destroyed this card during the wait. With the default delay of
            // 0.05 seconds, the fifth card starts about 0.2 seconds after the first.
            if (card) card->GetComponent<Animator>()->Play("PopIn");
            co_await RealSeconds(iAPAnimationDelay);
        }
    }

    Routine ScrollToAds() {
        // Waits, then glides for the same length: by default 0.6 seconds each. MaxOffset is read
        // after the wait, not when the cards were just added.
        co_await RealSeconds(autoScrollDuration);
        shelf->GlideTo(shelf->MaxOffset(), autoScrollDuration);
    }

    Ref<ScrollView> shelf;
    Ref<GameObject> leftAds;
    Ref<GameObject> bundles;
    Ref<GameObject> items;
    Ref<GameObject> smallAds;
    Ref<GameObject> rightAds;
    Ref<ui::UIWidget> btnViewMore;
    Ref<GameObject> watchAdsIcon;
    Template<IAPPackView> bundleCard;
    Template<IAPPackView> itemCard;
    Template<IAPVideoAdsUI> smallAdCard;
    Template<IAPVideoAdsUI> bigAdCard;
    Template<Transform> offerwallCard;
    std::vector<RewardType> watchAdRewardTypes;
    float iAPAnimationDelay = 0.05f;
    float autoScrollDuration = 0.6f;

    StoreFace face = StoreFace::Mini;
    std::vector<Ref<GameObject>> cards;
    RoutineHandle poppingUp;
    std::set<std::string> begunHere;  ///< the products whose purchase began on this store
};

REGISTER(IAPUi);

}  // namespace
}  // namespace corvane::monetization
