#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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
#include "game/core/ui/UIGenericPopup.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/flow/public/DeepLinks.h"
#include "game/flow/public/StateSO.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"
#include "services/Services.h"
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

/// What the walk in their place found, each a state and the way it was interrupted, that is not
/// mended yet. The map takes a tap after each.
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

/// Words as a test's name takes them: their letters and digits.
std::string NameOfTest(std::string_view words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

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

// The walk in their place: each road is the game's own, played by the driver from the first frame
// of a launch; every state that shows on it is interrupted there, in a game of its own (a child
// process, so that nothing of one run reaches the next).

constexpr std::size_t kRunsAtOnce = 3;
/// Longer than the longest interruption takes to close its covers.
constexpr double kCoversClose = 3;
/// How long the states must stay as they are to be at rest, and how long that may take.
constexpr double kAtRest = 1;
constexpr double kLongestRest = 10;
/// Other fingers than the driver's own, so that a close never lifts one of the road's taps.
constexpr int kCloseFinger = 7;
constexpr int kButtonFinger = 8;
/// A tap on a state's button takes so many frames from its press to its lift, and the road is
/// interrupted so many after its press.
constexpr int kTapFrames = 2;
constexpr int kAfterATap = 6;
/// The first launch's own states are many: its walk is played in so many parts, side by side.
constexpr std::size_t kPartsOfTheLaunch = 24;
/// Its tutorial level has so many moments at later timers that the part holding it takes them in
/// so many tests of their own, each a share of its moments.
constexpr std::size_t kSharesOfTheTutorialLevel = 4;

/// How a road is interrupted: each step at so many frames after the moment, the cover's close
/// as a player closes it (its close button where it can be tapped, else the back key).
enum class Act {
    RaiseCoins,
    LinkStore,
    Back,
    Pause,
    PauseFor5s,
    Resume,
    NetworkOff,
    NetworkOn,
    ClockOn30s,
    ClockOnADay,
    Close,
    Cover
};

/// The roads a player has to a cover over whatever shows: a link to the store, the plus of the
/// coins on the map's HUD, sending a level to the background (its pause menu opens), and the back
/// key where it opens a screen of its own (the question before leaving, the pause menu).
enum class Opener { Link, HudCoins, Pause, BackKeysOwn };
constexpr std::array<std::string_view, 4> kOpenerNames = {"the link", "the coins' plus", "a pause",
                                                          "the back key"};

struct Interruption {
    std::string name;
    std::vector<std::pair<int, Act>> steps;
    bool leadsElsewhere = false;  ///< the back key may close the state, as with nothing else
    bool isPause = false;         ///< a level sent to the background opens its pause menu
    bool movesWhatIsDue = false;  ///< the clock: what the map opens by itself is what is due now
    /// A cover's roads, tried in turn until one opens a cover: the next when one opens nothing.
    std::vector<Opener> opens;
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
        {"the coins popup, then the store",
         {{0, Act::RaiseCoins},
          {30, Act::LinkStore},
          {stays, Act::Close},
          {2 * stays, Act::Close}}},
        {"the back key", {{0, Act::Back}}, true},
        {"the back key twice", {{0, Act::Back}, {FramesOf(0.3), Act::Back}}, true},
        {"a pause", {{0, Act::Pause}, {1, Act::Resume}}, false, true},
        {"a pause of 5 s", {{0, Act::PauseFor5s}, {1, Act::Resume}}, false, true},
        {"the network cut for 3 s", {{0, Act::NetworkOff}, {FramesOf(3), Act::NetworkOn}}},
        {"the clock put on 30 s", {{0, Act::ClockOn30s}}, false, false, true},
        {"the clock put on a day", {{0, Act::ClockOnADay}}, false, false, true},
    };
    return ways;
}

/// A routine's timed wait, seen while its state was on top: the frame it was first seen in and
/// the frame it runs out in.
struct Timer {
    int since = 0;
    int due = 0;
};

struct Case {
    std::string state;
    int moment = 0;
    const Interruption* interruption = nullptr;
    /// Tapped as its screen has opened, and interrupted soon after; to be like the same tap with
    /// nothing after it.
    std::string button;
};

/// A run that leaves a road at a frame of it: the road's game is forked there, and the copy goes
/// on as the run, so that it costs only what follows that frame.
struct Branch {
    const Case* run = nullptr;
    int at = 0;
    /// Where it keeps its data, copied from the road's as it leaves, and tells what it saw.
    std::string folder;
    /// The runs that leave it in turn: after a tap on a button, each way of interrupting it.
    std::vector<Branch> then;
};

/// What one run of a road saw, frame by frame, and where it ended.
struct RoadWatch {
    bool isOn = false;
    int frame = 0;
    std::map<std::string, std::pair<int, int>> seen;  ///< state -> first and last frame shown
    std::set<std::string> seenAtFrameEnd;             ///< the rest came and went within a frame
    std::map<std::string, std::vector<Timer>> timers;
    std::map<std::string, std::vector<std::string>> buttons;  ///< those of a state's screen
    std::set<std::string> blocking;  ///< those on top while the player's taps were blocked
    /// A button of the state's screen tapped in that frame, before the road is interrupted.
    std::string button;
    std::optional<int> tapAt;
    std::optional<int> moment;
    const Interruption* way = nullptr;
    std::optional<Vec2> lifting;  ///< where a tap of the close is to be lifted, next frame
    int closesDue = 0;            ///< covers that the player is to close, as soon as they show
    int closeUntil = 0;
    /// The covers that were open before the way began: the player closes only those it opened.
    int coversBefore = 0;
    /// A question put up over everything (a login's, a link's) is answered by the back key to
    /// reach the cover beneath it: a visit over the map has no road of its own that answers it.
    bool answersQuestions = false;
    int answeredAt = 0;
    std::string folder;         ///< where this run's data really is
    bool isThrownAway = false;  ///< once it has told what it saw
    std::vector<Branch> branches;
    std::vector<pid_t> forks;  ///< the games of the branches that left, still to be waited for
    /// The first stay of each hold on taps that stood over the state on top, by where it was made:
    /// its first and last frame.
    std::map<std::string, std::pair<int, int>> holds;
    std::set<std::string> holdsLifted;
    int coverOnTopFor = 0;  ///< frames that a cover the way opened has been on top
    /// The roads to a cover still to be tried, and the frame at which the next is tried.
    std::vector<Opener> openers;
    int nextOpenAt = 0;
    std::optional<Vec2> coverTap;  ///< where the tap that opens a cover is to be lifted
    int coverTapUpAt = 0;
    std::optional<int> resumeAt;           ///< a game sent to the background comes back then
    std::optional<int> closeAt;            ///< the cover is closed then, once one has opened
    bool isUncoverable = false;            ///< no road of a player's opened a cover
    std::vector<std::string> triedCovers;  ///< each road tried, and over what
    bool isLeftBehind = false;             ///< the road's script could not go on after the cover
    bool wasCovered = false;               ///< a cover that the way opened has been open on top
    std::set<std::string> faults;          ///< what a player met under the covers the way opened
};
RoadWatch road;
/// Whether the runs watch the holds on taps, and what a player meets of them under a cover.
bool watchesHolds = false;

/// The runs of a road play so many at once, in games forked from one another: each holds a slot
/// while it plays, and gives it up while it waits for another to free one.
sem_t* slots = nullptr;

void ReleaseSlot() {
    if (slots) sem_post(slots);
}

/// Waits for the branches that have ended. One that ended by itself gave its slot back first; one
/// that crashed could not.
void ReapForks() {
    std::erase_if(road.forks, [](pid_t fork) {
        int status = 0;
        if (waitpid(fork, &status, WNOHANG) != fork) return false;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ReleaseSlot();
        return true;
    });
}

void TakeSlot() {
    if (!slots) return;
    while (sem_trywait(slots) != 0) {
        ReapForks();
        usleep(1000);
    }
}

/// The game finds its data at a number of its own, so that a fork's copy takes the same name.
constexpr int kDataFolderNumber = 900;
const std::string kDataFolder = Format("/proc/self/fd/{0}", kDataFolderNumber);

void SeatDataFolder(const std::string& folder) {
    MakeFolder(folder);
    const int opened = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0 || dup2(opened, kDataFolderNumber) != kDataFolderNumber) {
        throw std::runtime_error("no data folder at " + folder);
    }
    close(opened);
    road.folder = folder;
}

/// The local services as a launch opens them, but pruned by no thread, which a fork would lose
/// holding its locks. Those of the game forked from are kept, never to be used or closed here.
void OpenServices() {
    static auto* opened = new std::vector<std::shared_ptr<services::Services>>;
    auto local = std::make_shared<services::Services>(Paths::Data() + "/services");
    local->KeepSpare(Paths::Spares());
    opened->push_back(local);
    platform::Http::UseLocalServices(std::bind_front(&services::Services::Handle, local));
}

