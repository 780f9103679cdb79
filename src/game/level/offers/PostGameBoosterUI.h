#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/screens/LevelLoseBase.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelScreens.h"

namespace corvane::level {

/// After a loss: play on with the booster that it calls for, from stock, for gems or for a video.
/// Turning that down shows what is at stake, and then gives the level up.
class PostGameBoosterUI : public LevelLoseBase, public IBoosterOffer {
    COMPONENT(PostGameBoosterUI, LevelLoseBase, headingText, boosterIcon, descriptionText,
              walletCountText, goGemIcon, priceText, keepPlayingButton, adButton)

public:
    BoosterTypes RequiredBooster() const override { return requiredBoosterType; }
    bool CanContinue() const override { return continueButton->IsActiveAndEnabled(); }

private:
    void OnInitialize() override;
    void OnEnable() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void OnContinueButtonClicked() override;
    void TriggerFinalStateLogic() override;
    void Refresh();
    void OnPaid(int gems);
    void UseBooster(int gemsPaid);
    void ResumeGameplay(int gemsPaid);
    /// Takes the level back to play, once the play-on is saved.
    void GoOnPlaying();

    Ref<Text> headingText;
    Ref<Image> boosterIcon;
    Ref<Text> descriptionText;
    Ref<Text> walletCountText;
    Ref<GameObject> goGemIcon;  ///< the price, shown while the booster must be bought
    Ref<Text> priceText;
    Ref<ui::UIWidget> keepPlayingButton;
    Ref<ui::UIWidget> adButton;

    BoosterTypes requiredBoosterType = BoosterTypes::None;
    bool isDecided = false;  ///< it lingers while it closes
};

}  // namespace corvane::level
