#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "app/Launch.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/account/PlayFabHandler.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Progress.h"
#include "game/core/drive/Sight.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/flow/public/DeepLinks.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "platform/device/Device.h"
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

/// The states that fail as they enter over the bare map: the walk in their place takes them on the
/// game's own roads instead.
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

/// Of those, the ones that no road of the walk in their place shows yet, and what it would need.
const std::map<std::string, std::string> kOnNoRoad = {
    {"LeagueInfo", "a league round with its standings, from a clan's board"},
    {"LeagueReward", "a league round ended, its reward due at a launch"},
    {"PostGameBoosterApplication", "the lost level's offer taken, paid or by a video"},
    {"MergeEvent", "the merge event's scene, open after its own lessons"},
    {"RoomPurchase", "a room's item bought"},
    // A level's own steps, entered and left between two frames' ends.
    {"LoadRestaurant", "a frame of its own"},
    {"LevelSetup", "a frame of its own"},
    // A level's lessons do not show on a launch in this process (on the driver's own they do):
    // the journeys walk them.
    {"BurntFoodTutorial", "a level's lessons"},
    {"TrashFoodTutorial", "a level's lessons"},
    {"TrashPlateTutorial", "a level's lessons"},
    {"LoyalCustomerTutorial", "a level's lessons"},
    {"PostBoosterTutorial", "a level's lessons"},
};

/// What the walk in their place found, each a state and the way it was interrupted, that is not
/// mended yet: none now.
const std::vector<std::string> kFoundInTheirPlace = {};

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

/// The states a list names that are among those walked.
std::vector<std::string> AmongWalked(const std::vector<std::string>& all,
                                     const std::set<std::string>& walked) {
    std::vector<std::string> among;
    std::ranges::copy_if(all, std::back_inserter(among),
                         [&](const std::string& state) { return walked.contains(state); });
    return among;
}

/// One of the walk's parts: every `parts`th state from the `part`th on, each after other states
/// than in the whole walk, so that what one visit leaves the next shows as a fault of its own.
void WalkOverTheMap(std::size_t part, std::size_t parts) {
    // Under the sanitizers it would outlast a test's time: the plain run walks it.
    if (std::getenv("ZIVODUV_SANITIZED") != nullptr) GTEST_SKIP() << "slow under the sanitizers";
    // Entered out of their context, many managers fail at something; their boundaries hold.
    const int caughtBefore = CaughtExceptionCount();
    StatesWalk walk;
    std::size_t index = 0;
    std::set<std::string> walked;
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
        if (index++ % parts != part) continue;
        walked.insert(state);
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
    if (walked.contains("Trail")) EXPECT_THAT(closedThemselves, testing::Contains("Trail"));
    // These need what only a launch, a level or a scene gives (an account, a kitchen, a board),
    // and are walked in their place instead, by the test below. Any other that fails as it enters,
    // or later, is a fault of its own; one that no longer fails leaves its list.
    EXPECT_THAT(unentered,
                testing::UnorderedElementsAreArray(AmongWalked(kEnteredOnlyInTheirPlace, walked)));
    EXPECT_THAT(threw,
                testing::UnorderedElementsAreArray(AmongWalked(kFailOutOfTheirPlace, walked)));
    test::ExpectCaughtExceptions(CaughtExceptionCount() - caughtBefore);
}

TEST(SelfClosingStatesTest, AStateEndsAsItWouldUncoveredWhateverMomentACoverOpensOverIt) {
    // One part: a visit leaves the game what a player's own step there would (the consent
    // answered, a race's round begun, a calendar's day chosen, a level set up), and some states
    // visited later read it, as in the game. Walked in parts, each visits its states without the
    // steps before them: the age gate's confirmation then meets the consent's form, the race's
    // main screen has no round and closes as a cover leaves it, the calendar's notice has no day
    // to play, and the level's goal has no level.
    WalkOverTheMap(0, 1);
}

