/*
 * Shows the pending coin offer and carries out the exchange when the player accepts it. The offer
 * is taken from NotEnoughCurrencyHandler on enabling, and Convert pays and grants through
 * CurrencyManager before any animation starts. ShowExchange then only plays the effects, tells the
 * waiting counters to catch up and closes the popup.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/currency/NotEnoughCurrencyHandler.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::economy {

/// Sells the coins that a purchase was short of. The purchase itself is not repeated.
class NotEnoughCurrencyUi : public ui::UI {
    COMPONENT(NotEnoughCurrencyUi, UI, fromCurrency, toCurrency, convertCurrency, coinStack,
              btnConvert, gemTrail, currencyTrail, coinSwitchDelay, exitDelay)

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnConvert)) Convert();
    }

    void OnEnable() override {
        // Taking the offer empties the handler, so enabling the popup again without a new
        // shortfall finds none and leaves the button off.
        offer = NotEnoughCurrencyHandler::Me().TakeOffer();
        btnConvert->SetInteractable(offer.has_value());
        if (!offer) return;
        const Ref<Sprite> coin = WorldCurrencyIcons::Of(offer->toCurrency.worldId).sprite;
        currencyTrail->SetSprite(coin);
        coinStack->SetSprite(WorldCurrencyIcons::Of(offer->toCurrency.worldId).coinStackReward);
        fromCurrency->SetText(ToString(offer->fromCurrency.count));
        convertCurrency->SetText(ToString(offer->fromCurrency.count));
        toCurrency->SetText(ToString(offer->toCurrency.count));
    }

    void Convert() {
        // value() throws if there is no offer; the disabled button keeps a tap from getting here
        // in that case.
        const auto [price, coins] = offer.value();
        const CollectCurrencySignalData grant{coins, kSource, GetAnalyticsString(price.type)};
        // The coins are granted from Success, so they are credited within the same run that takes
        // the gems, and not at all if the gems are lacking. The lambda holds its own copy of the
        // grant.
        const bool wasPaid =
            CurrencyManager::Spend({.currencies = {price},
                                    .source = kSource,
                                    .itemPurchased = GetAnalyticsString(coins.type),
                                    .Success = [grant] { Fire(grant); }});
        // When the gems do not suffice, the offer stays in place and the button can be tapped
        // again.
        if (wasPaid) StartRoutine(ShowExchange());
    }

    Routine ShowExchange() {
        // Input is blocked before the first wait, so a second tap during the animation cannot buy
        // the coins twice.
        SetState(ui::WidgetState::NOT_INTERACTIVE);
        btnConvert->SetInteractable(false);
        ui::PlaySound(ui::SFXSoundID::FlyUp);
        gemTrail->Play();
        co_await RealSeconds(coinSwitchDelay);
        currencyTrail->Play();
        co_await RealSeconds(exitDelay);
        // Counters with `addImmediately` off keep the old balance until this point, so they start
        // to count after the coins have been seen to fly.
        Fire<UpdateAfterAction>();
        flow::Close(*this);
    }

    // CurrencyAnalytics compares the source of a spend with this same text to send "CurrencyConv";
    // changing it here alone would stop that event.
    static constexpr char kSource[] = "currency_conversion";

    Ref<Text> fromCurrency;
    Ref<Text> toCurrency;
    Ref<Text> convertCurrency;
    Ref<Image> coinStack;
    Ref<Button> btnConvert;
    Ref<ParticleSystem> gemTrail;
    Ref<ParticleSystem> currencyTrail;
    float coinSwitchDelay = 0.5f;
    float exitDelay = 1.2f;

    std::optional<NotEnoughCurrencyData> offer;
};

REGISTER(NotEnoughCurrencyUi);

}  // namespace corvane::economy
