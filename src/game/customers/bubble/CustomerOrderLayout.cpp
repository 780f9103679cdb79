/*
 * Builds the dish pictures of an order under one parent, sizes the balloon for their number and
 * gives each a slot. The pictures are looked up afresh among the parent's children on each use, so
 * once a served one is destroyed, the next repositioning closes the gap. SpawnDishes leaves the
 * bubble inactive, and PlayEntry then shows it.
 */
#include "game/customers/bubble/CustomerOrderLayout.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "game/customers/bubble/CustomerDishUI.h"

namespace corvane::customers {

REGISTER(CustomerOrderPositionData);
REGISTER(CustomerOrderLayout);

namespace {

constexpr float kSecondsBetweenEntries = 0.2f;
constexpr float kMoveSeconds = 0.25f;

}  // namespace

// Takes an exact count only. The pointer goes into the asset's own list, so don't keep it across a
// change of that list.
const CustomerOrderPositionDetails* CustomerOrderPositionData::Find(std::size_t orderCount) const {
    const auto found = std::ranges::find(orderPositionDetails, static_cast<int>(orderCount),
                                         &CustomerOrderPositionDetails::orderCount);
    return found == orderPositionDetails.end() ? nullptr : &*found;
}

std::vector<Ref<CustomerDishUI>> CustomerOrderLayout::Pictures() const {
    return ordersParent->GetComponentsInChildren<CustomerDishUI>(true);
}

void CustomerOrderLayout::SpawnDishes(const Order& order) {
    Reset();
    for (const auto& dish : order) {
        // Kept in the order itself, so that whoever serves the dish can find its picture.
        dish->dishUI = dishTemplate.Instantiate(ordersParent);
        dish->dishUI->Draw(dish->ingredients, specialCustomerIcon);
    }
    PositionDishes(true);
}

void CustomerOrderLayout::PlayEntry() {
    SetActive(true);
    float delay = 0;
    for (const auto& picture : Pictures()) {
        picture->GetTransform()->SetScale(0);
        Tween::Scale(picture, 1, kMoveSeconds).SetEase(Ease::OutBack).SetDelay(delay);
        // Three dishes start at 0, 0.2 and 0.4 seconds, and the last is full size at 0.65.
        delay += kSecondsBetweenEntries;
    }
}

void CustomerOrderLayout::PositionDishes(bool isInitialPositioning) {
    const auto pictures = Pictures();
    // Nothing is left to close up round, and the balloon keeps its size.
    if (pictures.empty()) return;
    const auto* layout = positionData->Find(pictures.size());
    if (!layout)
        return Log::Warning("Customers", "Position details not found for the current dish count.");

    const Vec2 size{balloon->SizeDelta().x, layout->height};
    if (isInitialPositioning) {
        balloon->SetSizeDelta(size);
    } else {
        Tween::Resize(balloon, size, kMoveSeconds);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Each layout needs at least orderCount positions, or at() throws.
        const float y = layout->orderPositionCollection.at(i);
        // Slots are numbered anew: when the first of three dishes goes, the others change from 1
        // and 2 to 0 and 1.
        pictures[i]->tickIndex = static_cast<int>(i);
        if (isInitialPositioning) {
            pictures[i]->GetTransform()->SetPosition({0, y});
        } else {
            Tween::MoveY(pictures[i], y, kMoveSeconds);
        }
    }
}

void CustomerOrderLayout::PlayFinalExit() { GetComponent<Animator>()->Play("FinalExit"); }

void CustomerOrderLayout::Reset() {
    // A resize still under way would work against the size that the next order sets at once.
    Tween::KillAll(balloon);
    ordersParent->DestroyChildren();
    ShowSuperfanVfx(false);
    SetActive(false);
}

void CustomerOrderLayout::ReplaceNormalCalloutsWithLoyalCallouts() {
    // This shows the icon that Draw has filled in, so it must follow SpawnDishes.
    for (const auto& picture : Pictures()) picture->Conceal(true);
}

void CustomerOrderLayout::ShowSuperfanVfx(bool isShown) {
    patienceGlow->SetActive(isShown);
    for (const auto& picture : Pictures()) picture->SetGlowing(isShown);
}

}  // namespace corvane::customers