// The walk in their place: each road is the game's own, played by the driver from the first frame
// of a launch; every state that shows on it is interrupted there, in a game of its own (a child
// process, so that nothing of one run reaches the next).

constexpr std::size_t kRunsAtOnce = 3;
/// Longer than the longest interruption takes to close its covers.
constexpr double kCoversClose = 3;
/// How long the states must stay as they are to be at rest, and how long that may take.
constexpr double kAtRest = 1;
constexpr double kLongestRest = 10;
/// Another finger than the driver's own, so that a close never lifts one of the road's taps.
constexpr int kCloseFinger = 7;

/// How a road is interrupted: each step at so many frames after the moment, the cover's close
/// as a player closes it (its close button where it can be tapped, else the back key).
enum class Act { RaiseCoins, LinkStore, Back, Pause, Resume, Close };

struct Interruption {
    std::string name;
    std::vector<std::pair<int, Act>> steps;
    bool leadsElsewhere = false;  ///< the back key may close the state, as with nothing else
};

const std::vector<Interruption>& Interruptions() {
    // Short enough that the road's next tap still waits for what the covers hid.
    const int stays = FramesOf(1);
    static const std::vector<Interruption> ways = {
        {"the store by a link", {{0, Act::LinkStore}, {stays, Act::Close}}},
        {"the coins popup", {{0, Act::RaiseCoins}, {stays, Act::Close}}},
        {"the store, then the coins popup",
         {{0, Act::LinkStore},
          {30, Act::RaiseCoins},
          {stays, Act::Close},
          {2 * stays, Act::Close}}},
        {"the back key", {{0, Act::Back}}, true},
        {"a pause", {{0, Act::Pause}, {1, Act::Resume}}},
    };
    return ways;
}

/// What one run of a road saw, frame by frame, and where it ended.
struct RoadWatch {
    bool isOn = false;
    int frame = 0;
    std::map<std::string, std::pair<int, int>> seen;  ///< state -> first and last frame shown
    std::optional<int> moment;
    const Interruption* way = nullptr;
    std::optional<Vec2> lifting;  ///< where a tap of the close is to be lifted, next frame
    /// A close asked for: the height of the stack then, and when to look again whether it went.
    std::optional<std::size_t> closingFrom;
    int closeAgainAt = 0;
    int closeTries = 0;
};
RoadWatch road;

/// How long a player looks before pressing again, and how often at most.
constexpr int kCloseAgainFrames = 20;
constexpr int kMostCloseTries = 3;

/// A player closes only a cover that shows: one the game would not open there was never seen.
/// Whatever lies over it (an ad's sheet) takes the press first, and the player presses again.
void CloseAsAPlayer() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    const std::vector<std::string> covers = {"Store", "NotEnoughCoins"};
    const bool isClosed = !machine || machine->StateStack().empty() ||
                          std::ranges::count(covers, machine->StateStack().back()) == 0 ||
                          (road.closingFrom && machine->StateStack().size() < *road.closingFrom);
    if (isClosed || road.closeTries == kMostCloseTries) {
        road.closingFrom.reset();
        return;
    }
    ++road.closeTries;
    if (!road.closingFrom) road.closingFrom = machine->StateStack().size();
    road.closeAgainAt = road.frame + kCloseAgainFrames;
    if (const auto point = drive::Sight::TapPoint("btnClose")) {
        Input::InjectPointerDown(*point, kCloseFinger);
        road.lifting = point;
    } else {
        Input::InjectKey(Key::Back);
    }
}