/// A run that leaves here goes on in a fork of this game, with a copy of its data; the other
/// threads the game may have started (to read a file ahead) have ended first, since a fork would
/// lose them.
int Threads() {
    int count = 0;
    for ([[maybe_unused]] const auto& thread :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

void GoOnAs(Branch branch) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    road.forks.clear();
    road.way = branch.run->interruption;
    road.button = branch.run->button;
    if (!road.button.empty()) road.tapAt = branch.run->moment - kAfterATap;
    road.moment = branch.run->moment;
    road.branches = std::move(branch.then);
    road.isThrownAway = true;
    SeatDataFolder(branch.folder);
    OpenServices();
}

[[noreturn]] void TellAndEnd(const std::string& said);

void BranchOff() {
    ReapForks();
    std::vector<Branch> leaving;
    for (const Branch& branch : road.branches) {
        if (branch.at == road.frame) leaving.push_back(branch);
    }
    for (Branch& branch : leaving) {
        for (int waits = 0; Threads() > 1 && waits < 5000; ++waits) usleep(1000);
        std::filesystem::copy(road.folder, branch.folder, std::filesystem::copy_options::recursive);
        ReleaseSlot();
        TakeSlot();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            GoOnAs(std::move(branch));
            return;
        }
        if (child > 0) {
            road.forks.push_back(child);
        } else {
            ReleaseSlot();
        }
        TakeSlot();
    }
    // The road played only for its branches ends once the last has left.
    const bool isLeftFor = std::ranges::any_of(
        road.branches, [](const Branch& branch) { return branch.at > road.frame; });
    if (!road.way && road.button.empty() && !leaving.empty() && !isLeftFor) TellAndEnd("");
}

/// The screens that the ways open over a state; where the holds are watched, also those that a
/// player opens by the back key or by sending a level to the background.
const std::vector<std::string> kCovers = {"Store", "NotEnoughCoins"};
const std::vector<std::string> kPlayersCovers = {"Store", "NotEnoughCoins", "QuitPopup", "Pause"};

bool IsCover(const std::string& state) {
    return std::ranges::count(watchesHolds ? kPlayersCovers : kCovers, state) > 0;
}

int CoversOpen() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (!machine) return 0;
    const std::vector<std::string> stack = machine->StateStack();
    return static_cast<int>(std::ranges::count_if(stack, IsCover));
}

/// Whether a cover that the way opened is still open.
bool IsCovered() { return CoversOpen() > road.coversBefore; }

/// A player closes only a cover that shows: one the game would not open there was never seen, and
/// one open before the way began is not the way's. One under something the game opened over it (a
/// video, a purchase's sheet) is closed once that has gone, as a player waits for it.
void CloseAsAPlayer() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (road.closesDue == 0 || road.lifting || !machine || machine->StateStack().empty()) return;
    if (!IsCovered() || road.frame > road.closeUntil) {
        road.closesDue = 0;
        return;
    }
    if (!IsCover(machine->StateStack().back())) return;
    // Where the holds are watched, the player waits for the cover's screen to open.
    if (watchesHolds && road.coverOnTopFor < FramesOf(kScreenOpen)) return;
    // A sheet over all of the game's screens (a video, a payment) hides the cover: the key would
    // be the sheet's, and a video would be skipped.
    if (const auto sheet = ui::UIManager::GlobalExclusiveUI()) {
        if (road.answersQuestions && dynamic_cast<ui::UIGenericPopup*>(sheet.Get()) &&
            road.frame > road.answeredAt + kAfterATap) {
            Input::InjectKey(Key::Back);
            road.answeredAt = road.frame;
        }
        return;
    }
    --road.closesDue;
    const auto point = drive::Sight::TapPoint("btnClose");
    if (watchesHolds && !point) {
        const std::string over = drive::Sight::Named("btnClose").empty()
                                     ? "is not there"
                                     : "lies under '" + drive::Sight::CoverOf("btnClose") + "'";
        road.faults.insert(Format("the close of {0} {1}", machine->StateStack().back(), over));
    }
    if (point) {
        Input::InjectPointerDown(*point, kCloseFinger);
        road.lifting = point;
    } else {
        Input::InjectKey(Key::Back);
    }
}

void Do(Act act) {
    switch (act) {
        case Act::RaiseCoins: Raise(EventName::FromContent("NotEnoughCoins")); break;
        case Act::LinkStore: NavigateTo("store"); break;
        case Act::Back: Input::InjectKey(Key::Back); break;
        case Act::Pause:
        case Act::PauseFor5s:
            Frame::NotifyFocus(false);
            Frame::NotifyPause(true);
            if (act == Act::PauseFor5s) Clock::Skip(5);
            break;
        case Act::Resume:
            Frame::NotifyFocus(true);
            Frame::NotifyPause(false);
            break;
        case Act::NetworkOff: platform::Network::SetOnline(false); break;
        case Act::NetworkOn: platform::Network::SetOnline(true); break;
        case Act::ClockOn30s: Clock::MoveDate(30); break;
        case Act::ClockOnADay: Clock::MoveDate(24 * 60 * 60); break;
        case Act::Close:
            ++road.closesDue;
            road.closeUntil = road.frame + FramesOf(kLongestOwnEnding + kCoverStays + kSettle);
            break;
        case Act::Cover:
            road.openers = road.way->opens;
            road.nextOpenAt = road.frame;
            break;
    }
}

/// Frames that a road to a cover is given to open one before the next is tried.
constexpr int kCoverOpens = 12;
/// A cover a player opened stays so long before it is closed as a player closes it.
constexpr double kPlayersCoverStays = 1;
constexpr int kCoverFinger = 9;

/// Whether the back key opens a screen of the state on top's own.
bool DoesBackOpenAScreen() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    const StateSO* top = machine->Graph().Find(machine->StateStack().back());
    const EventStateData* back = top ? top->transitions.Find(kBackEvent) : nullptr;
    return back && back->stackState;
}

/// Tries a player's road to a cover, as a player would: the link, else a tap where the coins'
/// plus can be tapped, else the level sent to the background, else the back key where it opens a
/// screen of its own. Whichever opens nothing within a few frames gives way to the next.
void OpenACover() {
    if (road.coverTap && road.frame >= road.coverTapUpAt) {
        Input::InjectPointerUp(*std::exchange(road.coverTap, std::nullopt), kCoverFinger);
    }
    if (road.resumeAt && road.frame >= *road.resumeAt) {
        road.resumeAt.reset();
        Do(Act::Resume);
    }
    if (road.closeAt && road.frame >= *road.closeAt) {
        road.closeAt.reset();
        Do(Act::Close);
    }
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (road.openers.empty() && road.nextOpenAt == 0) return;
    if (IsCovered()) {
        road.openers.clear();
        road.nextOpenAt = 0;
        road.closeAt = road.frame + FramesOf(kPlayersCoverStays);
        return;
    }
    if (road.frame < road.nextOpenAt || road.coverTap || road.resumeAt || !machine ||
        machine->StateStack().empty()) {
        return;
    }
    while (!road.openers.empty()) {
        const Opener opener = road.openers.front();
        road.openers.erase(road.openers.begin());
        road.triedCovers.push_back(Format("{0} over '{1}' at {2}",
                                          kOpenerNames[static_cast<std::size_t>(opener)],
                                          Join(machine->StateStack(), " "), road.frame));
        switch (opener) {
            case Opener::Link: NavigateTo("store"); break;
            case Opener::HudCoins: {
                const auto point = drive::Sight::TapPoint("btnCoinStore");
                if (!point) continue;
                Input::InjectPointerDown(*point, kCoverFinger);
                road.coverTap = point;
                road.coverTapUpAt = road.frame + kTapFrames;
                break;
            }
            case Opener::Pause:
                if (!drive::Sight::TapPoint("btnPause")) continue;
                Do(Act::Pause);
                road.resumeAt = road.frame + 1;
                break;
            case Opener::BackKeysOwn:
                if (!DoesBackOpenAScreen()) continue;
                Do(Act::Back);
                break;
        }
        road.nextOpenAt = road.frame + kCoverOpens;
        return;
    }
    road.nextOpenAt = 0;
    road.isUncoverable = true;
}

/// Whether a way that opens a cover has more to do: a road to try, a tap to lift, a cover to close.
bool IsCoverDue() {
    return !road.openers.empty() || road.nextOpenAt != 0 || road.coverTap || road.resumeAt ||
           road.closeAt;
}

/// From the moment the way begins to open a cover until it has closed, the player attends to the
/// cover, and the road's own next tap waits.
bool IsInACover() {
    return watchesHolds && road.way && !road.way->opens.empty() &&
           (IsCoverDue() || road.closesDue > 0 || road.lifting);
}

/// The holds on taps standing over the state on top, by where they were made.
std::set<std::string> HoldersOnTop() {
    std::set<std::string> holders;
    for (const auto& hold : ui::GameUIInteractionBlockManager::Holds()) {
        if (!hold.isCovered) holders.insert(hold.holder);
    }
    return holders;
}

