#include <regex>
#include <set>

#include "engine/input/Input.h"
#include "engine/support/Boundary.h"
#include "game/account/PlayFabHandler.h"
#include "game/core/drive/Sight.h"
#include "game/core/flow/OnTop.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "platform/http/Http.h"
#include "support/LocalServices.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

/// Longer than any state takes to end by itself, its timers and animations included.
constexpr double kLongestOwnEnding = 6;
/// How long a cover stays after that, and how long what it covered has to end once it closes.
constexpr double kCoverStays = 3;
constexpr double kSettle = 4;
/// When a state's buttons are looked for and tapped: its screen has opened.
constexpr double kScreenOpen = 0.5;
constexpr int kMostTimers = 6;
constexpr int kMostPresses = 3;

/// The states that fail as they enter over the bare map.
const std::vector<std::string> kEnteredOnlyInTheirPlace = {"Login",
                                                           "Clans",
                                                           "LeagueInfo",
                                                           "LeagueReward",
                                                           "RestaurantUnlock",
                                                           "PreGame",
                                                           "LoadGameplayScene",
                                                           "LoadRestaurant",
                                                           "LevelSetup",
                                                           "Gameplay",
                                                           "SubGoalFailed",
                                                           "PostGameBoosterApplication",
                                                           "PostGameOffer",
                                                           "MergeEvent",
                                                           "BoosterMiniStore",
                                                           "Interstitial",
                                                           "PlayerRoom",
                                                           "RoomPurchase",
                                                           "TutorialLevel",
                                                           "BurntFoodTutorial",
                                                           "TrashFoodTutorial",
                                                           "TrashPlateTutorial",
                                                           "LoyalCustomerTutorial",
                                                           "PostBoosterTutorial",
                                                           "GriddleDeliveryTutorial",
                                                           "SpeedUpTutorial",
                                                           "PlateDeliveryTutorial",
                                                           "Settings"};

/// The states that enter over the bare map but fail at something later in their visit, their
/// screens asking for a calendar's day, a level's data or an account that the walk does not make.
const std::vector<std::string> kFailOutOfTheirPlace = {"AgeGate",
                                                       "CalendarLeaveDay",
                                                       "CalendarNoInternet",
                                                       "CalendarRestore",
                                                       "CalendarUpgrade",
                                                       "CalendarWaveLost",
                                                       "Consent",
                                                       "Download",
                                                       "GriddleCardTutorial",
                                                       "LeaveConfirmation",
                                                       "LevelGoal",
                                                       "LevelLose",
                                                       "LoginWithId",
                                                       "Mailbox",
                                                       "PlateCardTutorial",
                                                       "PlayerRoomMain",
                                                       "ReplayConfirmation",
                                                       "ResultCalculation",
                                                       "SaveConflict"};

int FramesOf(double seconds) { return RoundToInt(seconds / test::kFrameSeconds); }

/// The game's own flow, started on the map, with a way from the map into every state and a plain
/// screen that may open over any of them.
std::vector<FlowFile> EveryStateOverTheMap() {
    std::vector<FlowFile> files = FlowGraph::ContentFiles();
    std::string ways;
    for (FlowFile& file : files) {
        for (const auto& state : file.root->GetComponentsInChildren<tags::State>(true)) {
            ways += Format(R"(<On event="walk{0}" from="WorldMap" push="{0}"/>)", state->Name());
        }
        const std::string xml = ContentIndex::Read(file.path);
        static const std::regex rootStart(R"((<Machine name="Root"[^>]*start=")[^"]*")");
        if (std::regex_search(xml, rootStart)) {
            file.root = AnyTemplate::Parse(std::regex_replace(xml, rootStart, "$1WorldMap\""));
        }
    }
    files.push_back({"test", AnyTemplate::Parse(Format(R"(<Flow>
        <State name="Cover"/>
        <On event="cover" from="*" push="Cover" back="true"/>
        {0}
    </Flow>)",
                                                       ways))});
    return files;
}

/// One visit of a state entered from the map: a button of its screen may be tapped once it has
/// opened (or twice in one frame, with two fingers), and a cover may open over it at a given
/// frame.
struct Visit {
    std::string button;
    std::optional<int> coverAt;
    bool tapsTwice = false;
};

/// What a visit left, and, with no cover, what the state did on its way.
struct Outcome {
    std::string stack;
    bool isBlocked = false;
    bool coverSwept = false;
    bool failedToEnter = false;  ///< its own entry needs what only a level or a scene gives
    bool threw = false;          ///< something failed at any time of the visit
    std::optional<int> endedAt;  ///< the frame in which the state was no longer entered
    std::set<int> timersDue;     ///< frames in which a routine's timed wait ran out
    std::set<std::pair<int, int>> routines;  ///< first and last frame of each timed wait
    std::vector<std::string> buttons;
};

