#include "game/ui/popups/StackedPopup.h"

#include <algorithm>

#include "engine/render/DrawOrder.h"

namespace corvane::ui {
namespace {

/// The open popups that have a dimmer.
std::vector<Ref<StackedPopup>>& DimmedPopups() {
    static std::vector<Ref<StackedPopup>> popups;
    std::erase_if(popups, [](const auto& popup) { return !popup; });
    return popups;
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
    if (dimmer) DimmedPopups().push_back(this);
}

void StackedPopup::OnDisable() {
    std::erase(DimmedPopups(), Ref<StackedPopup>(this));
    FadeTo(1, {});
}

void StackedPopup::LateUpdate() {
    std::vector<const GameObject*> covering;
    const float cover = Cover(covering);
    // It goes faster than the dimmer above comes, and comes back later than that one goes, so
    // that the two popups are never both half there.
    FadeTo((1 - cover) * (1 - cover), covering);
}

float StackedPopup::Cover(std::vector<const GameObject*>& covering) const {
    const auto& popups = DimmedPopups();
    if (!dimmer || popups.size() < 2) return 0;
    float cover = 0;
    bool isAbove = false;
    for (const auto& [drawable, state] : DrawOrder::Current()) {
        if (drawable == dimmer.Get()) {
            isAbove = true;
            continue;
        }
        if (!isAbove) continue;
        const auto over = std::ranges::find_if(
            popups, [drawable](const auto& popup) { return popup->dimmer.Get() == drawable; });
        if (over == popups.end()) continue;
        cover = std::max(cover, state->tint.a);
        covering.push_back(&(*over)->RawObject());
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