/// The first stay of each hold on taps, as a run with nothing in between sees it.
void NoteHolds() {
    if (!watchesHolds || road.way) return;
    const std::set<std::string> now = HoldersOnTop();
    for (const std::string& holder : now) {
        if (road.holdsLifted.contains(holder)) continue;
        road.holds.try_emplace(holder, road.frame, road.frame).first->second.second = road.frame;
    }
    for (const auto& [holder, frames] : road.holds) {
        if (!now.contains(holder)) road.holdsLifted.insert(holder);
    }
}

/// Under a cover that the way opened, once it has opened and while nothing the game opened over it
/// (a video, a payment's sheet) hides it, the player's taps and back key reach the cover.
void WatchTheCover() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (!watchesHolds || !road.way || !road.moment || road.frame < *road.moment || !machine ||
        machine->StateStack().empty()) {
        return;
    }
    const std::string top = machine->StateStack().back();
    const bool isOnTop = IsCovered() && IsCover(top);
    road.coverOnTopFor = isOnTop ? road.coverOnTopFor + 1 : 0;
    if (road.coverOnTopFor == 0 || ui::UIManager::GlobalExclusiveUI()) return;
    road.wasCovered = road.wasCovered || road.coverOnTopFor >= FramesOf(kScreenOpen);
    if (ui::GameUIInteractionBlockManager::IsUiBlockerOn()) {
        std::vector<std::string> holders;
        for (const auto& hold : ui::GameUIInteractionBlockManager::Holds()) {
            if (!hold.isCovered)
                holders.push_back(Format("{0} made over '{1}'", hold.holder, hold.state));
        }
        road.faults.insert(Format("taps held over {0} by {1}", top, Join(holders, ", ")));
    }
}

/// Notes the states entered now, those of machines within a state too, such as a level's own
/// steps.
void NoteStates(bool isFrameEnd) {
    // What a run that interrupts the road sees on its way is not asked for.
    if (road.way || !road.button.empty()) return;
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (!machine || machine->StateStack().empty()) return;
    for (const auto& declaration : machine->Graph().Declarations()) {
        const std::string& state = declaration->Name();
        if (state == "Root" || !IsStateQueued(std::string_view(state))) continue;
        road.seen.try_emplace(state, road.frame, road.frame).first->second.second = road.frame;
        if (isFrameEnd) road.seenAtFrameEnd.insert(state);
    }
}

/// The states that close themselves as they enter, with no event of theirs in between: the event
/// that enters each shows it.
const std::map<std::string, std::string> kEnteredBy = {
    {"ApplyPostGameBooster", "PostGameBoosterApplication"}};

/// Each event offered to the machine, heard before the machine takes it, shows the states that
/// come and go within one frame, their own events leading them on.
void OnStateEvent(const StateEvent& event) {
    if (!road.isOn) return;
    NoteStates(false);
    if (const auto entered = kEnteredBy.find(event); entered != kEnteredBy.end()) {
        road.seen.try_emplace(entered->second, road.frame, road.frame);
    }
}

/// The timed waits that run while the state on top has them, as a run with nothing in between
/// sees them.
void NoteTimers() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (road.way || !machine || machine->StateStack().empty()) return;
    if (ui::GameUIInteractionBlockManager::IsUiBlockerOn()) {
        road.blocking.insert(machine->StateStack().back());
    }
    std::vector<Timer>& timers = road.timers[machine->StateStack().back()];
    for (const double seconds : RoutineRunner::PendingSeconds()) {
        const int due = road.frame + std::max(FramesOf(seconds), 1);
        const bool isKnown = std::ranges::any_of(
            timers, [&](const Timer& timer) { return std::abs(timer.due - due) <= 2; });
        if (!isKnown) timers.push_back({road.frame, due});
    }
}

/// The buttons of the state on top that a player can tap, once its screen has opened.
void NoteButtons() {
    const auto machine = GlobalStateMachineStateManager::Instance();
    if (road.way || !road.button.empty() || !machine || machine->StateStack().empty()) return;
    const std::string top = machine->StateStack().back();
    const auto shown = road.seen.find(top);
    if (shown == road.seen.end() || road.buttons.contains(top) ||
        road.frame != shown->second.first + FramesOf(kScreenOpen)) {
        return;
    }
    road.buttons[top] = TappableButtons();
}

/// A tap on one of the state's buttons, with a finger of its own, as a player taps it.
void TapTheButton() {
    if (!road.tapAt || road.frame < *road.tapAt || road.frame > *road.tapAt + kTapFrames) return;
    static std::optional<Vec2> point;
    if (road.frame == *road.tapAt) {
        point = drive::Sight::TapPoint(road.button);
        if (point) Input::InjectPointerDown(*point, kButtonFinger);
    } else if (road.frame == *road.tapAt + kTapFrames && point) {
        Input::InjectPointerUp(*std::exchange(point, std::nullopt), kButtonFinger);
    }
}

/// Where the holds are watched, a way met as the road ends still takes all of its steps.
bool IsWayDue() {
    return watchesHolds && road.way && road.moment && !road.way->steps.empty() &&
           road.frame <= *road.moment + road.way->steps.back().first;
}

void WatchTheRoad() {
    if (road.isOn) {
        NoteStates(true);
        NoteTimers();
        NoteButtons();
        NoteHolds();
        BranchOff();
    } else if (road.closesDue == 0 && !road.lifting && !IsWayDue() && !IsCoverDue()) {
        return;
    }
    TapTheButton();
    OpenACover();
    WatchTheCover();
    if (road.lifting) {
        Input::InjectPointerUp(*std::exchange(road.lifting, std::nullopt), kCloseFinger);
    } else {
        CloseAsAPlayer();
    }
    // A cover opened between the press and the lift of the road's own tap takes the lift, and
    // the tap is rightly lost; the road, which taps once, would then wait in vain. The way starts
    // once the finger is up.
    if (road.moment == road.frame && Input::IsPointerHeld()) ++*road.moment;
    if (road.moment && road.way) {
        for (const auto& [after, act] : road.way->steps) {
            if (road.frame == *road.moment + after) Do(act);
        }
    }
    ++road.frame;
}
const FrameHook watchTheRoad(Phase::End, &WatchTheRoad);

struct Road {
    std::string name;
    std::vector<std::string> lines;  ///< from the first frame of a launch in a new folder
    /// The states that the walk over the map cannot enter, interrupted on this road.
    std::vector<std::string> states;
    /// Played once, in a launch before the road's: each run of the road starts from what it left.
    std::vector<std::string> before;
    /// Its states have so many moments, each a long way from the road's end, that each way is
    /// walked by a test of its own.
    bool waysApart = false;
};

/// What the launch before the road left, copied for each run.
std::string setUp;

