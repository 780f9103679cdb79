// The first level's scripted steps on the board: which step shows, what input it lets through,
// and when it is done.

#include "engine/input/Input.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Resources.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/board/GridManager.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

bool Same(const RowColPosition& cell, int row, int column) {
    return cell.row == row && cell.column == column;
}

Ref<GameObject> CounterObject(int counter) {
    for (const auto& found : FindObjectsOfType<FoodCounter>()) {
        if (found->CounterIndex() == counter) return found->Object();
    }
    return {};
}

/// The step of the board's screen, or, when the hub's steps before it were not shown, the first
/// of the board's all the same: a lesson waiting for them would never end.
std::optional<RootFtueStep> BoardRootStep() {
    // Three sources are tried in turn, ending in a default step, so the result always has a value.
    // GetGamePlayFtueStep() returns early on an empty ftueToShow, and the lesson would then
    // neither open a step nor end.
    if (const RootFtueStep* step =
            Adapter().GetRootFtueStep(static_cast<int>(EventScreen::GamePaly)))
        return *step;
    if (const EventCoreData* data = ResourcesManager::Me().Data()) {
        for (const RootFtueStep& step : data->rootFtueSteps) {
            if (step.screen == static_cast<int>(EventScreen::GamePaly)) return step;
        }
    }
    return RootFtueStep{};
}

}  // namespace

// Fills in what a board step and an energy tip share. The caller still sets the tap-to-continue
// flag, the hand's object and the targets, and for a board step the interaction.
FtueSignal FtueLookOf(const FtueBaseInfo& step) {
    FtueSignal signal;
    signal.blockerType = step.blockerType;
    signal.blockerAnchorPos = {step.maskAnchoredPos.x, step.maskAnchoredPos.y};
    signal.blockerAnchor = {step.maskAnchor.x, step.maskAnchor.y};
    signal.sizeDelta = {step.maskSizeDelta.x, step.maskSizeDelta.y};
    signal.opacity = step.blockerOpacity;
    signal.showCharacter = step.showCharacter;
    signal.characterAnchorPos = {step.characterAnchoredPos.x, step.characterAnchoredPos.y};
    signal.characterAnchor = {step.characterAnchor.x, step.characterAnchor.y};
    signal.isFlipped = step.isFlipped;
    signal.dialogLocKey = step.dialogLocKey;
    signal.dialog = step.dialog;
    signal.handScale = step.handScale;
    signal.showHand = step.showHand;
    signal.handAnimationTrigger = step.handAnimationTrigger;
    signal.handOffset = Vec2{step.handOffset.x, step.handOffset.y};
    signal.objectsToHighlights = step.objectsPathToHighlight;
    return signal;
}

// Asks the level's own flag, which is separate from the isFtueRunning kept in the event's
// progression; the energy tip checks both.
bool GridManager::IsFtueRunning() const {
    const IMergeLevel* level = MergeLevel();
    return level && level->IsFtueRunning();
}

bool GridManager::ShowAllowDragOrClick(int row, int column) const {
    return !IsFtueStep() || Same(gpFtueStep->clickCell, row, column);
}

bool GridManager::CheckInteraction(std::initializer_list<Interaction> list) const {
    return !IsFtueStep() || std::ranges::find(list, gpFtueStep->interactionType) != list.end();
}

// Tells whether a drop is the one the step asks for. For counter drops dragEndCell.row holds the
// counter number, not a row: with row 2, a DragToCounter step accepts counterId 2 alone. Step
// types without a drag refuse each drop.
bool GridManager::CheckDropLocationForFtue(int counterId, int row, int column) const {
    if (!IsFtueStep()) return true;
    const LevelFtueStep& step = *gpFtueStep;
    switch (step.interactionType) {
        case Interaction::DragToCounter: return counterId == step.dragEndCell.row;
        case Interaction::DoubleTapOrDrag:
            return Same(step.dragEndCell, row, column) || counterId == step.dragEndCell.row;
        case Interaction::DragToCell: return Same(step.dragEndCell, row, column);
        default: return false;
    }
}

// An event finishes a step only when the step's type waits for it; a tap on a cell during a
// DragToCell step changes nothing.
void GridManager::CheckAndUpdateFtueStepForTapOnCell() {
    if (IsFtueStep() && gpFtueStep->interactionType == Interaction::TapOnCell)
        CompleteCurrentFtueAndCheckForNext();
}

