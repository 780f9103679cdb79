#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/worldmap/milestones/WorldLevelTemplateController.h"

namespace corvane::ui {
class UIWidget;
}

namespace corvane::worldmap {

/// The milestones below the cards: a strip of those around the player's level, or a list of all.
///
/// A milestone that was reached but not yet celebrated is known by the restaurant's shown level
/// resting on it, so the celebration survives the story scene before it, and a crash.
class WorldMiniMilestoneController : public Component {
    COMPONENT(WorldMiniMilestoneController, Component, container, stripNodes, animator,
              expandedMilestoneContainer, lvlScroll, pfLvlTempelate, btnExpand, btnCollapse)

public:
    /// Shows the strip, unless the restaurant is locked or its story is over and left behind.
    void Show(Place restaurant);
    void Disable();
    /// True from reaching a milestone until `milestoneCompleted`.
    bool IsCelebrating() const { return celebration.IsRunning(); }

    /// The node whose bar is being filled; empty while there is no strip.
    Ref<WorldLevelTemplateController> CurrentActiveMilestone() const { return activeNode; }
    /// Fills that bar up to the player's level, and lights the next node if it gets there.
    Routine PlayProgress();

    Event<const MilestoneData&> milestoneCompleted;

private:
    using Nodes = std::vector<Ref<WorldLevelTemplateController>>;

    void Awake() override;
    void OnTap(Ref<ui::UIWidget> widget);
    Nodes Fill(AnyObject parent, const std::vector<MilestoneData>& milestones,
               WorldLevelTemplateController::SetUp form) const;
    void SetExpanded(bool isExpanded);
    void SetBlocking(bool value);
    Routine Celebrate(Ref<WorldLevelTemplateController> node);

    Ref<GameObject> container;
    Ref<GameObject> stripNodes;
    Ref<Animator> animator;
    Ref<GameObject> expandedMilestoneContainer;
    Ref<ScrollView> lvlScroll;
    Template<WorldLevelTemplateController> pfLvlTempelate;
    Ref<Button> btnExpand;
    Ref<Button> btnCollapse;

    Place place;
    Ref<WorldLevelTemplateController> activeNode;
    Ref<WorldLevelTemplateController> nextNode;
    RoutineHandle celebration;
    ui::TapBlock hold;
};

}  // namespace corvane::worldmap
