/*
 * Keeps one shared bubble and moves it to whichever widget asks for it. `Show` closes what is open
 * and calls `Open`, which fills in text and colours and starts the routine `StayOpen`. That
 * routine places the bubble anew each frame until time runs out or the widget goes away, and then
 * calls `Close`. `owner` and `showing` together tell whose bubble is open.
 */
#include "game/core/ui/TooltipHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace corvane::ui {
namespace {
constexpr float kGap = 12;
constexpr char kBubbleSprite[] = "kit/bubble";
}  // namespace

REGISTER(TooltipHandler);

void TooltipHandler::Show(Ref<UIWidget> widget, bool show) {
    const auto handler = Instance();
    if (!handler || !widget || widget->tooltipSetup.Text.empty() || widget->tooltipSetup.Hide) {
        return;
    }
    // Showing the widget whose bubble is already open passes both tests, so its time runs on
    // instead of starting over.
    if (!show || handler->owner != widget) handler->Close();
    if (show && !handler->showing.IsRunning()) handler->Open(widget);
}

void TooltipHandler::Retell(Ref<UIWidget> widget) {
    const auto handler = Instance();
    if (!handler || !widget || handler->owner != widget || !handler->showing.IsRunning()) return;
    handler->Tell(widget->tooltipSetup);
}

void TooltipHandler::Open(Ref<UIWidget> widget) {
    owner = widget;
    const TooltipSetup& setup = widget->tooltipSetup;
    Tell(setup);
    const auto ground = bubble->GetComponent<Image>();
    ground->SetSprite(
        Resources::Load<Sprite>(setup.BackGround.empty() ? kBubbleSprite : setup.BackGround));
    ground->color = tail->GetComponent<Image>()->color = setup.BackGroundColor;
    bubble->SetActive(true);
    showing = StartRoutine(StayOpen(widget));
}

void TooltipHandler::Tell(const TooltipSetup& setup) {
    setup.Text.starts_with('@') ? message->SetKey(setup.Text.substr(1))
                                : message->SetText(setup.Text);
    // The tags are put before whatever the branch above has set, which is why the text is read
    // back from `message`. Without a font, the size and colour of the setup are ignored.
    if (!setup.Font.empty()) {
        message->SetText(Format("<font={0}><size={1}><color={2}>{3}", setup.Font, setup.FontSize,
                                setup.FontColor, message->GetText()));
    }
}

void TooltipHandler::Close() {
    showing.Stop();
    owner = nullptr;
    bubble->SetActive(false);
    // Fires on each call, even if no bubble was open, so listeners must bear repeats.
    OnTooltipClose.Invoke();
}

Routine TooltipHandler::StayOpen(Ref<UIWidget> widget) {
    const float duration = widget->tooltipSetup.Duration;
    const double openedAt = Clock::RealTime();
    // The widget can be destroyed between two frames, so it is tested before it is used. With a
    // duration of 0 or less the bubble stays until something else closes it.
    while (widget && widget->IsActiveAndEnabled() &&
           (duration <= 0 || Clock::RealTime() - openedAt < duration)) {
        PlaceBeside(*widget);
        co_await NextFrame();
    }
    Close();
}

void TooltipHandler::PlaceBeside(const UIWidget& widget) {
    const auto target = widget.GetTransform();
    const Vec2 centre = EventSystem::ToScreen(target->WorldRect().Center(), &widget);
    // Positions count from the middle of the screen, with y growing downwards. For a view 1000
    // high, a bubble of 100 and a widget of 80, `reach` is 90 + 12 = 102 and `limit.y` is 450 - 12
    // = 438.
    const float reach = (target->WorldRect().Size().y + bubble->Size().y) / 2 + kGap;
    const Vec2 limit = (Screen::ViewSize() - bubble->Size()) / 2.f - kGap;
    Vec2 place = centre + widget.tooltipSetup.PositionOffset;
    // Near a side of the screen the bubble could not be centred over the widget, and would lie
    // over its neighbours in the column there: it goes beside the widget instead.
    if (std::abs(place.x) > limit.x) {
        // With `limit.x` at 288, a widget 80 wide at x = 350 and a bubble 200 wide, the bubble
        // moves left by 140 + 12 to 198.
        const float inward = place.x > 0 ? -1.f : 1.f;
        place.x += inward * ((target->WorldRect().Size().x + bubble->Size().x) / 2 + kGap);
        place.y = std::clamp(place.y, -limit.y, limit.y);
        tail->SetActive(false);
        bubble->SetWorldPosition(place);
        return;
    }
    // With the heights above, a widget at y = -400 would need -502, beyond -438, so its bubble
    // goes below, to -298.
    const bool fitsAbove = place.y - reach >= -limit.y;
    place.y += fitsAbove ? -reach : reach;
    // The tail goes with the kit's bubble above the widget; a bubble below it or a custom
    // background has none.
    tail->SetActive(fitsAbove && widget.tooltipSetup.BackGround.empty());
    place.x = std::clamp(place.x, -limit.x, limit.x);
    bubble->SetWorldPosition(place);
}

}  // namespace corvane::ui
