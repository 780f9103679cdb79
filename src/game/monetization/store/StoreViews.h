#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UI.h"
#include "game/monetization/iap/IAPData.h"
#include "game/monetization/placements/AdsUIController.h"
#include "game/persistence/economy/Reward.h"

// The cards on the store's shelves.
namespace corvane::monetization {

/// Buys a pack with money or with gems; the result of a gem purchase is shown at once.
void BuyPack(const IAPDetails& pack);

/// A bundle or a single item. Its template leaves out the parts that it has no use for.
class IAPPackView : public ui::UI {
    COMPONENT(IAPPackView, UI, packIcon, buyButton, price, currencyIcon, Optional(bundleTitle),
              Optional(amount), Optional(tag), Optional(tagText), itemsParent, lineTemplate)

public:
    void Init(const IAPDetails& details);

private:
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(buyButton)) BuyPack(details);
    }
    void AddLine(Ref<Sprite> icon, const std::string& text);

    IAPDetails details;

    Ref<Image> packIcon;
    Ref<Button> buyButton;
    Ref<Text> price;
    Ref<GameObject> currencyIcon;
    Ref<Text> bundleTitle;
    Ref<Text> amount;
    Ref<GameObject> tag;
    Ref<Text> tagText;
    Ref<GameObject> itemsParent;
    Template<> lineTemplate;
};

/// A reward for a video, or the time until the next one.
class IAPVideoAdsUI : public AdsUIController {
    COMPONENT(IAPVideoAdsUI, AdsUIController, rewardIcon, rewardCount, timerTxt)

public:
    void Init(economy::RewardType type);

private:
    void UpdateUI() override;
    void OnClickWatchAd() override;
    void OnAdOver(bool wasRewarded);

    Ref<Image> rewardIcon;
    Ref<Text> rewardCount;
    Ref<Text> timerTxt;
    economy::RewardType rewardType = economy::RewardType::PremiumCurrency;
};

}  // namespace corvane::monetization
