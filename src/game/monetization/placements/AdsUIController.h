#pragma once

#include "engine/ui/Image.h"
#include "game/core/Core.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::monetization {

/// A button that leads to an ad. Ads load, cooldowns end and the network comes and goes with no
/// notice, so it looks again a few times a second.
class AdsUIController : public Component {
    COMPONENT(AdsUIController, Component, watchAdButton, ground, enabledSprite, disabledSprite,
              tooltipShowDuration)

protected:
    void OnEnable() override;

    virtual void UpdateUI() = 0;
    /// The button was tapped while the device is online.
    virtual void OnClickWatchAd() = 0;

    /// Greys the button, which still answers taps, unless an ad can be watched online now.
    void ShowAvailable(bool isAvailable);
    /// With `follows`, the tooltip takes each text that `RetellTooltip` gives it until it closes.
    void ShowTooltip(const std::string& text, bool follows = false);
    void RetellTooltip(const std::string& text);

    Ref<ui::UIWidget> watchAdButton;

private:
    Routine KeepUpToDate();
    void OnTap(Ref<ui::UIWidget> widget);

    Ref<Image> ground;
    Ref<Sprite> enabledSprite;
    Ref<Sprite> disabledSprite;
    float tooltipShowDuration = 2;
    RoutineHandle closingTooltip;
    bool tooltipFollows = false;
};

}  // namespace corvane::monetization
