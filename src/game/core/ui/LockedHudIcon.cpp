/*
 * Gives the map's lockable icons their shared wiring: taps on `button` reach OnTap, and enabling
 * the icon or entering or resuming the map calls Refresh. Derived classes fill in both.
 */
#include "game/core/ui/LockedHudIcon.h"

#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

REGISTER(LockedHudIcon);

void LockedHudIcon::Awake() { HearTaps(*this, {this, &LockedHudIcon::OnWidgetTap}); }

void LockedHudIcon::OnWidgetTap(Ref<UIWidget> widget) {
    if (widget == button) OnTap();
}

void LockedHudIcon::OnEnable() {
    Subscribe<flow::WorldMapStateEnteredSignal>([this] { Refresh(); });
    Subscribe<flow::WorldMapResumedSignal>([this] { Refresh(); });
    Refresh();
}

void LockedHudIcon::ToggleTooltip(const std::string& text) {
    // A timer left from an earlier showing would otherwise hide a newly opened tooltip too soon.
    hideTooltip.Stop();
    if (tooltip->IsActive()) return tooltip->SetActive(false);
    tooltip->GetComponentInChildren<Text>(true)->SetText(text);
    tooltip->SetActive(true);
    hideTooltip = After(tooltipSeconds, {this, [this] { tooltip->SetActive(false); }});
}

}  // namespace corvane::ui