void GridManager::CheckAndUpdateFtueStepForFoodMerge() {
    if (IsFtueStep() && gpFtueStep->interactionType == Interaction::DragToCell)
        CompleteCurrentFtueAndCheckForNext();
}

void GridManager::CheckAndUpdateFtueStepForFoodServe() {
    using enum Interaction;
    if (!IsFtueStep()) return;
    const Interaction type = gpFtueStep->interactionType;
    if (type == DoubleTapCell || type == DoubleTapOrDrag || type == DragToCounter)
        CompleteCurrentFtueAndCheckForNext();
}

void GridManager::CheckAndUpdateFtueStepForTapAnywhere() {
    if (IsFtueStep() && gpFtueStep->interactionType == Interaction::TanAnyWhere)
        CompleteCurrentFtueAndCheckForNext();
}

void GridManager::Update() {
    if (Input::IsPointerHeld()) CheckAndUpdateFtueStepForTapAnywhere();
}

void GridManager::OnCustomerEnter(const CustomerEnterSignal& signal) {
    // Customers are counted from 0 in every play: the first one opens the lesson, or ends the
    // event's lesson where this level has none left to give.
    if (signal.CustomerId != 0 || !Adapter().EventData().isFtueRunning || isCleared) return;
    // The count goes back to zero, so an unfinished lesson begins again from its first step.
    Adapter().EventData().completedGPFtueStepId = 0;
    StartGamePlayFtue();
}

// Entry for each step, not just the first: completing a step clears ftueToShow and schedules this
// call again.
void GridManager::StartGamePlayFtue() {
    Log::Debug(kBoardTag, "StartGamePlayFtue()");
    ftueToShow = BoardRootStep();
    GetGamePlayFtueStep();
}

void GridManager::GetGamePlayFtueStep() {
    IMergeLevel* level = MergeLevel();
    if (gpFtueStep || !ftueToShow || !level || isCleared) return;
    const LevelFtueInfo* ftue = level->GetLevelFtue();
    // With 4 steps, a count of 3 still opens the last one and a count of 4 ends the lesson, as
    // does a level with no lesson.
    if (!ftue || Adapter().EventData().completedGPFtueStepId >= ftue->ftueSteps.size()) {
        return EndTutorial();
    }
    const LevelFtueStep* step = level->GetFtueStep();
    if (!step) return;
    gpFtueStep = *step;
    // An energy step is counted as done unseen when the energy system is off, so the lesson does
    // not wait on it.
    if (step->feature == "EnergySystem" && !MergeEventAdapter::EnergySystemLiveOpsInfo().isActive) {
        return CompleteCurrentFtueAndCheckForNext();
    }
    PrepareGamePlayFtueData();
}

// gpFtueStep has to be empty before the next start, or GetGamePlayFtueStep() would return at its
// guard. The level is moved on before that start too, or the same step would open again.
void GridManager::CompleteCurrentFtueAndCheckForNext() {
    Fire<HideFtueSignal>();
    gpFtueStep.reset();
    ftueToShow.reset();
    if (IMergeLevel* level = MergeLevel()) level->IncreaseFtueStepForLevel();
    // Stopping the pending start leaves at most one scheduled. Going through After() keeps the
    // next start out of this call, so a run of skipped steps does not nest.
    nextStep.Stop();
    nextStep = After(0, {this, &GridManager::StartGamePlayFtue});
}

void GridManager::EndTutorial() {
    IMergeLevel* level = MergeLevel();
    auto& data = Adapter().EventData();
    // Moves on by at least one, and at least to the root step's id: 2 done with id 5 gives 5, 5
    // done with id 5 gives 6. The result must fit in 8 bits.
    data.completedFtueId = static_cast<std::uint8_t>(
        std::max<int>(data.completedFtueId + 1, ftueToShow ? ftueToShow->id : 0));
    ftueToShow.reset();
    if (level) level->SetFtueRunning(false);
    Adapter().SaveProgression(false);
    Fire<BoardTutorialDoneSignal>();
}

