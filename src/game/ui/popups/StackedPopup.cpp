#include "game/ui/popups/StackedPopup.h"

#include <algorithm>

#include "engine/render/DrawOrder.h"

namespace corvane::ui {
namespace {

struct DimmedPopup {
    Ref<StackedPopup> popup;
    Ref<Image> dimmer;
};

/// The open popups that have a dimmer.
std::vector<DimmedPopup>& DimmedPopups() {
    static std::vector<DimmedPopup> popups;
    std::erase_if(popups, [](const auto& entry) { return !entry.popup || !entry.dimmer; });
    return popups;
}

struct ShownDimmer {
    Ref<StackedPopup> popup;
    float strength;  ///< how far it has faded in
};

/// The dimmers of the open popups as they are drawn, bottom first; worked out once a frame.
const std::vector<ShownDimmer>& DimmersAsDrawn() {
    static std::vector<ShownDimmer> dimmers;
    static std::uint64_t frame = 0;
    if (std::exchange(frame, Clock::FrameCount()) == Clock::FrameCount()) return dimmers;
    dimmers.clear();
    const auto& popups = DimmedPopups();
    for (const auto& [drawable, state] : DrawOrder::Current()) {
        const auto* const drawn = drawable;
        const auto open = std::ranges::find_if(
            popups, [drawn](const auto& entry) { return entry.dimmer.Get() == drawn; });
        if (open != popups.end()) dimmers.push_back({open->popup, state->tint.a});
    }
    return dimmers;
}

bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->RawParent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

}  // namespace

REGISTER(StackedPopup);
REGISTER(StackedPopupFade);

void StackedPopup::OnEnable() {
    if (dimmer) DimmedPopups().push_back({this, dimmer});
}

void StackedPopup::OnDisable() {
    std::erase_if(DimmedPopups(), [this](const auto& entry) { return entry.popup == this; });
    FadeTo(1, {});
}

void StackedPopup::LateUpdate() {
    std::vector<const GameObject*> covering;
    const float cover = Cover(covering);
    // It goes much faster than the dimmer above comes, and comes back only as that one is nearly
    // gone, by which time the closing popup has faded out: the two are never both half there.
    const float shown = (1 - cover) * (1 - cover);
    FadeTo(shown * shown, covering);
}

float StackedPopup::Cover(std::vector<const GameObject*>& covering) const {
    if (!dimmer || DimmedPopups().size() < 2) return 0;
    const auto& dimmers = DimmersAsDrawn();
    const auto own =
        std::ranges::find_if(dimmers, [this](const auto& shown) { return shown.popup == this; });
    float cover = 0;
    for (auto above = own == dimmers.end() ? own : own + 1; above != dimmers.end(); ++above) {
        if (!above->popup) continue;
        cover = std::max(cover, above->strength);
        covering.push_back(&above->popup->RawObject());
    }
    return cover;
}

void StackedPopup::FadeTo(float alpha, const std::vector<const GameObject*>& covering) {
    for (GameObject* part : RawObject().RawChildren()) {
        const bool holdsCovering = std::ranges::any_of(
            covering, [part](const GameObject* popup) { return IsWithin(popup, *part); });
        const float partAlpha = holdsCovering ? 1 : alpha;
        const auto fade = part->GetComponent<StackedPopupFade>();
        if (fade) {
            fade->alpha = partAlpha;
        } else if (partAlpha < 1) {
            part->AddComponent<StackedPopupFade>()->alpha = partAlpha;
        }
    }
}

}  // namespace corvane::ui