void WatchTheRoad() {
    if (!road.isOn && !road.moment) return;
    if (const auto machine = GlobalStateMachineStateManager::Instance(); machine && road.isOn) {
        // The states of machines within a state too, such as a level's own steps.
        for (const auto& declaration : machine->Graph().Declarations()) {
            const std::string& state = declaration->Name();
            if (state == "Root" || !IsStateQueued(std::string_view(state))) continue;
            road.seen.try_emplace(state, road.frame, road.frame).first->second.second = road.frame;
        }
    }
    if (road.lifting) {
        Input::InjectPointerUp(*std::exchange(road.lifting, std::nullopt), kCloseFinger);
    }
    // A cover opened between the press and the lift of the road's own tap takes the lift, and
    // the tap is rightly lost; the road, which taps once, would then wait in vain. The way starts
    // once the finger is up.
    if (road.moment == road.frame && Input::IsPointerHeld()) ++*road.moment;
    if (road.moment && road.way) {
        for (const auto& [after, act] : road.way->steps) {
            if (road.frame != *road.moment + after) continue;
            switch (act) {
                case Act::RaiseCoins: Raise(EventName::FromContent("NotEnoughCoins")); break;
                case Act::LinkStore: NavigateTo("store"); break;
                case Act::Back: Input::InjectKey(Key::Back); break;
                case Act::Pause: Frame::NotifyPause(true); break;
                case Act::Resume: Frame::NotifyPause(false); break;
                case Act::Close:
                    road.closingFrom.reset();
                    road.closeTries = 0;
                    CloseAsAPlayer();
                    break;
            }
        }
    }
    if (road.closingFrom && road.frame == road.closeAgainAt) CloseAsAPlayer();
    ++road.frame;
}
const FrameHook watchTheRoad(Phase::End, &WatchTheRoad);

struct Road {
    std::string name;
    std::vector<std::string> lines;  ///< from the first frame of a launch, on the last road's save
};

/// The roads through the states that need a level, a scene or an account of the launch.
const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"a first launch",
         {"until AgeGate 20", "tap btnConfirm", "tap btnAccept", "until Intro 20", "tap btnSkip",
          "until LoadingScreen 20", "map"}},
        {"a won level",
         {"tutorials seen", "map", "play W1R1 7 upgraded", "autoplay", "until LevelWin 20",
          "wait 4", "tap btnContinue"}},
        {"a lost level's offer",
         {"tutorials seen", "map", "play W1R1 5", "until Gameplay", "tap trayPty",
          "until PostGameOffer 40", "wait 8"}},
        {"the settings", {"tutorials seen", "map", "tap btnSettings", "until Settings 5"}},
        {"the clans",
         {"tutorials seen", "map", "play W1R1 8 upgraded", "autoplay", "map", "tap btnClans",
          "until Clans 10"}},
        {"a booster's store in a level",
         {"tutorials seen", "map", "play W1R1 17 upgraded", "until Gameplay", "tap btnLollipop",
          "until BoosterMiniStore 10"}},
        {"a new restaurant",
         {"cookathon seen", "announcements seen", "room seen", "clans seen", "battle pass seen",
          "streak seen", "merge seen", "calendar seen", "map", "play W1R1 20 upgraded", "race seen",
          "autoplay", "until LevelWin 20", "wait 4", "tap btnContinue", "until RestaurantUnlock 10",
          "community seen", "until Interstitial 10", "until not Interstitial 60"}},
        {"the player's room",
         {"tutorials seen", "map", "play W1R1 10 upgraded", "autoplay", "map", "tap btnPlayerRoom",
          "until PlayerRoomMain 30"}},
    };
    return roads;
}

/// A road played in a game of its own, and where to hear what it printed: the states it saw,
/// then where it ended and whether the map then took a tap.
struct Played {
    pid_t child = -1;
    int heard = -1;
};

