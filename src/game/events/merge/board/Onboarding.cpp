// The lesson's overlay: a dimmer, the guide with her words, a hand that taps or drags, and the
// things the step is about lifted above the dimmer. The hand follows its target by position and
// is never hung under it, so that nothing it points at takes it along when it goes.

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/board/BoardSignals.h"

namespace corvane::merge {

namespace {

constexpr char kDragTween[] = "ftueDrag";
constexpr char kRaisedLayer[] = "Highlight";
constexpr int kRaisedOrder = 213;
constexpr float kDragLoopSeconds = 1.5f;

}  // namespace

// Driven by two signals: OnShow rebuilds the whole overlay for a step, so steps can follow one
// another without a hide between them, and OnHide takes it down. Both leave the raised objects'
// former sorting in lifted, or restored from it.
class MergeEventOnboardingHandler : public ui::UI {
    COMPONENT(MergeEventOnboardingHandler, UI, groupBlocker, normalBlocker, rectMaskBlocker,
              circleMaskBlocker, groupCharacter, character, ftueText, tapToContinue, handObject,
              Optional(handAnimator))

public:
    // Empty while the hand is hidden, so callers can treat a result as something being shown now.
    Ref<GameObject> PointedAt() const { return handObject->IsActive() ? handTarget : nullptr; }

private:
    /// What a lifted object was before.
    struct Raised {
        Ref<SortingGroup> group;
        bool wasAdded = false;
        std::string layer;
        int order = 0;
    };

    void OnInitialize() override {
        SignalManager::Subscribe(this, &MergeEventOnboardingHandler::OnShow);
        SignalManager::Subscribe(this, &MergeEventOnboardingHandler::OnHide);
        HideAll();
    }

    // The overlay can go while a step is showing. Without this, raised objects would stay above
    // everything and the back button would stay disabled.
    void OnDestroy() override {
        LowerAll();
        MergeEventAdapter::Me().isBackButtonDisabled = false;
    }

    /// The prompt is the way on from a step that only speaks.
    void OnClick(Ref<ui::UIWidget> widget) override {
        // Clicks from other widgets are ignored. The signal is heard by the board, which decides
        // what follows; nothing is hidden here.
        if (widget->Object() == tapToContinue && tapToContinue->IsActive()) {
            Fire<TryToCheckNextFtueAndRunSignal>();
        }
    }

    // Runs late so that the hand takes the position its target reached in this frame. During a
    // drag the tween owns the position, and following the target would pull the hand back.
    void LateUpdate() override {
        if (!handObject->IsActive() || isDragging) return;
        if (handTarget) {
            handObject->GetTransform()->SetWorldPosition(
                handTarget->GetTransform()->WorldPosition() + handOffset);
        }
    }

    void HideAll() {
        groupBlocker->SetActive(false);
        groupCharacter->SetActive(false);
        tapToContinue->SetActive(false);
        ResetHand();
    }

    // The tweens are killed before scale and visibility are reset, so a looping drag from the last
    // step cannot go on moving the hand for the next one.
    void ResetHand() {
        Tween::KillId(kDragTween);
        Tween::KillAll(handObject);
        isDragging = false;
        handTarget = {};
        handObject->GetTransform()->SetScale(1);
        handObject->SetActive(false);
    }

    /// From an anchor in the view (0 to 1, up from the bottom) and a shift from it.
    static Vec2 InView(Vec2 anchor, Vec2 shift) {
        const Rect view = Screen::ViewRect();
        // The vertical part is turned over because world y grows downwards. In a 1920 by 1080 view
        // at 0, 0, anchor (0.5, 0.25) with shift (10, 20) gives x = 960 + 10 = 970 and y = 810 -
        // 20 = 790.
        return {view.x + anchor.x * view.width + shift.x,
                view.y + (1 - anchor.y) * view.height - shift.y};
    }

    void OnShow(const FtueSignal& step) {
        MergeEventAdapter::Me().isBackButtonDisabled = true;
        GetTransform()->SetWorldPosition({0, 0});
        ResetHand();

        groupCharacter->SetActive(step.showCharacter);
        if (step.showCharacter) {
            groupCharacter->GetTransform()->SetWorldPosition(
                InView(step.characterAnchor, step.characterAnchorPos));
            const Vec2 scale = character->GetTransform()->Scale();
            // Taking the absolute value first keeps the flip from toggling: two flipped steps in a
            // row both end at a negative x.
            const float x = std::abs(scale.x);
            character->GetTransform()->SetScale({step.isFlipped ? -x : x, scale.y});
        }

        groupBlocker->SetActive(step.blockerType != BlockerType::None);
        rectMaskBlocker->SetActive(step.blockerType == BlockerType::RectBlocker);
        circleMaskBlocker->SetActive(step.blockerType == BlockerType::CircleBlocker);
        for (const auto& hole : {rectMaskBlocker, circleMaskBlocker}) {
            hole->GetTransform()->SetWorldPosition(
                InView(step.blockerAnchor, step.blockerAnchorPos));
            hole->GetTransform()->SetSize(step.sizeDelta);
        }
        // Larger than the view by 200 in each direction, so that the dimmer's edges fall outside
        // the screen.
        normalBlocker->GetTransform()->SetSize(Screen::ViewSize() + Vec2{200, 200});
        normalBlocker->SetAlpha(step.opacity);

        tapToContinue->SetActive(step.showTapToContinue);

        const std::string said = step.dialogLocKey.empty() ? "" : core::Localize(step.dialogLocKey);
        // The step's own text stands in when it has no key or the key yields nothing.
        ftueText->SetText(said.empty() ? step.dialog : said);
        if (step.showCharacter) {
            if (const auto pop = groupCharacter->GetComponent<Animator>()) pop->Play("PopIn");
        }

        // Must come before the raising: an object lifted by both steps would otherwise have its
        // raised layer and order recorded as its former ones, and would never come down.
        LowerAll();
        for (const auto& target : step.targets) Raise(target);
        for (const auto& path : step.objectsToHighlights) {
            if (!path.empty()) Raise(FindObject(path));
        }

        PlaceHand(step);
    }

