/*
 * Runs the map's milestone strip, its expanded list and the celebration of a reached milestone.
 * Show is the entry: it resets the strip, settles which level to display, fills the nodes and
 * picks activeNode, the last one passed, and nextNode, the first one ahead. From there either the
 * trail calls PlayProgress, or Show itself starts Celebrate. Both work on the gap between the
 * place's shown level and its real level, so the moment at which they store the shown level
 * matters.
 */
#include "game/worldmap/milestones/WorldMiniMilestoneController.h"

#include "game/core/states/GameplayResult.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/persistence/tutorials/Story.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"

namespace corvane::worldmap {

REGISTER(WorldMiniMilestoneController);

using tutorials::SurroundingMilestones;

namespace {

/// Of a window of five, the first is already behind the left edge.
constexpr std::size_t kMostNodesShown = 4;

bool IsTrailDue() { return flow::GameplayResultHandler::Me().IsLevelProgressed; }

/// The map is in full view, with the milestone's story told.
bool CanAnimate() {
    const auto map = flow::WorldMapStateManager::Instance();
    return map && map->canShowPreBoosterScreen && map->AutoPopupCheckFinished &&
           !map->isLoadingScreenDisable && !tutorials::IsStoryDue();
}

}  // namespace

void WorldMiniMilestoneController::Awake() {
    ui::HearTaps(*this, {this, &WorldMiniMilestoneController::OnTap});
}

void WorldMiniMilestoneController::OnTap(Ref<ui::UIWidget> widget) {
    if (widget->Is(btnExpand)) SetExpanded(true);
    if (widget->Is(btnCollapse)) SetExpanded(false);
}

void WorldMiniMilestoneController::Disable() {
    // A drag that began before the celebration can still bring another card to the centre.
    celebration.Stop();
    // A celebration stopped midway may still hold the tap block, so it is released here.
    SetBlocking(false);
    container->SetActive(false);
    expandedMilestoneContainer->SetActive(false);
    activeNode = nextNode = nullptr;
}

void WorldMiniMilestoneController::Show(Place restaurant) {
    Disable();
    place = restaurant;
    if (place.IsLocked()) return;
    if (place != Place::LastUnlocked() && tutorials::IsStoryFinished(place)) return;
    const auto all = tutorials::StoryMilestones(place);
    if (all.empty()) return Log::Error("WorldMap", place.Label() + " has no milestones");

    place.RepairShownLevel();
    if (!IsTrailDue() && place.ShownLevel() < place.Level()) {
        // Levels won elsewhere, or just before a crash, are not replayed; a milestone among them
        // is.
        const int lastWon = place.Level() - 1;
        const bool isMilestone = std::ranges::count(all, lastWon, &MilestoneData::level) > 0;
        // Level() is one past the last win. At level 11 with a milestone at 10, the shown level
        // becomes 10 and the milestone is still celebrated; without one it jumps to 11.
        place.SetShownLevel(isMilestone ? lastWon : place.Level());
    }
    auto window = SurroundingMilestones(place.ShownLevel(), all).Milestones;
    if (window.size() > kMostNodesShown) window.erase(window.begin());

    container->SetActive(true);
    animator->SetTrigger("FadeIn");
    for (const auto& node : Fill(stripNodes, window, WorldLevelTemplateController::SetUp::Full)) {
        if (node->GetCurrentMilestone().level < place.ShownLevel()) {
            activeNode = node;
        } else if (!nextNode) {
            nextNode = node;
        }
    }
    // A reached node that is not shown as passed is due a celebration; with a trail pending,
    // PlayProgress has to move the bar first.
    if (!IsTrailDue() && nextNode && nextNode->GetCurrentMilestone().level < place.Level()) {
        celebration = StartRoutine(Celebrate(nextNode));
    }
}

WorldMiniMilestoneController::Nodes WorldMiniMilestoneController::Fill(
    AnyObject parent, const std::vector<MilestoneData>& milestones,
    WorldLevelTemplateController::SetUp form) const {
    parent.Get()->DestroyChildren();
    const int shownLevel = place.ShownLevel();
    // While a trail is due, the bars are drawn as before the win, so that PlayProgress has
    // something left to fill.
    const int wonLevels = (IsTrailDue() ? shownLevel : place.Level()) - 1;
    Nodes nodes;
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const MilestoneData& next = milestones[std::min(i + 1, milestones.size() - 1)];
        nodes.push_back(pfLvlTempelate.Instantiate(parent));
        nodes.back()->SetData(milestones[i], next, shownLevel, wonLevels, form);
    }
    return nodes;
}

void WorldMiniMilestoneController::SetExpanded(bool isExpanded) {
    // Expanding would hide the strip while it is being animated.
    if (IsCelebrating() || IsTrailDue()) return;
    container->SetActive(!isExpanded);
    expandedMilestoneContainer->SetActive(isExpanded);
    if (!isExpanded) return;
    auto milestones = tutorials::StoryMilestones(place);
    std::erase_if(milestones, [](const MilestoneData& milestone) { return milestone.level < 1; });
    const auto nodes =
        Fill(lvlScroll->Content(), milestones, WorldLevelTemplateController::SetUp::Short);
    // Opens on the milestone that the player is heading for.
    const auto ahead = std::ranges::find_if(nodes, [this](const auto& node) {
        return node->GetCurrentMilestone().level >= place.Level();
    });
    if (ahead != nodes.end()) lvlScroll->CenterOn(*ahead);
}

Routine WorldMiniMilestoneController::PlayProgress() {
    const auto active = activeNode;
    const auto next = nextNode;
    if (!active || !next) co_return;
    const int goal = next->GetCurrentMilestone().level;
    // Stops at the milestone if it was reached: with a goal of 10 and level 11, 10 is stored, and
    // a later Show finds it still to be celebrated.
    place.SetShownLevel(std::min(goal, place.Level()));
    co_await active->PlaySliderAnimation(place.Level() - 1,
                                         RestaurantIconSelector::GetRestaurantIcon(place.Id()));
    if (goal >= place.Level()) co_return;
    ui::PlaySound(ui::SFXSoundID::StripEntry);
    co_await next->SetState(MilestoneState::Activate);
}

void WorldMiniMilestoneController::SetBlocking(bool value) {
    // Disable and Celebrate can both ask for a release; a repeated one changes nothing.
    if (hold.IsHeld() != value) hold.Set(value);
}

Routine WorldMiniMilestoneController::Celebrate(Ref<WorldLevelTemplateController> node) {
    co_await NextFrame();
    co_await Until([] { return CanAnimate(); });
    SetBlocking(true);
    ui::PlaySound(ui::SFXSoundID::SubscriberIncrease);
    co_await node->SetState(MilestoneState::Complete);
    co_await animator->SetTrigger("Complete");
    // Stored after the animation, so a celebration cut short by Disable is due again at the next
    // Show if no further level is won meanwhile.
    place.SetShownLevel(place.Level());
    SetBlocking(false);
    // Cleared before listeners run: one that calls Show, and so Disable, must not stop this
    // routine from within. The milestone is passed as a copy, because filling the strip anew
    // destroys the node it came from.
    celebration = {};
    milestoneCompleted(MilestoneData(node->GetCurrentMilestone()));
}

}  // namespace corvane::worldmap