/// The roads through the states that need a level, a scene or an account of the launch. The
/// first also walks the launch's own states, those before the map.
const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"a first launch",
         {"until AgeGate 20", "tap btnConfirm", "tap btnAccept", "until Intro 20", "tap btnSkip",
          "until LoadingScreen 20", "map"},
         {"Initialization", "AgeGate", "TutorialLevel", "GriddleDeliveryTutorial",
          "SpeedUpTutorial", "PlateDeliveryTutorial"},
         {},
         true},
        {"a returning guest's launch",
         {"until Login 20", "wait 1", "tap playAsGuest", "until WorldMap 30"},
         {"Login"},
         {"map"}},
        {"a won level",
         {"tutorials seen", "map", "play W1R1 7 upgraded", "autoplay", "until LevelWin 20",
          "wait 4", "tap btnContinue"},
         {"PreGame", "LoadGameplayScene", "LoadRestaurant", "LevelSetup", "Gameplay"},
         {},
         true},
        {"a lost level's offer",
         {"tutorials seen", "map", "play W1R1 5", "until Gameplay", "tap trayPty",
          "until PostGameOffer 40", "wait 8"},
         {"SubGoalFailed", "PostGameOffer"}},
        {"the offer's lesson",
         {"map", "play W1R1 5", "tap trayPty", "until PostBoosterTutorial 40", "wait 3", "follow",
          "until Gameplay 10"},
         {"PostBoosterTutorial"},
         {},
         true},
        {"a lost level's offer taken",
         {"tutorials seen", "map", "play W1R1 5", "until Gameplay", "tap trayPty",
          "until PostGameOffer 40", "wait 1", "tap continueButton", "until Gameplay 10"},
         {"PostGameBoosterApplication"}},
        {"a level's lessons on waste",
         {"map", "play W1R1 4", "tap trayPty", "until BurntFoodTutorial 20", "wait 3", "follow",
          "until TrashFoodTutorial 20", "wait 3", "follow", "tap trayBun", "wait 1", "tap plate1",
          "tap plate1", "until TrashPlateTutorial 10", "wait 3", "follow"},
         {"BurntFoodTutorial", "TrashFoodTutorial", "TrashPlateTutorial"},
         {},
         true},
        {"a loyal guest kept waiting",
         {"map", "learn W1R2 4", "wait 4", "follow", "play W1R2 12 upgraded",
          "until LoyalCustomerTutorial 150"},
         {"LoyalCustomerTutorial"}},
        {"the settings",
         {"tutorials seen", "map", "tap btnSettings", "until Settings 5"},
         {"Settings"}},
        {"the clans",
         {"tutorials seen", "map", "play W1R1 8 upgraded", "autoplay", "map", "tap btnClans",
          "until Clans 10"},
         {"Clans"}},
        {"a league round, its standings and its reward",
         {"tutorials seen",
          "battle pass seen",
          "map",
          "play W1R1 8 upgraded",
          "autoplay",
          "map PiggyBank",
          "tap btnClose",
          "until FeatureUnlock 20",
          "until ClanInvitation 20",
          "wait 1",
          "tap btnJoin",
          "until ClanNarration 10",
          "wait 1",
          "tap 960 540",
          "until ClanNarrationTwo 10",
          "wait 1",
          "tap 960 540",
          "until ClanHudTutorial 10",
          "wait 1",
          "follow 1",
          "until Clans 10",
          "until btnAccept 20",
          "tap btnAccept",
          "wait 1",
          "tap tabQuests",
          "wait 2",
          "until leagueRow30 10",
          "tap btnLeagueInfo",
          "until LeagueInfo 10",
          "wait 3",
          "tap LeagueInfoPopup/btnClose",
          "until not LeagueInfo 10",
          "tap btnClose",
          "map",
          "skip 172800",
          "map",
          "tap btnClans",
          "until Clans 10",
          "wait 1",
          "tap tabQuests",
          "until LeagueReward 10"},
         {"LeagueInfo", "LeagueReward"}},
        {"a booster's store in a level",
         {"tutorials seen", "map", "play W1R1 17 upgraded", "until Gameplay", "tap btnLollipop",
          "until BoosterMiniStore 10"},
         {"BoosterMiniStore"}},
        {"a new restaurant",
         {"cookathon seen", "announcements seen", "room seen", "clans seen", "battle pass seen",
          "streak seen", "merge seen", "calendar seen", "map", "play W1R1 20 upgraded", "race seen",
          "autoplay", "until LevelWin 20", "wait 4", "tap btnContinue", "until RestaurantUnlock 10",
          "community seen", "until not Interstitial 60"},
         {"RestaurantUnlock", "Interstitial"}},
        {"the merge event",
         {"tutorials seen", "map", "play W1R1 11", "autoplay", "map MergeIconLesson", "follow 1",
          "until MergeIntroLesson 20", "wait 1", "follow", "merge seen", "until MergeEvent 20"},
         {"MergeEvent"}},
        {"the player's room",
         {"tutorials seen", "map", "play W1R1 10 upgraded", "autoplay", "map", "tap btnPlayerRoom",
          "until PlayerRoomMain 30"},
         {"PlayerRoom"}},
        {"a room's item bought",
         {"tutorials seen", "map", "play W1R1 10 upgraded", "autoplay", "map", "tap btnPlayerRoom",
          "until PlayerRoomMain 30", "wait 1", "tap tab1", "tap pin17", "until RoomPurchase 5"},
         {"RoomPurchase"}},
    };
    return roads;
}

/// A road played in a game of its own, and where to hear what it told: the states it saw, then
/// where it ended and whether the map then took a tap.
struct Played {
    pid_t child = -1;
    std::string told;
};

/// What a run tells, beside its data folder.
std::string ToldBy(const std::string& folder) { return folder + ".said"; }

/// Tells what this run saw and ends it, once the runs that left it have ended.
[[noreturn]] void TellAndEnd(const std::string& said) {
    // A run whose folder went before it did (its test was stopped) has no one left to tell.
    if (!road.folder.empty()) WriteFile(ToldBy(road.folder), said);
    if (road.isThrownAway) RemovePath(road.folder);
    std::fflush(nullptr);
    ReleaseSlot();
    for (ReapForks(); !road.forks.empty(); ReapForks()) usleep(1000);
    _exit(0);
}

Played PlayRoad(const Road& way, const Case* run, const std::string& folder,
                std::vector<Branch> branches = {}) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        TakeSlot();
        std::string said;
        road = {.isOn = !(run && run->state.empty()), .folder = folder};
        try {
            // As the driver's own launch: the same device, screen, network and chance.
            if (!setUp.empty()) {
                std::filesystem::copy(setUp, folder, std::filesystem::copy_options::recursive);
            }
            SeatDataFolder(folder);
            Paths::SetData(kDataFolder);
            Random::Seed(1);
            Random::RepeatSecrets(1, folder);
            Screen::SetSize(app::LaunchOptions{}.width, app::LaunchOptions{}.height);
            platform::Device::UseReferenceDevice();
            platform::Http::SetLockstep(true);
            drive::Progress progress;
            progress.tallyFile = memfd_create("tallies", 0);
            drive::Driver driver{progress, ~std::uint64_t{1}};
            driver.isBusyElsewhere = &IsInACover;
            if (run) {
                road.way = run->interruption;
                road.button = run->button;
                if (!run->button.empty()) road.tapAt = run->moment - kAfterATap;
                road.moment = run->moment;
            }
            road.isThrownAway = !branches.empty();
            road.branches = std::move(branches);
            HearStateEvents(&OnStateEvent);
            app::Launch({.dataFolder = Paths::Data()});
            OpenServices();
            try {
                for (const std::string& line : way.lines) drive::Command::Run(driver, line);
            } catch (const drive::Failure&) {
                // The back key may close what the road was to go on from; the map is had from
                // wherever it led.
                // A tap on the state's own button may take the player off the road too.
                // A level sent to the background stands in its pause menu.
                const bool isPaused =
                    road.way && road.way->isPause &&
                    GlobalStateMachineStateManager::Instance()->StateStack().back() == "Pause";
                // A player who stayed in a cover a while finds the game further on than the
                // road's next line waits for; the map is had from there, and told.
                road.isLeftBehind = watchesHolds && road.wasCovered;
                const bool mayLeave = !road.button.empty() || isPaused ||
                                      (road.way && road.way->leadsElsewhere) || road.isLeftBehind;
                if (!mayLeave) throw;
                if (road.isLeftBehind) drive::Command::Run(driver, "map");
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
                said += Format("seen {0} {1} {2} {3}\n", state, frames.first, frames.second,
                               road.seenAtFrameEnd.contains(state) ? 1 : 0);
            }
            for (const auto& [state, timers] : road.timers) {
                for (const Timer& timer : timers) {
                    said += Format("timer {0} {1} {2}\n", state, timer.since, timer.due);
                }
            }
            for (const auto& [state, buttons] : road.buttons) {
                if (!buttons.empty())
                    said += Format("buttons {0} {1}\n", state, Join(buttons, " "));
            }
            for (const std::string& state : road.blocking) said += "blocks " + state + "\n";
            for (const auto& [holder, frames] : road.holds) {
                said += Format("hold {0} {1} {2}\n", holder, frames.first, frames.second);
            }
            for (const std::string& fault : road.faults) said += "fault " + fault + "\n";
            if (road.wasCovered) said += "covered\n";
            if (road.isUncoverable) said += "uncoverable\n";
            if (road.isLeftBehind) said += "left behind\n";
            said += "tried " + Join(road.triedCovers, ", ") + "\n";
            for (const auto& hold : ui::GameUIInteractionBlockManager::Holds()) {
                said += Format("standing {0} over '{1}'\n", hold.holder, hold.state);
            }
            said += Format("frames {0}\n", road.frame);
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
            said += "tried " + Join(road.triedCovers, ", ") + "\n";
        }
        TellAndEnd(said);
    }
    return {child, ToldBy(folder)};
}

std::string Hear(const Played& played) {
    waitpid(played.child, nullptr, 0);
    return ReadFile(played.told).value_or("");
}

/// The states of an end from the first to the map, or nothing if the map is not among them.
std::string UpToTheMap(const std::string& end) {
    const std::string map = "WorldMap";
    const auto at = end.find(map);
    return at == std::string::npos ? "" : end.substr(0, at + map.size());
}

std::string LineAfter(const std::string& text, std::string_view word) {
    for (const std::string& line : Split(text, '\n')) {
        if (line.starts_with(word)) return line.substr(word.size());
    }
    return "";
}

/// What a run with nothing in between saw of one state.
struct Seen {
    int first = 0;
    int last = 0;
    bool isAtFrameEnd = false;
    std::vector<Timer> timers;
    std::vector<std::string> buttons;
    bool isBlocking = false;  ///< it held the player's taps, as a lesson does
};