    // OnShow has already hidden the hand, so returning early leaves the step without one. A scale
    // of zero or less counts as 1.
    void PlaceHand(const FtueSignal& step) {
        if (!step.showHand || !step.handTapObject) return;
        const float scale = step.handScale > 0 ? step.handScale : 1;
        handTarget = step.handTapObject;
        handOffset = step.handOffset.value_or(Vec2{0, 0});
        handObject->GetTransform()->SetScale(scale);
        // Placed before it is activated, so the hand does not appear for a moment where the last
        // step left it.
        handObject->GetTransform()->SetWorldPosition(handTarget->GetTransform()->WorldPosition() +
                                                     handOffset);
        handObject->SetActive(true);
        if (handAnimator) {
            handAnimator->Play(step.handAnimationTrigger.empty() ? "Tap"
                                                                 : step.handAnimationTrigger);
        }
        using enum Interaction;
        if (step.gamePlayInteraction != DragToCell && step.gamePlayInteraction != DragToCounter) {
            return;
        }
        // The hand carries the dish to where it goes, again and again.
        isDragging = true;
        // A drag drops the animation started above and leaves the movement to the tween, whose id
        // lets ResetHand stop the endless loop.
        if (handAnimator) handAnimator->Stop();
        Tween::Move(handObject, step.handTapDragEndPos.value_or(Vec2{0, 0}), kDragLoopSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(Tween::kForever)
            .SetId(kDragTween);
    }

    // An object without a SortingGroup gets one for the length of the step. Its layer and order
    // are read before they are overwritten; a missing target is passed over, so a path that finds
    // nothing does not stop the step.
    void Raise(const Ref<GameObject>& target) {
        if (!target) return;
        Raised raised;
        raised.group = target->GetComponent<SortingGroup>();
        raised.wasAdded = !raised.group;
        if (!raised.group) raised.group = target->AddComponent<SortingGroup>();
        raised.layer = raised.group->SortingLayer();
        raised.order = raised.group->SortingOrder();
        raised.group->SetSortingLayer(kRaisedLayer);
        raised.group->SetSortingOrder(kRaisedOrder);
        raised.group->SetSortAtRoot(true);
        lifted.push_back(raised);
    }

    void LowerAll() {
        for (const Raised& raised : lifted) {
            // The object may have been destroyed during the step, as a merged or served dish is.
            if (!raised.group) continue;
            if (raised.wasAdded) {
                // Removal is immediate because OnShow may raise the same object right after. A
                // group still waiting for removal would be taken for the object's own.
                DestroyImmediate(raised.group);
                continue;
            }
            raised.group->SetSortAtRoot(false);
            raised.group->SetSortingLayer(raised.layer);
            raised.group->SetSortingOrder(raised.order);
        }
        lifted.clear();
    }

    void OnHide(const HideFtueSignal& hide) {
        HideAll();
        LowerAll();
        // Targets named by the signal are also taken off root sorting, whether or not this overlay
        // lifted them. Groups it added are already gone by now, so the lookup finds just those the
        // objects had themselves.
        for (const auto& target : hide.targets) {
            if (const auto group = target ? target->GetComponent<SortingGroup>() : nullptr) {
                group->SetSortAtRoot(false);
            }
        }
        MergeEventAdapter::Me().isBackButtonDisabled = false;
    }

    Ref<GameObject> groupBlocker;
    Ref<Image> normalBlocker;
    Ref<GameObject> rectMaskBlocker;
    Ref<GameObject> circleMaskBlocker;
    Ref<GameObject> groupCharacter;
    Ref<GameObject> character;
    Ref<Text> ftueText;
    Ref<GameObject> tapToContinue;
    Ref<GameObject> handObject;
    Ref<Animator> handAnimator;

    bool isDragging = false;
    Ref<GameObject> handTarget;
    Vec2 handOffset{0, 0};
    std::vector<Raised> lifted;
};

REGISTER(MergeEventOnboardingHandler);

// Lets other code ask what the hand points at without knowing the overlay's class, which is local
// to this source. Empty when there is no overlay or no visible hand.
Ref<GameObject> LessonHandTarget() {
    const auto overlay = FindObjectOfType<MergeEventOnboardingHandler>();
    return overlay ? overlay->PointedAt() : nullptr;
}

}  // namespace corvane::merge
