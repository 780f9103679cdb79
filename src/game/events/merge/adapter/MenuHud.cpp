// The coins and gems over the event's screens: up while a screen that spends them is on top, and
// while a claimed reward flies to them.

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/helpers/TextHelpers.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::merge {

/// Shows `hudHolder`, the player's coins and gems, on `EnableHudSignal` and `ShowHudInMerge`, and
/// hides it on `DisableHudSignal`. A claimed reward's trail flies to its counter, which shows the
/// balance before it until the trail is most of the way there, then counts it in.
class MergeEventMenuHudHandler : public Component {
    COMPONENT(MergeEventMenuHudHandler, Component, Optional(hudHolder), coinImage, coinText,
              gemText, gemForce, coinForce, trailDuration)

public:
    Vec2 GemForceFieldPosition() const { return gemForce->GetTransform()->WorldPosition(); }
    Vec2 CoinForceFieldPosition() const { return coinForce->GetTransform()->WorldPosition(); }

    /// A trail is under way: what the wallet says meanwhile leaves the counters alone.
    bool WaitForTrail = false;

private:
    void OnEnable() override {
        Subscribe<EnableHudSignal>([this] { Show(); });
        Subscribe<ShowHudInMerge>([this] { Show(); });
        Subscribe<DisableHudSignal>([this] { Hide(); });
        Subscribe<StartHudTrailSignal>(&MergeEventMenuHudHandler::OnTrail);
        Subscribe(economy::CurrencyUpdatedSignal::Get(),
                  &MergeEventMenuHudHandler::OnCurrencyUpdated);
        Draw();
    }
    void OnDisable() override {
        hide.Stop();
        Hide();
    }

    /// The counters read the wallet as they come up, unless a trail's count is still to land:
    /// what was spent since they last showed is never counted from.
    void Show() {
        if (!WaitForTrail) Draw();
        if (hudHolder) hudHolder->SetActive(true);
    }

    void Hide() {
        if (hudHolder) hudHolder->SetActive(false);
        WaitForTrail = false;
    }

    void Draw() {
        const auto& adapter = MergeEventAdapter::Me();
        totalCoins = static_cast<std::uint32_t>(adapter.GetCurrencyWalletBalance(0));
        totalGems = static_cast<std::uint32_t>(adapter.GetCurrencyWalletBalance(1));
        if (const auto coin = economy::WorldCurrencyIcons::Of().sprite) coinImage->SetSprite(coin);
        Write(*coinText, totalCoins);
        Write(*gemText, totalGems);
    }

    void OnCurrencyUpdated(const economy::Currency& currency) {
        if (WaitForTrail) return;
        if (currency.type == economy::CurrencyTypes::PremiumCurrency)
            Write(*gemText, currency.count);
        // The coins shown are those of the world the player is in, whichever wallet changed.
        if (currency.type == economy::CurrencyTypes::GrindCurrency) {
            Write(*coinText,
                  static_cast<std::uint32_t>(MergeEventAdapter::Me().GetCurrencyWalletBalance(0)));
        }
    }

    void OnTrail(const StartHudTrailSignal& signal) {
        const auto rewards = economy::RewardsOf(signal.rewardId);
        if (rewards.empty()) return;
        const economy::Reward& reward = rewards.front();
        WaitForTrail = true;
        const bool isCoins = reward.type == economy::RewardType::GrindCurrency;
        const bool isGems = reward.type == economy::RewardType::PremiumCurrency;
        if (isCoins) Write(*coinText, totalCoins);
        if (isGems) Write(*gemText, totalGems);
        if (hudHolder) hudHolder->SetActive(true);
        if (!isCoins && !isGems) return;
        const auto quantity = static_cast<std::uint32_t>(std::max(reward.Quantity, 0));
        StartTrail(isGems ? signal.gemParticleSystem : signal.coinParticleSystem, signal.rectPos,
                   isGems ? gemForce : coinForce, isCoins);
        After(trailDuration * kCountInShare, {this, [this, isGems, quantity, signal] {
                                                  std::uint32_t& total =
                                                      isGems ? totalGems : totalCoins;
                                                  total += quantity;
                                                  Write(isGems ? *gemText : *coinText, total);
                                                  if (signal.action) signal.action();
                                              }});
    }

    void StartTrail(const Template<ParticleSystem>& particles, const Ref<GameObject>& from,
                    const Ref<GameObject>& to, bool isCoins) {
        if (particles.Exists() && from && to) {
            const auto canvas = GetComponentInParent<Canvas>();
            const auto trail = particles.Instantiate(canvas ? canvas->Object() : Object());
            trail->GetTransform()->SetWorldPosition(from->GetTransform()->WorldPosition());
            // The coins that fly are those of the world the counter shows.
            if (isCoins) {
                if (const auto coin = coinImage->GetSprite()) trail->SetSprite(coin);
            }
            trail->SetActive(true);
            trail->FlyTo(to);
        }
        hide.Stop();
        hide = After(trailDuration + 1, {this, [this] { Hide(); }});
    }

    static void Write(Text& text, std::uint32_t count) {
        text.SetText(core::FormatWithComma(count));
    }

    /// How far through its trail a reward is counted in.
    static constexpr float kCountInShare = 0.6f;

    Ref<GameObject> hudHolder;
    Ref<Image> coinImage;
    Ref<Text> coinText;
    Ref<Text> gemText;
    Ref<GameObject> gemForce;
    Ref<GameObject> coinForce;
    float trailDuration = 1.25f;
    RoutineHandle hide;
    std::uint32_t totalCoins = 0;
    std::uint32_t totalGems = 0;
};
REGISTER(MergeEventMenuHudHandler);

}  // namespace corvane::merge