std::map<std::string, Seen> SeenOn(const std::string& alone) {
    std::map<std::string, Seen> seen;
    for (const std::string& line : Split(alone, '\n')) {
        const auto words = Split(line, ' ');
        if (words.size() == 5 && words[0] == "seen") {
            seen[words[1]].first = std::stoi(words[2]);
            seen[words[1]].last = std::stoi(words[3]);
            seen[words[1]].isAtFrameEnd = words[4] == "1";
        }
        if (words.size() > 2 && words[0] == "buttons") {
            seen[words[1]].buttons.assign(words.begin() + 2, words.end());
        }
        if (words.size() == 2 && words[0] == "blocks") seen[words[1]].isBlocking = true;
        if (words.size() == 4 && words[0] == "timer") {
            seen[words[1]].timers.push_back({std::stoi(words[2]), std::stoi(words[3])});
        }
    }
    return seen;
}

/// The moments of a state's stay at which it is interrupted, by every way: as it enters, in the
/// middle of its stay and of its first timed wait, a frame before and after that runs out, as it
/// ends and after its end; and the same of each of its later timed waits. A wait as long as one
/// before is the same timer once more, as a level's kitchen starts a wait of the same length for
/// each guest.
struct Moments {
    std::set<int> all;
    std::set<int> later;
};

Moments MomentsOf(const Seen& state, int roadEnd) {
    // The road's last wait leaves its covers the time to close; one still shown there has not
    // ended.
    const int latest = roadEnd - FramesOf(kSettle);
    const int last = std::min(state.last, latest);
    Moments moments{{state.first, (state.first + last) / 2, last}, {}};
    if (state.last < latest) moments.all.insert(state.last + 1);
    std::vector<int> lengths;
    for (const Timer& timer : state.timers) {
        const int length = timer.due - timer.since;
        if (timer.due > last + 1 || std::ranges::any_of(lengths, [&](int other) {
                return std::abs(other - length) <= 2;
            })) {
            continue;
        }
        std::set<int>& at = lengths.empty() ? moments.all : moments.later;
        lengths.push_back(length);
        at.insert((timer.since + timer.due) / 2);
        at.insert(std::max(timer.due - 1, state.first));
        at.insert(timer.due + 1);
    }
    std::erase_if(moments.later, [&](int moment) { return moments.all.contains(moment); });
    return moments;
}

