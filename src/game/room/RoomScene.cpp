#include "game/room/RoomScene.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomScreens.h"

namespace corvane::room {

REGISTER(RoomItemView);
REGISTER(RoomCamera);
REGISTER(RoomPins);

namespace {

constexpr float kPopScale = 1.12f;
constexpr float kPopSeconds = 0.12f;

PlayerRoomSignalManager& Hub() { return PlayerRoomSignalManager::Me(); }

int selectedCategory = 0;

}  // namespace

// --- items ---

Ref<RoomItemView> RoomItemView::Of(std::uint32_t taskId) {
    for (const auto& item : FindObjectsOfType<RoomItemView>(true)) {
        if (item->taskId == taskId) return item;
    }
    return nullptr;
}

Vec2 RoomItemView::PinPoint() const {
    return (pinAnchor ? pinAnchor : GetTransform())->WorldPosition();
}

void RoomItemView::Start() {
    Hub().AddListener<OnItemSelectedEvent>({this, &RoomItemView::OnItemSelected});
    Hub().AddListener<OnItemPurchasedEvent>({this, &RoomItemView::OnItemPurchased});
    Hub().AddListener<CanShowRoomItemsEvent>({this, &RoomItemView::OnShowItems});
    Show(RoomProgress::GetSelectedItem(taskId), false);
}

void RoomItemView::OnDestroy() {
    Hub().RemoveListener<OnItemSelectedEvent>({this, &RoomItemView::OnItemSelected});
    Hub().RemoveListener<OnItemPurchasedEvent>({this, &RoomItemView::OnItemPurchased});
    Hub().RemoveListener<CanShowRoomItemsEvent>({this, &RoomItemView::OnShowItems});
}

void RoomItemView::OnItemSelected(const OnItemSelectedEvent& event) {
    if (event.taskId != taskId) return;
    Show(event.variantIndex, true);
    StartRoutine(Pop());
}

void RoomItemView::OnItemPurchased(const OnItemPurchasedEvent& event) {
    if (event.taskId != taskId) return;
    if (event.isPurchase && swapDrawing) {
        return Swap(event.previouslySelectedItemIndex != 0 ? event.previouslySelectedItemIndex : 1,
                    event.variantIndex);
    }
    Show(event.variantIndex, false);
    if (event.isPurchase) StartRoutine(Pop());
}

void RoomItemView::Swap(std::uint32_t from, std::uint32_t to) {
    drawing->SetSprite(SpriteOf(from));
    swapDrawing->SetSprite(SpriteOf(to));
    swapDrawing->Object()->SetActive(true);
    swapDrawing->GetComponent<Animator>()->Play("Swap",
                                                {this, [this, to] {
                                                     drawing->SetSprite(SpriteOf(to));
                                                     swapDrawing->Object()->SetActive(false);
                                                 }});
}

Ref<Sprite> RoomItemView::SpriteOf(std::uint32_t variant) const {
    return Resources::Load<Sprite>("items/" + Format(spriteKey, variant));
}

void RoomItemView::OnShowItems(const CanShowRoomItemsEvent&) {
    Show(RoomProgress::GetSelectedItem(taskId), false);
}

void RoomItemView::Show(std::uint32_t variant, bool isPreview) {
    if (variant == 0) {
        drawing->SetSprite(nullptr);
        if (outline) outline->SetActive(false);
        return;
    }
    const std::string key = Format(spriteKey, variant);
    drawing->SetSprite(SpriteOf(variant));
    if (!outline) return;
    const bool showsOutline = isPreview && !RoomProgress::IsPurchased(taskId, variant);
    outline->SetActive(showsOutline);
    if (showsOutline) outline->SetSprite(Resources::Load<Sprite>("outlines/" + key + "_Outline"));
}

Routine RoomItemView::Pop() {
    const auto transform = GetTransform();
    transform->SetScale(kPopScale);
    co_await Seconds(kPopSeconds);
    transform->SetScale(1);
}

// --- camera ---

void RoomCamera::Start() {
    camera = GetComponent<Camera>();
    camera->zoom = zoomDefault;
    target = GetTransform()->Position();
    Clamp();
}

float RoomCamera::Zoom() const { return camera ? camera->zoom : zoomDefault; }

float RoomCamera::LeastZoom() const {
    const Vec2 view = Screen::ViewSize();
    return std::max({zoomMin, view.x / roomSize.x, view.y / roomSize.y});
}

Rect RoomCamera::Bounds() const {
    const Vec2 half = roomSize / 2.f;
    const Vec2 visible = Screen::ViewSize() / Zoom() / 2.f;
    const Vec2 room = {std::max(half.x - visible.x, 0.f), std::max(half.y - visible.y, 0.f)};
    return Rect::FromCorners(-room, room);
}

void RoomCamera::Clamp() {
    if (!camera) return;
    camera->zoom = std::clamp(camera->zoom, LeastZoom(), std::max(zoomMax, LeastZoom()));
    const Rect bounds = Bounds();
    const auto clamp = [&](Vec2 point) {
        return Vec2(std::clamp(point.x, bounds.x, bounds.Right()),
                    std::clamp(point.y, bounds.y, bounds.Bottom()));
    };
    target = clamp(target);
    GetTransform()->SetPosition(clamp(GetTransform()->Position()));
}

void RoomCamera::ZoomAt(Vec2 screenPoint, float factor) {
    const Vec2 before = Camera::ScreenToWorld(screenPoint);
    camera->zoom *= factor;
    Clamp();
    const Vec2 after = Camera::ScreenToWorld(screenPoint);
    const Vec2 shift = before - after;
    GetTransform()->SetPosition(GetTransform()->Position() + shift);
    target = target + shift;
    Clamp();
}

void RoomCamera::LateUpdate() {
    if (!camera || !roomRecord->isFTUECompleted) return;
    const float seconds = static_cast<float>(Clock::DeltaTime());
    const Vec2 wheel = Input::Wheel();
    if (wheel.y != 0 && !EventSystem::IsOverUI(Input::PointerPosition())) {
        ZoomAt(Input::PointerPosition(), std::pow(wheelStep, wheel.y));
    }
    Drag();
    if (!finger) {
        target = target + momentum * seconds;
        momentum = momentum * std::max(0.f, 1 - momentumDamp * seconds);
    }
    const Vec2 position = GetTransform()->Position();
    const float follow = std::clamp(followFactor * seconds, 0.f, 1.f);
    GetTransform()->SetPosition(position + (target - position) * follow);
    Clamp();
}

void RoomCamera::Drag() {
    for (const Touch& touch : Input::Touches()) {
        if (!finger) {
            // A finger that lands on a button or a popup is theirs.
            if (touch.phase != Touch::Phase::Began || EventSystem::IsOverUI(touch.position))
                continue;
            finger = touch.id;
            momentum = {0, 0};
            continue;
        }
        if (touch.id != *finger) continue;
        if (touch.IsOver()) {
            finger.reset();
            continue;
        }
        const float seconds = std::max(static_cast<float>(Clock::DeltaTime()), 1e-3f);
        const Vec2 moved = touch.delta / camera->zoom;
        target = target - moved;
        momentum = -moved / seconds;
        const float speed = std::hypot(momentum.x, momentum.y);
        if (speed > momentumMax) momentum = momentum * (momentumMax / speed);
    }
}

// --- pins ---

int RoomPins::SelectedCategory() { return selectedCategory; }

void RoomPins::Start() {
    for (const auto& item : FindObjectsOfType<RoomItemView>()) {
        const auto found = Object()->Find(Format("pin{0}", item->TaskId()));
        const auto pin = found ? found->GetComponent<ui::UIWidget>() : nullptr;
        if (!pin) continue;
        pins.emplace_back(pin, item);
        if (const auto thumb = found->Find("thumb")) {
            thumb->GetComponent<Image>()->SetSprite(
                Resources::Load<Sprite>(Format("buttons/Task{0}_1", item->TaskId())));
        }
    }
    ui::HearTaps(*this, {this, &RoomPins::OnTap});
    ShowCategory(selectedCategory);
}

void RoomPins::OnTap(Ref<ui::UIWidget> widget) {
    for (const auto& [pin, item] : pins) {
        if (pin == widget) return OnPinClicked(item->TaskId());
    }
}

void RoomPins::ShowCategory(int category) {
    selectedCategory = category;
    for (const auto& [pin, item] : pins) {
        const auto task = item->TaskId();
        pin->SetActive(category != 0 &&
                       static_cast<int>(RoomProgress::CategoryOf(task)) == category);
        const bool isFurnished = RoomProgress::GetSelectedItem(task) != 0;
        if (const auto look = pin->GetComponent<DrawGroup>()) look->isGrey = !isFurnished;
    }
    Hub().SendSignal(CanShowRoomItemsEvent{});
    Hub().SendSignal(OnNavigationMenuSelected{category});
}

void RoomPins::LateUpdate() {
    std::vector<Ref<Transform>> shown;
    for (const auto& [pin, item] : pins) {
        if (!item) continue;
        const Vec2 screen = Camera::WorldToScreen(item->PinPoint());
        const Ref<Transform> place = pin->GetTransform();
        place->SetWorldPosition(EventSystem::ToWorld(screen, pin));
        if (pin->Object()->IsActiveSelf()) shown.push_back(place);
    }
    KeepApart(shown);
}

void RoomPins::KeepApart(const std::vector<Ref<Transform>>& shown) const {
    // Below the money and the way out, so that the HUD covers none.
    const float top = GetTransform()->WorldRect().y + kPinsTopMargin;
    for (const auto& place : shown) {
        const Rect rect = place->WorldRect();
        if (rect.y < top) place->SetWorldPosition(place->WorldPosition() + Vec2{0, top - rect.y});
    }
    // Items that stand close have pins that would cover one another, and a tap on the one below
    // would open the one above: each pin that overlaps one before it moves aside until it is clear.
    for (std::size_t pass = 0; pass < shown.size(); ++pass) {
        bool isClear = true;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Rect mine = shown[i]->WorldRect();
                const Rect other = shown[j]->WorldRect();
                if (!mine.Overlaps(other)) continue;
                isClear = false;
                const bool goesRight = mine.Center().x >= other.Center().x;
                const float shift = goesRight ? other.Right() - mine.x : other.x - mine.Right();
                shown[i]->SetWorldPosition(shown[i]->WorldPosition() +
                                           Vec2{shift + (goesRight ? kPinGap : -kPinGap), 0});
            }
        }
        if (isClear) return;
    }
}

void RoomPins::OnPinClicked(std::uint32_t taskId) { OpenPurchase(taskId); }

}  // namespace corvane::room