std::vector<std::string> TappableButtons() {
    std::set<std::string> names;
    for (const auto& widget : FindObjectsOfType<ui::UIWidget>()) {
        const std::string& name = widget->Object()->Name();
        if (!name.empty() && drive::Sight::TapPoint(name)) names.insert(name);
    }
    return {names.begin(), names.end()};
}

void Tap(const std::string& name, bool twice) {
    const auto point = drive::Sight::TapPoint(name);
    if (!point) return;
    const std::vector<int> fingers = twice ? std::vector{1, 2} : std::vector{Input::kMouse};
    for (const int finger : fingers) Input::InjectPointerDown(*point, finger);
    test::Step(3);
    for (const int finger : fingers) Input::InjectPointerUp(*point, finger);
}

class StatesWalk {
public:
    StatesWalk() {
        machine = test::Spawn<GlobalStateMachineStateManager>(
            R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
        // The account's hub answers from services of the test's own, as at a launch.
        auto& services = test::UseLocalServices();
        platform::Http::UseLocalServices(
            [&services](const platform::HttpRequest& request) { return services.Handle(request); });
        test::Spawn<account::PlayFabHandler>();
        test::Step(30);
        test::Spawn(R"(<Object with="BackButtonManager"/>)");
        test::Spawn(R"(<Object with="GameUIInteractionBlockManager">
            <Object name="interactionBlocker" active="false"/>
        </Object>)");
        machine->Initialize(EveryStateOverTheMap());
    }

    const GlobalStateMachineStateManager& Machine() const { return *machine; }

    Outcome Go(const std::string& state, const Visit& visit) {
        // Each visit starts from the map alone, once what the last one left running has run out.
        machine->Graph().Root()->Exit();
        test::RunFor(kSettle);
        machine->Graph().Root()->Enter("walk");
        test::Step();
        // What the map opens by itself on its way in, from what the last visit left, is closed.
        for (int tries = 0; tries < 3 && machine->StateStack().size() > 1; ++tries) {
            RaiseForState(machine->StateStack().back(), kWorldMapEvent);
            test::Step(2);
        }
        Outcome outcome;
        std::map<int, int> waitsSince;  // due frame -> first frame it was seen
        const int caughtBefore = CaughtExceptionCount();
        Raise(EventName::FromContent("walk" + state));
        outcome.failedToEnter = CaughtExceptionCount() != caughtBefore;
        const int coverEnds = FramesOf(kLongestOwnEnding + kCoverStays);
        for (int frame = 0; frame < coverEnds; ++frame) {
            if (visit.coverAt == frame) Raise(EventName::FromContent("cover"));
            if (frame == FramesOf(kScreenOpen) && IsStateQueued(state)) {
                if (!visit.coverAt) outcome.buttons = TappableButtons();
                if (!visit.button.empty()) Tap(visit.button, visit.tapsTwice);
            }
            if (!outcome.endedAt && !IsStateQueued(state)) outcome.endedAt = frame;
            if (!outcome.endedAt && !visit.coverAt) {
                for (const double seconds : RoutineRunner::PendingSeconds()) {
                    const int due = frame + std::max(FramesOf(seconds), 1);
                    waitsSince.emplace(due, frame);
                }
            }
            test::Step();
        }
        for (const auto& [due, since] : waitsSince) {
            if (due >= FramesOf(kLongestOwnEnding)) continue;
            if (outcome.endedAt && due > *outcome.endedAt + 1) continue;
            if (static_cast<int>(outcome.timersDue.size()) == kMostTimers) break;
            outcome.timersDue.insert(due);
            outcome.routines.insert({since, due});
        }
        if (visit.coverAt) {
            // Closed as a player closes it, by the back key, which first closes what the visit
            // put over everything (a purchase's sheet, a question): a blocker or a bubble left up
            // beneath the cover keeps it open.
            outcome.coverSwept = !IsStateQueued(std::string_view("Cover"));
            for (int presses = 0;
                 presses < kMostPresses && IsStateQueued(std::string_view("Cover")); ++presses) {
                Input::InjectKey(Key::Back);
                test::Step(2);
            }
        }
        test::RunFor(kSettle);
        outcome.stack = Join(machine->StateStack(), " ");
        outcome.isBlocked = ui::GameUIInteractionBlockManager::IsUiBlockerOn();
        outcome.threw = CaughtExceptionCount() != caughtBefore;
        return outcome;
    }

private:
    Ref<GlobalStateMachineStateManager> machine;
};

/// The moments of a visit at which a cover opens: as the state enters, in the middle of each of
/// its timed waits, a frame before and after each runs out, after its own end, and after a tap
/// on each of its buttons.
std::set<int> CoverMoments(const Outcome& alone) {
    std::set<int> moments{0};
    for (const auto& [since, due] : alone.routines) moments.insert((since + due) / 2);
    for (const int due : alone.timersDue) {
        moments.insert(std::max(due - 1, 0));
        moments.insert(due + 1);
    }
    if (alone.endedAt) {
        moments.insert(*alone.endedAt / 2);
        moments.insert(*alone.endedAt + 1);
    }
    return moments;
}

TEST(SelfClosingStatesTest, AStateEndsAsItWouldUncoveredWhateverMomentACoverOpensOverIt) {
    // Entered out of their context, many managers fail at something; their boundaries hold.
    const int caughtBefore = CaughtExceptionCount();
    StatesWalk walk;
    int states = 0;
    int moments = 0;
    std::vector<std::string> closedThemselves;
    std::set<std::string> stuck;
    std::vector<std::string> unentered;
    std::set<std::string> threw;
    int doubleTaps = 0;
    for (const auto& declaration : walk.Machine().Graph().Declarations()) {
        const std::string state = declaration->Name();
        if (state == "Root" || state == "WorldMap" || state == "Cover") continue;
        ++states;
        const Outcome alone = walk.Go(state, {});
        if (alone.endedAt) closedThemselves.push_back(state);
        // Half entered, a state does what it never does in the game (a level with no customers
        // ends as soon as it resumes): there is nothing to tell it apart from.
        if (alone.failedToEnter) {
            unentered.push_back(state);
            continue;
        }
        const auto expectLike = [&](Outcome uncovered, const Visit& visit,
                                    const std::string& moment) {
            ++moments;
            Outcome covered = walk.Go(state, visit);
            const auto isLike = [&] {
                return covered.stack == uncovered.stack &&
                       covered.isBlocked == uncovered.isBlocked &&
                       !(uncovered.stack.starts_with("WorldMap") && covered.coverSwept);
            };
            if (isLike()) return;
            // What a visit leaves behind may change the next (a download is asked for once a
            // run): the two are made again, one right after the other.
            uncovered = walk.Go(state, {.button = visit.button});
            covered = walk.Go(state, visit);
            if (isLike()) return;
            stuck.insert(state);
            SCOPED_TRACE(
                Format("{0}, {1} (cover at frame {2})", state, moment, visit.coverAt.value_or(-1)));
            EXPECT_EQ(covered.stack, uncovered.stack);
            EXPECT_EQ(covered.isBlocked, uncovered.isBlocked);
            EXPECT_FALSE(uncovered.stack.starts_with("WorldMap") && covered.coverSwept)
                << "its end closed the cover";
        };
        if (alone.threw) threw.insert(state);
        for (const int frame : CoverMoments(alone)) {
            expectLike(alone, {.coverAt = frame}, "covered alone");
        }
        for (const std::string& button : alone.buttons) {
            const Outcome tapped = walk.Go(state, {.button = button});
            if (tapped.threw) threw.insert(state);
            expectLike(tapped, {.button = button, .coverAt = FramesOf(kScreenOpen) + 4},
                       "covered after a tap on " + button);
            // A button that closes its screen, tapped by two fingers in the same frame, closes
            // that screen alone.
            if (std::ranges::count(Split(tapped.stack, ' '), state) > 0) continue;
            ++doubleTaps;
            expectLike(tapped, {.button = button, .tapsTwice = true}, "two taps on " + button);
        }
    }
    std::cout << Format(
        "Walked {0} states at {1} moments, {2} of them two taps in a frame; {3} ended by "
        "themselves; {4} could not be entered here; stuck: {5}\n",
        states, moments, doubleTaps, closedThemselves.size(), unentered.size(),
        Join(std::vector<std::string>(stuck.begin(), stuck.end()), " "));
    EXPECT_THAT(closedThemselves, testing::Contains("Trail"));
    // These need what only a launch, a level or a scene gives (an account, a kitchen, a board),
    // and are walked by the journeys instead. Any other that fails as it enters, or later, is a
    // fault of its own; one that no longer fails leaves its list.
    EXPECT_THAT(unentered, testing::UnorderedElementsAreArray(kEnteredOnlyInTheirPlace));
    EXPECT_THAT(threw, testing::UnorderedElementsAreArray(kFailOutOfTheirPlace));
    test::ExpectCaughtExceptions(CaughtExceptionCount() - caughtBefore);
}

}  // namespace
}  // namespace corvane::flow