Played PlayRoad(const Road& way, std::optional<int> moment, const Interruption* interruption,
                const std::string& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string said;
        try {
            // As the driver's own launch: the same device, screen, network and chance.
            MakeFolder(folder);
            Paths::SetData(folder);
            Random::Seed(1);
            Random::RepeatSecrets(1, folder);
            Screen::SetSize(app::LaunchOptions{}.width, app::LaunchOptions{}.height);
            platform::Device::UseReferenceDevice();
            platform::Http::SetLockstep(true);
            drive::Progress progress;
            progress.tallyFile = memfd_create("tallies", 0);
            drive::Driver driver{progress, ~std::uint64_t{1}};
            road = {.isOn = true, .moment = moment, .way = interruption};
            app::Launch({.dataFolder = Paths::Data()});
            try {
                for (const std::string& line : way.lines) drive::Command::Run(driver, line);
            } catch (const drive::Failure&) {
                // The back key may close what the road waits for; the map must still take a tap.
                if (!interruption || !interruption->leadsElsewhere) throw;
            }
            driver.Wait(kSettle);
            road.isOn = false;
            // A cover opened as the road ends has the time to close, and what it covered to end,
            // in every run alike.
            driver.Wait(kCoversClose);
            // It ends where it comes to rest: a screen shown for a moment (a download's progress)
            // is on the way there, and a run a little later than another may meet it.
            std::string stack;
            int stillFrames = 0;
            driver.WaitUntil(
                [&] {
                    std::string now =
                        Join(GlobalStateMachineStateManager::Instance()->StateStack(), " ");
                    stillFrames = now == stack ? stillFrames + 1 : 0;
                    stack = std::move(now);
                    return stillFrames >= FramesOf(kAtRest);
                },
                kLongestRest);
            for (const auto& [state, frames] : road.seen) {
                said += Format("seen {0} {1} {2}\n", state, frames.first, frames.second);
            }
            said +=
                "end " + Join(GlobalStateMachineStateManager::Instance()->StateStack(), " ") + "\n";
            drive::Command::Run(driver, "map");
            drive::Command::Run(driver, "tap btnSettings");
            drive::Command::Run(driver, "until Settings 5");
            said += "tapped\n";
        } catch (const std::exception& failure) {
            const auto machine = GlobalStateMachineStateManager::Instance();
            said += Format("failed {0} at '{1}'\n", failure.what(),
                           machine ? Join(machine->StateStack(), " ") : "");
        }
        [[maybe_unused]] const auto written = write(pipeEnds[1], said.data(), said.size());
        std::fflush(nullptr);
        _exit(0);
    }
    close(pipeEnds[1]);
    return {child, pipeEnds[0]};
}

/// A folder for a run, holding a copy of `save` if there is one.
std::string SaveOf(const std::string& save, const std::string& folder) {
    if (!save.empty()) {
        std::filesystem::copy(save, folder, std::filesystem::copy_options::recursive);
    }
    return folder;
}

std::string Hear(const Played& played) {
    std::string heard;
    char buffer[4096];
    for (ssize_t got; (got = read(played.heard, buffer, sizeof buffer)) > 0;) {
        heard.append(buffer, got);
    }
    close(played.heard);
    waitpid(played.child, nullptr, 0);
    return heard;
}

std::string LineAfter(const std::string& text, std::string_view word) {
    for (const std::string& line : Split(text, '\n')) {
        if (line.starts_with(word)) return line.substr(word.size());
    }
    return "";
}