/// Plays the road once more, and each run as a branch of it, so many at once: the game of a run
/// after a tap leaves the road at its tap, and those of the ways after that tap leave it in turn.
/// What each run told, the taps alone first.
std::vector<std::string> PlayBranches(const Road& way, const std::vector<Case>& tapsAlone,
                                      const std::vector<Case>& cases) {
    const std::string base = Paths::Data();
    std::vector<Branch> branches;
    std::map<std::pair<std::string, std::string>, std::size_t> tapOf;
    std::vector<std::string> told;
    for (const Case& tap : tapsAlone) {
        tapOf[{tap.state, tap.button}] = branches.size();
        std::string folder = Format("{0}/tap{1}", base, branches.size());
        told.push_back(ToldBy(folder));
        branches.push_back({&tap, tap.moment - kAfterATap, std::move(folder), {}});
    }
    for (std::size_t each = 0; each < cases.size(); ++each) {
        const Case& run = cases[each];
        Branch branch{&run, run.moment, Format("{0}/run{1}", base, each), {}};
        told.push_back(ToldBy(branch.folder));
        if (run.button.empty()) {
            branches.push_back(std::move(branch));
        } else {
            branches[tapOf.at({run.state, run.button})].then.push_back(std::move(branch));
        }
    }
    void* const shared =
        mmap(nullptr, sizeof(sem_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    slots = static_cast<sem_t*>(shared);
    sem_init(slots, 1, kRunsAtOnce);
    Hear(PlayRoad(way, nullptr, Format("{0}/road", base), std::move(branches)));
    std::vector<std::string> heard;
    sem_destroy(std::exchange(slots, nullptr));
    munmap(shared, sizeof(sem_t));
    for (const std::string& file : told) heard.push_back(ReadFile(file).value_or(""));
    return heard;
}

/// A road, and which part of its states a test walks, and which share of their moments.
struct Part {
    std::size_t road = 0;
    std::size_t part = 0;
    std::size_t parts = 1;
    std::size_t ways = 0;  ///< which of the groups of ways below
    std::size_t share = 0;
    std::size_t shares = 1;
};

/// The ways, in groups that tests of their own take, side by side: the covers, the back key and
/// the pauses, and what the device does beneath the game.
struct Ways {
    std::string name;
    std::size_t first = 0;
    std::size_t count = 0;
};
const std::vector<Ways> kGroupsOfWays = {
    {"covers", 0, 4}, {"backandpauses", 4, 4}, {"networkandclock", 8, 3}};

std::vector<Ways> GroupsOfWays(const Road& road) {
    if (!road.waysApart) return kGroupsOfWays;
    std::vector<Ways> apart;
    for (std::size_t each = 0; each < Interruptions().size(); ++each) {
        apart.push_back({NameOfTest(Interruptions()[each].name), each, 1});
    }
    return apart;
}

std::vector<const Interruption*> WaysOf(const Part& part) {
    const Ways group = GroupsOfWays(Roads()[part.road])[part.ways];
    std::vector<const Interruption*> ways;
    for (std::size_t each = group.first; each < group.first + group.count; ++each) {
        ways.push_back(&Interruptions().at(each));
    }
    return ways;
}

/// How many tests share the moments of a part of a road: the first launch's tutorial level has
/// the most.
std::size_t SharesOf(std::size_t road, std::size_t part, std::size_t parts) {
    const std::vector<std::string>& states = Roads()[road].states;
    const auto level = std::ranges::find(states, "TutorialLevel");
    if (level == states.end()) return 1;
    const auto at = static_cast<std::size_t>(level - states.begin());
    return at % parts == part ? kSharesOfTheTutorialLevel : 1;
}

std::vector<Part> Parts() {
    std::vector<Part> parts;
    for (std::size_t road = 0; road < Roads().size(); ++road) {
        const std::size_t count = road == 0 ? kPartsOfTheLaunch : 1;
        for (std::size_t part = 0; part < count; ++part) {
            const std::size_t shares = SharesOf(road, part, count);
            for (std::size_t share = 0; share < shares; ++share) {
                for (std::size_t ways = 0; ways < GroupsOfWays(Roads()[road]).size(); ++ways) {
                    parts.push_back({road, part, count, ways, share, shares});
                }
            }
        }
    }
    return parts;
}

class StatesInTheirPlace : public testing::TestWithParam<Part> {};

TEST_P(StatesInTheirPlace, EndAsTheyWouldUninterruptedWhateverComesOverThem) {
    // Some hundred launches of the whole game would outlast a test's time under the sanitizers;
    // the plain run walks them, as it does the slow journeys.
    if (std::getenv("ZIVODUV_SANITIZED") != nullptr) GTEST_SKIP() << "slow under the sanitizers";
    const Road& way = Roads()[GetParam().road];
    if (!way.before.empty()) {
        // A case of no state plays the lines with no watch.
        setUp = Format("{0}/before", Paths::Data());
        const Road before{"before", way.before, {}};
        const Case none;
        const std::string folder = std::exchange(setUp, "");
        const std::string heard = Hear(PlayRoad(before, &none, folder));
        ASSERT_THAT(heard, testing::HasSubstr("tapped")) << heard;
        setUp = folder;
    }
    const std::string alone = Hear(PlayRoad(way, nullptr, Format("{0}/alone", Paths::Data())));
    ASSERT_THAT(alone, testing::HasSubstr("tapped")) << way.name << ": " << alone;
    const std::string end = LineAfter(alone, "end ");
    const int roadEnd = std::stoi(LineAfter(alone, "frames "));
    const std::map<std::string, Seen> seen = SeenOn(alone);
    std::cout << Format("{0}: {1} states, ends at '{2}'\n", way.name, seen.size(), end);
    std::vector<std::string> states = way.states;
    if (GetParam().road == 0) {
        const int mapFrom = seen.contains("WorldMap") ? seen.at("WorldMap").first : INT_MAX;
        for (const auto& [state, frames] : seen) {
            if (frames.first < mapFrom && std::ranges::count(states, state) == 0) {
                states.push_back(state);
            }
        }
    }
    std::vector<std::string> walked;
    for (std::size_t each = GetParam().part; each < states.size(); each += GetParam().parts) {
        walked.push_back(states[each]);
    }
    std::vector<Case> cases;
    std::vector<Case> tapsAlone;
    std::set<std::pair<std::string, int>> moments;
    std::set<std::pair<std::string, std::string>> interrupted;
    const std::vector<const Interruption*> ways = WaysOf(GetParam());
    std::size_t laterTimers = 0;
    // The moments of the part's states, in turn, are shared among its tests; a pair of a state
    // and a way is counted by the test that holds the state's first moment.
    std::size_t momentsMet = 0;
    const auto isOurs = [&] { return momentsMet++ % GetParam().shares == GetParam().share; };
    for (const std::string& state : walked) {
        const auto shown = seen.find(state);
        if (shown == seen.end()) {
            ADD_FAILURE() << state << " does not show on the road to " << way.name;
            continue;
        }
        const bool holdsTheFirst = momentsMet % GetParam().shares == GetParam().share;
        if (holdsTheFirst) {
            for (const Interruption* interruption : ways) {
                interrupted.insert({state, interruption->name});
            }
        }
        // One that comes and goes within a frame is interrupted as that frame ends.
        const Moments at = shown->second.isAtFrameEnd ? MomentsOf(shown->second, roadEnd)
                                                      : Moments{{shown->second.first}, {}};
        for (const std::set<int>* those : {&at.all, &at.later}) {
            for (const int moment : *those) {
                if (!isOurs()) continue;
                if (those == &at.later) ++laterTimers;
                moments.insert({state, moment});
                for (const Interruption* interruption : ways) {
                    cases.push_back({state, moment, interruption});
                }
            }
        }
        // After a tap on each of its buttons, as its screen has opened: like the same tap alone.
        const int tappedAt = shown->second.first + FramesOf(kScreenOpen) + kAfterATap;
        for (const std::string& button : shown->second.buttons) {
            if (!isOurs()) continue;
            moments.insert({Format("{0} {1}", state, button), tappedAt});
            tapsAlone.push_back({state, tappedAt, nullptr, button});
            for (const Interruption* interruption : ways) {
                cases.push_back({state, tappedAt, interruption, button});
            }
        }
    }
    const std::vector<std::string> told = PlayBranches(way, tapsAlone, cases);
    std::map<std::pair<std::string, std::string>, std::string> afterATap;
    for (std::size_t each = 0; each < tapsAlone.size(); ++each) {
        afterATap[{tapsAlone[each].state, tapsAlone[each].button}] = told[each];
    }
    std::set<std::string> foundAgain;
    std::vector<std::string> stuck;
    int unlikeAlone = 0;
    for (std::size_t each = 0; each < cases.size(); ++each) {
        const Case& run = cases[each];
        const std::string& heard = told[tapsAlone.size() + each];
        std::string like = end;
        if (!run.button.empty()) {
            // A tap that, alone, leaves no way to the map is not the interruption's doing.
            const std::string& tappedOnly = afterATap[{run.state, run.button}];
            if (tappedOnly.find("tapped") == std::string::npos) {
                ++unlikeAlone;
                continue;
            }
            like = LineAfter(tappedOnly, "end ");
        }
        const bool tapped = heard.find("tapped") != std::string::npos;
        const std::string ended = LineAfter(heard, "end ");
        // A level sent to the background opens its pause menu, from which the map is had.
        const bool isPaused = run.interruption->isPause && ended.ends_with(" Pause");
        // The map opens what is due now: a marathon begun by a clock put on is due only later.
        const bool isDueLater = run.interruption->movesWhatIsDue && !UpToTheMap(like).empty() &&
                                UpToTheMap(ended) == UpToTheMap(like);
        if (tapped &&
            (ended == like || run.interruption->leadsElsewhere || isPaused || isDueLater)) {
            continue;
        }
        const std::string found = run.state + ", " + run.interruption->name;
        const std::string said =
            Format("{0} ({1}), {2} at frame {3}{4}: '{5}', not '{6}'{7}", run.state, way.name,
                   run.interruption->name, run.moment,
                   run.button.empty() ? "" : " after a tap on " + run.button, ended, like,
                   tapped ? "" : ", " + LineAfter(heard, "failed "));
        if (std::ranges::count(kFoundInTheirPlace, found) > 0) {
            std::cout << "found before: " << said << "\n";
            foundAgain.insert(found);
            continue;
        }
        stuck.push_back(said);
    }
    std::cout << Format(
        "Walked {0} states of '{1}' (part {2} of {3}, moments {15} of {16}) in their place at {4} "
        "moments, {5} of them after a tap on a button and {6} at later timers; {7} runs, the {8} "
        "ways of '{9}' at each moment, {10} pairs of a state and a way, and {11} taps alone; taps "
        "that alone lose the map: {12}; found before: {13}; stuck: {14}\n",
        walked.size(), way.name, GetParam().part + 1, GetParam().parts, moments.size(),
        tapsAlone.size(), laterTimers, cases.size(), ways.size(),
        GroupsOfWays(way)[GetParam().ways].name, interrupted.size(), tapsAlone.size(), unlikeAlone,
        foundAgain.size(), stuck.size(), GetParam().share + 1, GetParam().shares);
    for (const std::string& each : stuck) ADD_FAILURE() << each;
    // One that is mended leaves its list.
    std::vector<std::string> foundHere;
    // Each is looked for again on the road that found it.
    for (const auto& [state, name] : interrupted) {
        const std::string found = Format("{0}, {1}", state, name);
        if (std::ranges::count(way.states, state) > 0 &&
            std::ranges::count(kFoundInTheirPlace, found) > 0) {
            foundHere.push_back(found);
        }
    }
    // Another road may meet one too, as the launch's own states meet the consent's. One met at
    // a moment of its state's that another share of the part walks is found there.
    if (GetParam().shares == 1) {
        EXPECT_THAT(foundAgain, testing::IsSupersetOf(foundHere));
    }
}

INSTANTIATE_TEST_SUITE_P(SelfClosingStatesTest, StatesInTheirPlace, testing::ValuesIn(Parts()),
                         [](const testing::TestParamInfo<Part>& part) {
                             std::string name = NameOfTest(Roads()[part.param.road].name);
                             if (part.param.parts > 1) name += Format("{0}", part.param.part + 1);
                             if (part.param.shares > 1) {
                                 name += Format("moments{0}of{1}", part.param.share + 1,
                                                part.param.shares);
                             }
                             return name + "_" +
                                    GroupsOfWays(Roads()[part.param.road])[part.param.ways].name;
                         });

// The holds on taps as a player meets them: each road is played alone, and each hold on taps that
// stands on it (a lesson, a celebration, a screen's animation) is interrupted as it takes the
// taps, in the middle of its stay and as it lifts, by the store opened by a link, the coins popup
// (which opens over anything, a lesson too) and the back key. Under a cover the taps and the key
// are the cover's, its close is not under a bubble or a sheet, and it closes by that; the hold
// stands again only over its own state, ends with it, and the map takes a tap at the end.

struct HolderRoad {
    std::string name;
    std::vector<std::string> lines;  ///< from the first frame of a launch in a new folder
    /// The files of the holds that it meets, at least.
    std::vector<std::string> holders;
};

const std::vector<HolderRoad>& HolderRoads() {
    const auto linesOf = [](std::string_view name) {
        return std::ranges::find(Roads(), name, &Road::name)->lines;
    };
    static const std::vector<HolderRoad> roads = {
        {"a first launch",
         linesOf("a first launch"),
         {"LoadingScreenUIController.cpp", "ScreenActions.cpp", "LessonStateManager.cpp",
          "WorldMapTrailManager.cpp", "WorldMiniMilestoneController.cpp"}},
        {"a new restaurant", linesOf("a new restaurant"), {"RestaurantUnlockStateManager.cpp"}},
        {"a room's item bought",
         linesOf("a room's item bought"),
         {"RoomScreens.cpp", "CookathonScreens.cpp", "FeatureUnlockStateManager.cpp",
          "PassHudIcon.cpp", "StreakMap.cpp", "StreakScreen.cpp", "Achievements.cpp"}},
        {"a race's first round",
         {"cookathon seen", "announcements seen", "tutorials seen", "streak seen", "merge seen",
          "map", "play W1R1 12 upgraded", "autoplay", "map RaceLesson", "follow",
          "until RaceInfo 5", "tap btnOk", "until RaceMain 5", "tap btnClose", "map",
          "play W1R1 13 upgraded", "autoplay", "map", "tap btnRace", "until RaceMain 5", "wait 3",
          // The next level, played from the map, fills the truck's tank, and the truck drives.
          "tap btnClose", "map", "tap btnPlay", "until PreLevel 5", "tap btnStart", "autoplay",
          "until LevelWin 30", "map", "tap btnRace", "until RaceMain 5", "wait 3"},
         {"CookathonScreens.cpp", "RaceScreens.cpp"}},
        {"a pass's milestone reached",
         {"tutorials seen",
          "clans seen",
          "map",
          "play W1R1 5",
          "autoplay",
          "map",
          "play W1R1 6",
          "autoplay",
          "map BattlePassIntro",
          "until BattlePassIntro 20",
          "wait 1",
          "tap btnLetsGo",
          "until BattlePassHudTutorial 20",
          "follow",
          "until Narrative 20",
          "wait 2.5",
          "tap btnNextLine",
          "wait 1",
          "tap btnNextLine",
          "until BattlePassScreenTutorial 20",
          "follow",
          "until BattlePass",
          "wait 2",
          "tap btnFree0",
          "until Rewards",
          "tap btnCollect",
          "until BattlePass 10",
          "tap btnClose",
          "play W1R1 7",
          "autoplay",
          "until LevelWin 30",
          "map bpTimer",
          "until BattlePass 10",
          "wait 6"},
         {"PassMainScreen.cpp"}},
        {"a restaurant revealed on the map",
         [&] {
             std::vector<std::string> lines = linesOf("a new restaurant");
             for (const char* line :
                  {"until FollowerRewards 30", "tap btnCollect", "until not FollowerRewards",
                   "tap btnClose", "until PiggyBank 30", "tap btnClose", "until RaceStart 30",
                   "tap btnClose", "until Trail 30", "until Narrative 10", "wait 2", "tap btnSkip",
                   "until btnCollect 10", "wait 1", "tap btnCollect", "until W1R2/rays 20",
                   "wait 3"}) {
                 lines.emplace_back(line);
             }
             return lines;
         }(),
         {"WorldMapController.cpp"}},
        {"the calendar's picks drawn again",
         {"tutorials seen",
          "clans seen",
          "battle pass seen",
          "streak seen",
          "map",
          "play W1R1 8",
          "until Gameplay",
          "autoplay",
          "until LevelWin",
          "map",
          "tap btnKvr",
          "until Calendar",
          "tap btnPlay",
          "until CalendarWaveStart 30",
          "tap btnStart",
          "until CalendarUpgrade",
          "wait 1",
          "tap btnReroll",
          "tap btnFinishAd",
          "wait 3",
          "tap CalendarUpgradeCard",
          "until Gameplay 10"},
         {"WaveScreens.cpp"}},
        {"a calendar milestone's gift",
         [] {
             std::vector<std::string> lines = {
                 "tutorials seen", "clans seen",     "battle pass seen", "streak seen",    "map",
                 "play W1R1 8",    "until Gameplay", "autoplay",         "until LevelWin", "map"};
             // The sixth day won reaches the first milestone, whose gift opens on the calendar.
             for (int day = 1; day <= 6; ++day) {
                 if (day > 1) lines.emplace_back("skip 86400");
                 for (const char* line : {"map", "tap btnKvr", "until Calendar", "calendar play"}) {
                     lines.emplace_back(line);
                 }
             }
             return lines;
         }(),
         {"CalendarView.cpp"}},
    };
    return roads;
}

class HoldersInTheirPlace : public testing::TestWithParam<std::size_t> {};

TEST_P(HoldersInTheirPlace, GiveACoverItsTapsAndHoldAgainOnlyOverTheirOwnState) {
    if (std::getenv("ZIVODUV_SANITIZED") != nullptr) GTEST_SKIP() << "slow under the sanitizers";
    const HolderRoad& row = HolderRoads()[GetParam()];
    watchesHolds = true;
    // A cover met as the road ends delays what comes after it: the road waits for that too.
    std::vector<std::string> lines = row.lines;
    lines.emplace_back("wait 4");
    const Road way{row.name, lines, {}};
    const std::string alone = Hear(PlayRoad(way, nullptr, Format("{0}/alone", Paths::Data())));
    ASSERT_THAT(alone, testing::HasSubstr("tapped")) << row.name << ": " << alone;
    EXPECT_THAT(alone, testing::Not(testing::HasSubstr("\nstanding "))) << alone;
    const std::string end = LineAfter(alone, "end ");
    std::map<std::string, std::pair<int, int>> holds;
    for (const std::string& line : Split(alone, '\n')) {
        const auto words = Split(line, ' ');
        if (words.size() == 4 && words[0] == "hold") {
            holds[words[1]] = {std::stoi(words[2]), std::stoi(words[3])};
        }
    }
    for (const std::string& file : row.holders) {
        EXPECT_TRUE(std::ranges::any_of(
            holds, [&](const auto& hold) { return hold.first.starts_with(file + ":"); }))
            << row.name << " meets no hold of " << file;
    }
    // Each way opens a cover as a player can at that moment, by its own road first and by the
    // others in turn where that one opens nothing.
    using enum Opener;
    static const std::vector<Interruption> coverWays = [] {
        std::vector<Interruption> made;
        for (auto [name, opens] : std::vector<std::pair<std::string, std::vector<Opener>>>{
                 {"the store by a link", {Link, HudCoins, Pause, BackKeysOwn}},
                 {"the store by the coins' plus", {HudCoins, Link, Pause, BackKeysOwn}},
                 {"the back key's own screen", {BackKeysOwn, Pause, Link, HudCoins}}}) {
            made.push_back({.name = name, .steps = {{0, Act::Cover}}, .opens = opens});
        }
        return made;
    }();
    std::vector<const Interruption*> ways;
    for (const Interruption& interruption : coverWays) ways.push_back(&interruption);
    std::vector<Case> cases;
    // A hold is walked on the road that names it; one that no road names, on each that meets it.
    const auto isNamedBy = [](const HolderRoad& road, const std::string& holder) {
        return std::ranges::any_of(
            road.holders, [&](const std::string& file) { return holder.starts_with(file + ":"); });
    };
    std::size_t walked = 0;
    for (const auto& [holder, frames] : holds) {
        const bool isNamedElsewhere = std::ranges::any_of(
            HolderRoads(), [&](const HolderRoad& other) { return isNamedBy(other, holder); });
        if (!isNamedBy(row, holder) && isNamedElsewhere) continue;
        ++walked;
        // Also a moment before it takes the taps, so that a cover is on top as it does.
        const int before = std::max(frames.first - FramesOf(kPlayersCoverStays / 2), 1);
        for (const int moment :
             std::set{before, frames.first, (frames.first + frames.second) / 2, frames.second}) {
            for (const Interruption* interruption : ways) {
                cases.push_back({holder, moment, interruption});
            }
        }
    }
    const std::vector<std::string> told = PlayBranches(way, {}, cases);
    std::vector<std::string> found;
    std::vector<std::string> holders;
    for (const auto& [holder, frames] : holds) holders.push_back(holder);
    int covered = 0;
    int uncoverable = 0;
    int leftBehind = 0;
    for (std::size_t each = 0; each < cases.size(); ++each) {
        const Case& run = cases[each];
        const std::string& heard = told[each];
        const std::string ended = LineAfter(heard, "end ");
        std::vector<std::string> met;
        const bool wasCovered = heard.find("\ncovered\n") != std::string::npos;
        covered += wasCovered ? 1 : 0;
        leftBehind += heard.find("\nleft behind\n") != std::string::npos ? 1 : 0;
        if (!wasCovered && heard.find("\nuncoverable\n") != std::string::npos) {
            ++uncoverable;
            std::cout << Format("no cover could be had: {0} at frame {1}, {2}\n", run.state,
                                run.moment, run.interruption->name);
        } else if (!wasCovered) {
            std::cout << Format("not covered: {0} at frame {1}, {2}: {3}\n", run.state, run.moment,
                                run.interruption->name, LineAfter(heard, "tried "));
        }
        for (const std::string& line : Split(heard, '\n')) {
            if (line.starts_with("fault ")) met.push_back(line.substr(6));
            if (line.starts_with("standing ")) met.push_back("a hold left: " + line.substr(9));
        }
        if (heard.find("tapped") == std::string::npos) {
            met.push_back("the map took no tap: " + LineAfter(heard, "failed "));
        }
        if (!run.interruption->leadsElsewhere && ended != end) {
            met.push_back(Format("it ended at '{0}', not '{1}'", ended, end));
        }
        if (met.empty()) continue;
        found.push_back(Format("{0} ({1}), {2} at frame {3}: {4}", run.state, row.name,
                               run.interruption->name, run.moment, Join(met, "; ")));
    }
    std::cout << Format(
        "Walked {7} of the {0} holds on taps met on '{1}' ({5}) at {2} moments, {3} runs, {6} of "
        "them under a cover ({9} of those left the road's script behind) and {8} where no road of "
        "a player's opened one; found: {4}\n",
        holds.size(), row.name, cases.size() / std::max<std::size_t>(ways.size(), 1), cases.size(),
        found.size(), Join(holders, " "), covered, walked, uncoverable, leftBehind);
    for (const std::string& each : found) ADD_FAILURE() << each;
    watchesHolds = false;
}

INSTANTIATE_TEST_SUITE_P(SelfClosingStatesTest, HoldersInTheirPlace,
                         testing::Range<std::size_t>(0, HolderRoads().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return NameOfTest(HolderRoads()[row.param].name);
                         });

TEST(SelfClosingStatesTest, EveryStateThatNeedsItsPlaceHasARoad) {
    std::set<std::string> onARoad;
    for (const Road& way : Roads()) onARoad.insert(way.states.begin(), way.states.end());
    std::vector<std::string> unwalked;
    for (const std::string& state : kEnteredOnlyInTheirPlace) {
        if (!onARoad.contains(state)) unwalked.push_back(state);
    }
    EXPECT_THAT(unwalked, testing::IsEmpty());
}

// The walk over the map: each state entered from the map alone, one after another in the test's
// own game, and interrupted in one of the ways above at each of its moments.

/// The game's own flow, started on the map, with a way from the map into every state.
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
    files.push_back({"test", AnyTemplate::Parse(Format("<Flow>{0}</Flow>", ways))});
    return files;
}

/// One visit of a state entered from the map: a button of its screen may be tapped once it has
/// opened (or twice in one frame, with two fingers), and it may be interrupted from a given frame.
struct Visit {
    std::string button;
    std::optional<int> at;
    const Interruption* way = nullptr;
    bool tapsTwice = false;
};

/// What a visit left, and, with no cover, what the state did on its way.
struct Outcome {
    std::string stack;
    bool isBlocked = false;
    bool coverSwept = false;     ///< the covers had gone before the player was to close them
    bool failedToEnter = false;  ///< its own entry needs what only a level or a scene gives
    bool threw = false;          ///< something failed at any time of the visit
    std::optional<int> endedAt;  ///< the frame in which the state was no longer entered
    std::set<int> timersDue;     ///< frames in which a routine's timed wait ran out
    std::set<std::pair<int, int>> routines;  ///< first and last frame of each timed wait
    std::vector<std::string> buttons;
};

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
        road.closesDue = 0;
        road.coversBefore = 0;
        road.answersQuestions = true;
        bool hasCovered = false;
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
        // The way's steps, each at its frame from the moment, but its covers stay until the state
        // would have ended by itself: they are closed then, as a player closes them.
        const int coverEnds = FramesOf(kLongestOwnEnding + kCoverStays);
        std::multimap<int, Act> steps;
        for (const auto& [after, act] :
             visit.way ? visit.way->steps : decltype(Interruption::steps){}) {
            const int due = *visit.at + after;
            steps.emplace(act == Act::Close ? std::max(due, coverEnds) : due, act);
        }
        const int visitEnds =
            steps.empty() ? coverEnds : std::max(coverEnds, steps.rbegin()->first + 1);
        for (int frame = 0; frame < visitEnds; ++frame) {
            const auto [first, last] = steps.equal_range(frame);
            if (frame == visit.at) road.coversBefore = CoversOpen();
            for (auto step = first; step != last; ++step) {
                if (step->second == Act::Close && road.closesDue == 0) {
                    outcome.coverSwept = hasCovered && !IsCovered();
                }
                Do(step->second);
            }
            hasCovered = hasCovered || (visit.at && frame > *visit.at && IsCovered());
            if (frame == FramesOf(kScreenOpen) && IsStateQueued(state)) {
                if (!visit.at) outcome.buttons = TappableButtons();
                if (!visit.button.empty()) Tap(visit.button, visit.tapsTwice);
            }
            if (!outcome.endedAt && !IsStateQueued(state)) outcome.endedAt = frame;
            if (!outcome.endedAt && !visit.at) {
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
        // The covers close as they show; a blocker or a bubble left up beneath one keeps it open.
        test::RunFor(kSettle);
        outcome.stack = Join(machine->StateStack(), " ");
        outcome.isBlocked = ui::GameUIInteractionBlockManager::IsUiBlockerOn();
        outcome.threw = CaughtExceptionCount() != caughtBefore;
        return outcome;
    }

private:
    Ref<GlobalStateMachineStateManager> machine;
};

/// The moments of a visit at which it is interrupted: as the state enters, in the middle of each of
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

/// Whether a visit interrupted in a way ends as the same visit with nothing in between. The back
/// key closes what is on top, as with nothing else, and may then open a question of the state
/// beneath (as the map asks whether to quit) or leave for a scene that the walk over the map
/// cannot enter; a level sent to the background stands in its pause menu; and with the clock put
/// on, the map opens what is due now about a state that ends as it would.
bool IsLike(const Outcome& covered, const Outcome& uncovered, const std::string& state,
            const Interruption& way) {
    const std::vector<std::string> ended = Split(covered.stack, ' ');
    const std::vector<std::string> like = Split(uncovered.stack, ' ');
    if (way.leadsElsewhere && ended.size() == 1 &&
        std::ranges::count(kEnteredOnlyInTheirPlace, ended.back()) > 0) {
        return true;
    }
    if (covered.isBlocked != uncovered.isBlocked) return false;
    if (covered.coverSwept && uncovered.stack.starts_with("WorldMap")) return false;
    if (ended == like) return true;
    if (ended.empty() || ended.front() != "WorldMap") return false;
    if (way.leadsElsewhere) return ended.end() - std::ranges::mismatch(ended, like).in1 <= 1;
    if (way.isPause) return ended.back() == "Pause";
    return way.movesWhatIsDue &&
           std::ranges::count(ended, state) == std::ranges::count(like, state);
}

/// The walk over the map in one of the ways; that of the first also taps twice in one frame on
/// each button that closes its screen.
void WalkOverTheMap(std::size_t wayIndex) {
    // Under the sanitizers it would outlast a test's time: the plain run walks it.
    if (std::getenv("ZIVODUV_SANITIZED") != nullptr) GTEST_SKIP() << "slow under the sanitizers";
    const Interruption& way = Interruptions().at(wayIndex);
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
        if (state == "Root" || state == "WorldMap") continue;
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
                return visit.way ? IsLike(covered, uncovered, state, *visit.way)
                                 : covered.stack == uncovered.stack &&
                                       covered.isBlocked == uncovered.isBlocked;
            };
            if (isLike()) return;
            // What a visit leaves behind may change the next (a download is asked for once a
            // run): the two are made again, one right after the other.
            uncovered = walk.Go(state, {.button = visit.button});
            covered = walk.Go(state, visit);
            if (isLike()) return;
            stuck.insert(state);
            SCOPED_TRACE(Format("{0}, {1}, {2} at frame {3}", state, moment,
                                visit.way ? visit.way->name : "", visit.at.value_or(-1)));
            EXPECT_EQ(covered.stack, uncovered.stack);
            EXPECT_EQ(covered.isBlocked, uncovered.isBlocked);
            EXPECT_FALSE(uncovered.stack.starts_with("WorldMap") && covered.coverSwept)
                << "its end closed the cover";
        };
        if (alone.threw) threw.insert(state);
        for (const int frame : CoverMoments(alone)) {
            expectLike(alone, {.at = frame, .way = &way}, "alone");
        }
        for (const std::string& button : alone.buttons) {
            const Outcome tapped = walk.Go(state, {.button = button});
            if (tapped.threw) threw.insert(state);
            expectLike(tapped, {.button = button, .at = FramesOf(kScreenOpen) + 4, .way = &way},
                       "after a tap on " + button);
            // A button that closes its screen, tapped by two fingers in the same frame, closes
            // that screen alone.
            if (wayIndex > 0 || std::ranges::count(Split(tapped.stack, ' '), state) > 0) continue;
            ++doubleTaps;
            expectLike(tapped, {.button = button, .tapsTwice = true}, "two taps on " + button);
        }
    }
    std::cout << Format(
        "Walked {0} states over the map at {1} moments, {2} of them two taps in a frame, the "
        "others interrupted by {3}; {4} ended by themselves; {5} could not be entered here; "
        "stuck: {6}\n",
        states, moments, doubleTaps, way.name, closedThemselves.size(), unentered.size(),
        Join(std::vector<std::string>(stuck.begin(), stuck.end()), " "));
    EXPECT_THAT(closedThemselves, testing::Contains("Trail"));
    // These need what only a launch, a level or a scene gives (an account, a kitchen, a board),
    // and are walked in their place instead, by the tests above. Any other that fails as it
    // enters, or later, is a fault of its own; one that no longer fails leaves its list.
    EXPECT_THAT(unentered, testing::UnorderedElementsAreArray(kEnteredOnlyInTheirPlace));
    EXPECT_THAT(threw, testing::UnorderedElementsAreArray(kFailOutOfTheirPlace));
    test::ExpectCaughtExceptions(CaughtExceptionCount() - caughtBefore);
}

class StatesOverTheMap : public testing::TestWithParam<std::size_t> {};

TEST_P(StatesOverTheMap, EndAsTheyWouldUninterruptedWhateverMomentTheyAreInterruptedAt) {
    // Each way walks every state in the same order: a visit leaves the game what a player's own
    // step there would (the consent answered, a race's round begun, a calendar's day chosen, a
    // level set up), and some states visited later read it, as in the game. Walked in parts by
    // state, each would visit its states without the steps before them: the age gate's
    // confirmation then meets the consent's form, the race's main screen has no round and closes
    // as a cover leaves it, the calendar's notice has no day to play, and the level's goal has no
    // level.
    WalkOverTheMap(GetParam());
}

INSTANTIATE_TEST_SUITE_P(SelfClosingStatesTest, StatesOverTheMap,
                         testing::Range<std::size_t>(0, Interruptions().size()),
                         [](const testing::TestParamInfo<std::size_t>& way) {
                             return NameOfTest(Interruptions()[way.param].name);
                         });

}  // namespace
}  // namespace corvane::flow
