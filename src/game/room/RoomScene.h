#pragma once

// The room itself: one drawing per task, the pins that open a task, and the camera.

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ui/UI.h"
#include "game/room/RoomSignals.h"

namespace corvane::room {

/// A task's drawing in the room: the variant in place, or the one being looked at, with an
/// outline while that one is not bought.
class RoomItemView : public Component {
    COMPONENT(RoomItemView, Component, taskId, spriteKey, drawing, Optional(outline),
              Optional(pinAnchor), Optional(swapDrawing))

public:
    std::uint32_t TaskId() const { return taskId; }
    /// What the item is, as "Sofa": its sprites' name.
    std::string TaskName() const { return spriteKey.substr(0, spriteKey.find('_')); }
    /// The view of this task in the room, or null.
    static Ref<RoomItemView> Of(std::uint32_t taskId);
    /// Where the task's pin stands, in the world.
    Vec2 PinPoint() const;

private:
    void Start() override;
    void OnDestroy() override;
    void OnItemSelected(const OnItemSelectedEvent& event);
    void OnItemPurchased(const OnItemPurchasedEvent& event);
    void OnShowItems(const CanShowRoomItemsEvent& event);
    void Show(std::uint32_t variant, bool isPreview);
    Ref<Sprite> SpriteOf(std::uint32_t variant) const;
    /// The variant just bought fades in over the one it replaces.
    void Swap(std::uint32_t from, std::uint32_t to);
    Routine Pop();

    std::uint32_t taskId = 0;
    /// "Sofa_{0}": the sprite of a variant; its outline adds "_Outline".
    std::string spriteKey;
    Ref<SpriteRenderer> drawing;
    Ref<SpriteRenderer> outline;
    Ref<Transform> pinAnchor;
    /// Over the drawing, with an animator: where a wall or a floor just bought fades in.
    Ref<SpriteRenderer> swapDrawing;
};

/// Pans with a drag, which glides on when let go, and zooms with two fingers or the wheel,
/// inside the room's walls. A drag or a pinch may go a little past the walls and the zoom's
/// limits, and springs back when the fingers lift. It stays still until the room's tutorial is
/// over, and takes no finger that lands on the HUD or a popup.
class RoomCamera : public Component {
    COMPONENT(RoomCamera, Component, roomSize, zoomMin, zoomMax, zoomDefault, wheelStep,
              followFactor, overzoomMargin, overdragMargin, zoomSensitivity, zoomBackSpring,
              dragBackSpring, autoScrollDamp, autoScrollVelocityMax, dampRampPerSecond)

public:
    float Zoom() const;
    /// The zoom that shows the whole height of the room, or the least that the bounds allow.
    float LeastZoom() const;
    /// Where the camera comes to rest at the present zoom: the room's walls stay at the edges.
    Rect Bounds() const;
    /// Zooms by this factor round a point of the screen, within the limits.
    void ZoomAt(Vec2 screenPoint, float factor);
    bool IsDragging() const { return isDragging; }
    bool IsPinching() const { return isPinching; }
    Vec2 Momentum() const { return momentum; }

    /// How much of the decay a glide feels at this share of the top speed: fast glides slow
    /// quickly, slow ones linger.
    static float DampWeight(float speedShare);

private:
    void Start() override;
    void LateUpdate() override;
    void ReadGestures(double now);
    void StartDrag(Vec2 from, double now);
    void StopDrag(double now);
    void StartPinch(const Touch& first, const Touch& second);
    void UpdatePinch(float seconds);
    void UpdatePosition(float seconds);
    void SpringBackZoom(float seconds);
    void DecayMomentum(float seconds, double now);
    /// Where a drag may take the camera: the resting bounds and the margin beyond them.
    Rect DragBounds() const;
    Vec2 ClampTo(const Rect& bounds, Vec2 point) const;

    Vec2 roomSize{2600, 1500};
    float zoomMin = 0.7f;
    float zoomMax = 1.8f;
    float zoomDefault = 1;
    /// The zoom of one notch of the wheel, which is the pinch of the desktop.
    float wheelStep = 1.12f;
    /// How fast, per second, the camera and a pinch's distance catch up with the fingers.
    float followFactor = 15;
    /// How far past its limits a pinch may zoom, and a drag may pan past the walls.
    float overzoomMargin = 0.2f;
    float overdragMargin = 120;
    /// How much of the change of the fingers' distance zooms.
    float zoomSensitivity = 1;
    /// The shares, per second, of an over-zoom and an over-drag that spring back.
    float zoomBackSpring = 20;
    float dragBackSpring = 10;
    /// The glide after a drag: its decay, its top speed, and how fast the decay sets in.
    float autoScrollDamp = 15000;
    float autoScrollVelocityMax = 3000;
    float dampRampPerSecond = 2;

    Ref<Camera> camera;
    /// A touch that began over the HUD or a popup holds every gesture until all fingers lift.
    bool isHeldOff = false;
    std::optional<int> finger;
    Vec2 downPoint{0, 0};
    double downTime = 0;
    bool isDragging = false;
    Vec2 dragStartPoint{0, 0};
    Vec2 dragStartCamera{0, 0};
    double dragStartTime = 0;
    double dragStopTime = 0;
    /// The camera's last few steps, whose average is the glide when the finger lifts.
    std::vector<Vec2> steps;
    bool isPinching = false;
    float pinchStartZoom = 1;
    float pinchStartDistance = 0;
    float pinchDistance = 0;
    float pinchDistanceSmooth = 0;
    Vec2 target{0, 0};
    Vec2 momentum{0, 0};
};

/// The pins over the room, one per task, kept over their drawings; only the chosen category's
/// show. A tap opens the task's purchase popup.
class RoomPins : public Component {
    COMPONENT(RoomPins, Component)

public:
    static int SelectedCategory();
    void ShowCategory(int category);

private:
    void Start() override;
    void LateUpdate() override;
    void OnTap(Ref<ui::UIWidget> widget);
    void OnPinClicked(std::uint32_t taskId);
    void KeepApart(const std::vector<Ref<Transform>>& shown) const;

    static constexpr float kPinsTopMargin = 110;
    static constexpr float kPinGap = 6;

    std::vector<std::pair<Ref<ui::UIWidget>, Ref<RoomItemView>>> pins;
};

}  // namespace corvane::room