// Turns the open step, which must be set, into one signal for the overlay: what the hand touches,
// where a drag ends, and which objects are raised.
void GridManager::PrepareGamePlayFtueData() {
    const LevelFtueStep& step = *gpFtueStep;
    showTapToContinue = (ftueToShow && ftueToShow->showTapToContinue) ||
                        step.interactionType == Interaction::TanAnyWhere;
    Ref<GameObject> first;
    Ref<GameObject> second;
    Vec2 offset{0, 0};
    const auto cellObject = [this](const RowColPosition& at) {
        const auto cell = GetCell(at.row, at.column);
        return cell ? cell->Object() : Ref<GameObject>();
    };
    using enum Interaction;
    switch (step.interactionType) {
        case TapOnCell:
        case DoubleTapCell: first = cellObject(step.clickCell); break;
        case DragToCell:
            first = cellObject(step.clickCell);
            second = cellObject(step.dragEndCell);
            offset = {step.dragEndOffset.x, step.dragEndOffset.y};
            break;
        case DoubleTapOrDrag:
        case DragToCounter:
            first = cellObject(step.clickCell);
            second = CounterObject(step.dragEndCell.row);
            offset = {step.dragEndOffset.x, step.dragEndOffset.y};
            break;
        case TanAnyWhere: showTapToContinue = true; break;
        case None: break;
    }
    if (!step.targetObjectName.empty()) {
        // A named object replaces the cell as the hand's target only if it is found; otherwise the
        // cell stays.
        if (const auto named = FindObject(step.targetObjectName)) first = named;
    }
    FtueSignal signal = FtueLookOf(step);
    signal.showTapToContinue = showTapToContinue;
    signal.gamePlayInteraction = step.interactionType;
    signal.handTapObject = first;
    // With no second object the end is the offset alone. A cell at (3, 1) with offset (0, 0.5)
    // ends the hand at (3, 1.5).
    const Vec2 end = second ? second->GetTransform()->WorldPosition() : Vec2{0, 0};
    signal.handTapDragEndPos = end + offset;
    // Either may be empty, so a reader of targets has to allow for empty references.
    signal.targets = {first, second};
    // The dishes in the step's cells are raised with their cells.
    for (const auto& at : {step.clickCell, step.dragEndCell}) {
        if (const auto cell = GetCell(at.row, at.column); cell && cell->Occupant()) {
            signal.targets.push_back(cell->Occupant()->Object());
        }
    }
    Fire(signal);
}

}  // namespace corvane::merge

namespace corvane::merge {

void GridManager::OnEnergyUsed(const EnergyConsumptionSignal&) {
    // Several uses in quick succession leave one check, made after the latest.
    triggerCheck.Stop();
    triggerCheck = After(0, {this, &GridManager::CheckForTheEnergyTriggerFtue});
}

void GridManager::CheckForTheEnergyTriggerFtue() {
    auto& adapter = Adapter();
    auto& progression = adapter.EventData();
    const EventCoreData* data = ResourcesManager::Me().Data();
    // The level's own lesson holds the overlay; the word waits for a later time.
    if (!data || isCleared || triggerFtueStep || IsFtueRunning() || progression.isFtueRunning ||
        !MergeEventAdapter::EnergySystemLiveOpsInfo().isActive) {
        return;
    }
    const auto balance = static_cast<int>(adapter.EnergyBalance());
    // The balance must equal triggerValue at the moment of the check: with a value of 5, a spend
    // from 6 to 4 shows nothing. Each id plays once, and at most one tip opens per check.
    for (const TriggerFtue& step : data->triggerFtue) {
        if (step.feature != "EnergySystem" || step.triggerValue != balance ||
            std::ranges::count(progression.playedTriggerFtues, step.triggerFtueId) > 0) {
            continue;
        }
        triggerFtueStep = step;
        // Recorded as played when it opens, not when it is closed, so a later check passes over
        // it.
        progression.TriggerFtuePlayed(step.triggerFtueId);
        progression.isFtueRunning = true;
        adapter.SaveProgression(false);
        FtueSignal signal = FtueLookOf(step);
        signal.showTapToContinue = true;
        if (!step.targetObjectName.empty()) {
            if (const auto target = FindObject(step.targetObjectName)) {
                signal.handTapObject = target;
                signal.targets = {target};
            }
        }
        Fire(signal);
        return;
    }
}

// Board steps leave triggerFtueStep empty, so a tap during one is ignored here.
void GridManager::OnTryNext(const TryToCheckNextFtueAndRunSignal&) {
    if (triggerFtueStep) HideTriggerStep();
}

// The flag set when the tip opened must be cleared here, or later tips would be held back by the
// check for a running lesson.
void GridManager::HideTriggerStep() {
    triggerFtueStep.reset();
    Adapter().EventData().isFtueRunning = false;
    Adapter().SaveProgression(false);
    Fire<HideFtueSignal>();
}

}  // namespace corvane::merge
