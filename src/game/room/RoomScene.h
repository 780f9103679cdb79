#pragma once

// The room itself: one drawing per task, the pins that open a task, and the camera.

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

/// Pans with a drag and zooms with the wheel, inside the room's walls. It stays still until the
/// room's tutorial is over.
class RoomCamera : public Component {
    COMPONENT(RoomCamera, Component, roomSize, zoomMin, zoomMax, zoomDefault, wheelStep,
              followFactor, momentumDamp, momentumMax)

public:
    float Zoom() const;
    /// The zoom that shows the whole height of the room, or the least that the bounds allow.
    float LeastZoom() const;
    /// Where the camera may stand at the present zoom: the room's walls stay at the edges.
    Rect Bounds() const;
    /// Keeps the camera inside the bounds and the zoom inside its limits.
    void Clamp();
    /// Zooms by this factor round a point of the screen.
    void ZoomAt(Vec2 screenPoint, float factor);

private:
    void Start() override;
    void LateUpdate() override;
    void Drag();

    Vec2 roomSize{2600, 1500};
    float zoomMin = 0.7f;
    float zoomMax = 1.8f;
    float zoomDefault = 1;
    /// The zoom of one notch of the wheel, which is the pinch of the desktop.
    float wheelStep = 1.12f;
    float followFactor = 15;
    float momentumDamp = 5;
    float momentumMax = 3000;

    Ref<Camera> camera;
    std::optional<int> finger;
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