TEST(SelfClosingStatesTest, AStateInItsPlaceEndsAsItWouldUninterruptedWhateverComesOverIt) {
    // Some hundred launches of the whole game would outlast a test's time under the sanitizers;
    // the plain run walks them, as it does the slow journeys.
    if (std::getenv("ZIVODUV_SANITIZED") != nullptr) GTEST_SKIP() << "slow under the sanitizers";
    int runs = 0;
    std::size_t turn = 0;
    std::set<std::string> walked;
    std::set<std::string> foundAgain;
    std::vector<std::string> stuck;
    // Each road but the first is the player's next launch after the road before it: the
    // uninterrupted run and every interrupted one start from a copy of that one's save.
    int roadsPlayed = 0;
    std::string lastSaved;
    for (const Road& way : Roads()) {
        const std::string saved = Format("{0}/road{1}", Paths::Data(), roadsPlayed++);
        const std::string alone = Hear(PlayRoad(way, {}, nullptr, SaveOf(lastSaved, saved)));
        ASSERT_THAT(alone, testing::HasSubstr("tapped")) << way.name << ": " << alone;
        const std::string end = LineAfter(alone, "end ");
        std::map<std::string, std::pair<int, int>> seen;
        for (const std::string& line : Split(alone, '\n')) {
            const auto words = Split(line, ' ');
            if (words.size() == 4 && words[0] == "seen") {
                seen[words[1]] = {std::stoi(words[2]), std::stoi(words[3])};
            }
        }
        std::cout << Format("{0}: {1} states, ends at '{2}'\n", way.name, seen.size(), end);
        struct Case {
            std::string state;
            int moment;
            const Interruption* interruption;
        };
        std::vector<Case> cases;
        // The launch's own states, from its first frame, and those that the walk over the map
        // cannot enter; the rest are walked there. Each is interrupted as it shows, in the
        // middle of its stay and as it ends, each moment in another way, in turn.
        const int mapFrom = seen.contains("WorldMap") ? seen["WorldMap"].first : INT_MAX;
        for (const auto& [state, frames] : seen) {
            const bool isOfTheLaunch = way.name == Roads()[0].name && frames.first < mapFrom;
            if (!isOfTheLaunch && std::ranges::count(kEnteredOnlyInTheirPlace, state) == 0)
                continue;
            if (!walked.insert(state).second) continue;
            const std::set<int> moments{frames.first, (frames.first + frames.second) / 2,
                                        frames.second};
            for (const int moment : moments) {
                cases.push_back({state, moment, &Interruptions()[turn++ % Interruptions().size()]});
            }
        }
        for (std::size_t first = 0; first < cases.size(); first += kRunsAtOnce) {
            std::vector<Played> playing;
            for (std::size_t each = first; each < std::min(first + kRunsAtOnce, cases.size());
                 ++each) {
                playing.push_back(
                    PlayRoad(way, cases[each].moment, cases[each].interruption,
                             SaveOf(lastSaved, Format("{0}/run{1}", Paths::Data(), runs++))));
            }
            for (std::size_t each = first; each < first + playing.size(); ++each) {
                const Case& run = cases[each];
                const std::string heard = Hear(playing[each - first]);
                const bool tapped = heard.find("tapped") != std::string::npos;
                const std::string ended = LineAfter(heard, "end ");
                if (tapped && (ended == end || run.interruption->leadsElsewhere)) continue;
                const std::string found = run.state + ", " + run.interruption->name;
                const std::string said = Format("{0} ({1}), {2} at frame {3}: '{4}'{5}", run.state,
                                                way.name, run.interruption->name, run.moment, ended,
                                                tapped ? "" : ", " + LineAfter(heard, "failed "));
                if (std::ranges::count(kFoundInTheirPlace, found) > 0) {
                    std::cout << "found before: " << said << "\n";
                    foundAgain.insert(found);
                    continue;
                }
                stuck.push_back(said);
            }
        }
        lastSaved = saved;
    }
    std::cout << Format("Walked {0} states in their place, {1} runs over {2} ways; stuck: {3}\n",
                        walked.size(), runs, Interruptions().size(), stuck.size());
    for (const std::string& each : stuck) ADD_FAILURE() << each;
    // One that is mended leaves its list.
    EXPECT_THAT(foundAgain, testing::UnorderedElementsAreArray(kFoundInTheirPlace));
    std::vector<std::string> unwalked;
    for (const std::string& state : kEnteredOnlyInTheirPlace) {
        if (!walked.contains(state)) unwalked.push_back(state);
    }
    std::vector<std::string> pinned;
    for (const auto& [state, why] : kOnNoRoad) pinned.push_back(state);
    EXPECT_THAT(unwalked, testing::UnorderedElementsAreArray(pinned));
}

}  // namespace
}  // namespace corvane::flow
