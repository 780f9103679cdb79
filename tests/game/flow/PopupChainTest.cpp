#include <sys/resource.h>

#include <array>
#include <csignal>
#include <deque>
#include <optional>
#include <utility>

#include "game/core/Core.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StepPlaces.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/economy/public/Grant.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/store/KeyFiles.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

const Event kPopup{"popup"};
const Event kNowhere{"nowhere"};

std::vector<std::string> shown;

/// A step that opens a popup once, noting its place.
template <const char* Place>
AutoPopupResult ShowOnce(WorldMapStateManager&) {
    const std::string name = Place;
    if (std::ranges::count(shown, name) > 0) return AutoPopupResult::Pass;
    shown.push_back(name);
    Raise(kPopup);
    return AutoPopupResult::Shown;
}

constexpr char Deal[] = "Deal";
constexpr char DailyRewards[] = "DailyRewards";
constexpr char FinalWord[] = "FinalWord";
constexpr char Unplaced[] = "Unplaced";

/// The map as the root state, a popup that steps open over it with "popup", and what else `more`
/// declares.
Ref<GlobalStateMachineStateManager> StartTheFlow(std::string_view more = "") {
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(std::string(R"(<Flow>
        <Machine name="Root" start="WorldMap"/>
        <State name="WorldMap" with="WorldMapStateManager" keep="true"/>
        <State name="Popup"/>
        <On event="popup" from="WorldMap" push="Popup"/>)") +
                                                     std::string(more) + "</Flow>")}});
    return machine;
}

Ref<WorldMapStateManager> StartOnTheMap() {
    StartTheFlow();
    return WorldMapStateManager::Instance();
}

TEST(PopupChainTest, OpensOnePopupPerPassInOrderAndEndsWithTheFinalAction) {
    // Two features place their steps, each in its own file; the chain is both, by order.
    test::UseContent({{"deals/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70},
                   {"name": "FinalWord", "phase": "final", "order": 370}]})"},
                      {"rewards/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "DailyRewards", "phase": "selection", "order": 150}]})"}});
    const AutoPopupStep last(FinalWord, ShowOnce<FinalWord>);
    const AutoPopupStep second(DailyRewards, ShowOnce<DailyRewards>);
    const AutoPopupStep first(Deal, ShowOnce<Deal>);
    const AutoPopupStep never(Unplaced, ShowOnce<Unplaced>);
    const auto map = StartOnTheMap();
    bool isBusy = true;
    map->HoldFinalAction([&] { return isBusy; });

    Fire<ContinueWithAutopopup>();
    test::Step(5);
    EXPECT_THAT(shown, testing::ElementsAre(Deal));
    Pop();
    EXPECT_FALSE(map->AutoPopupCheckFinished);
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->AutoPopupCheckFinished);
    EXPECT_THAT(shown, testing::ElementsAre(Deal, DailyRewards));

    isBusy = false;
    test::Step(5);
    EXPECT_EQ(shown.back(), FinalWord);
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->IsIdle());
    EXPECT_EQ(std::ranges::count(shown, std::string(Unplaced)), 0);
}

int timesDealAsked = 0;
const Event kSlowPopup{"slowPopup"};

TEST(PopupChainTest, AStepIsAskedAgainOnlyOnceTheScreenOfItsClosedStateHasGone) {
    // Its screen takes half a second to go, as one with an exit clip does, and what the step
    // offers stays due all along.
    test::UseContent(
        {{"deals/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70}]})"},
         {"deals/SlowPopup.xml", R"(<Object with="ScreenUIController" closeDelay="0.5"/>)"}});
    const AutoPopupStep deal(Deal, [](WorldMapStateManager&) {
        ++timesDealAsked;
        Raise(kSlowPopup);
        return AutoPopupResult::Shown;
    });
    const auto machine = StartTheFlow(R"(
        <State name="Slow" screen="SlowPopup"/>
        <On event="slowPopup" from="WorldMap" push="Slow"/>)");
    const auto map = WorldMapStateManager::Instance();
    Fire<ContinueWithAutopopup>();
    test::Step(5);
    ASSERT_EQ(timesDealAsked, 1);

    Pop();
    test::Step(5);
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap") << "the map is back at once";
    EXPECT_EQ(timesDealAsked, 1);
    EXPECT_FALSE(map->IsIdle());
    test::RunFor(1);
    EXPECT_EQ(timesDealAsked, 2);
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Slow");
}

std::optional<LaterShow> loginPopup;

/// The chain of a login reward and the daily gift after it.
void PlaceTheLoginRewardBeforeTheDailyGift() {
    test::UseContent({{"rewards/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "LoginReward", "phase": "selection", "order": 140},
                   {"name": "DailyRewards", "phase": "selection", "order": 150}]})"}});
}

/// The first turn of the login reward's step, which gives it; the next ones pass.
bool IsLoginRewardGiven() {
    if (std::ranges::count(shown, "LoginReward") > 0) return false;
    shown.emplace_back("LoginReward");
    return true;
}

/// The login reward's popup waits for its gems to be on the disk, and the daily gift is due too:
/// the gift comes only once the reward's popup has closed, or once the step has let go of its
/// promise with nothing shown.
void PlayALoginRewardWhosePopupComesLater(bool isShown) {
    {
        PlaceTheLoginRewardBeforeTheDailyGift();
        const AutoPopupStep login("LoginReward", [](WorldMapStateManager& map) {
            if (!IsLoginRewardGiven()) return AutoPopupResult::Pass;
            loginPopup = map.ShowLater();
            return AutoPopupResult::Shown;
        });
        const AutoPopupStep daily(DailyRewards, ShowOnce<DailyRewards>);
        const auto machine = StartTheFlow();
        const auto map = WorldMapStateManager::Instance();

        Fire<ContinueWithAutopopup>();
        test::Step(5);
        ASSERT_TRUE(loginPopup);
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap") << "nothing shows before it";
        EXPECT_THAT(shown, testing::ElementsAre("LoginReward"));
        EXPECT_FALSE(map->IsIdle());

        if (isShown) {
            loginPopup->Show([] { Raise(kPopup); });
            loginPopup.reset();
            test::Step(5);
            EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
            EXPECT_THAT(shown, testing::ElementsAre("LoginReward"));
            Pop();
        } else {
            loginPopup.reset();
        }
        test::Step(5);
        EXPECT_THAT(shown, testing::ElementsAre("LoginReward", DailyRewards));
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
        Pop();
        test::Step(5);
        EXPECT_TRUE(map->IsIdle());
    }
}

TEST(PopupChainTest, AStepWhosePopupComesFramesLaterHoldsTheChainUntilThatPopupHasClosed) {
    PlayALoginRewardWhosePopupComesLater(true);
}

TEST(PopupChainTest, AStepThatLetsGoOfAPopupItPromisedLetsTheChainGoOn) {
    PlayALoginRewardWhosePopupComesLater(false);
}

void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// A login reward given on the map, as the game gives it: its popup waits for the grant to be on
/// the disk, which its own thread writes frames later, or which a full disk refuses. The daily
/// gift is due too.
void PlayALoginRewardGrantedOnTheMap(bool isDiskFull) {
    PlaceTheLoginRewardBeforeTheDailyGift();
    const AutoPopupStep login("LoginReward", [](WorldMapStateManager& map) {
        if (!IsLoginRewardGiven()) return AutoPopupResult::Pass;
        const LaterShow later = map.ShowLater();
        economy::Run(
            {.name = "login_reward",
             .Execute =
                 [] { persistence::LocalDataStore::Main().SetKey("Gems", std::string(5000, 'g')); },
             .Report = [later] { later.Show([] { Raise(kPopup); }); },
             .Refused = [later] { later.LetGo(); }});
        return AutoPopupResult::Shown;
    });
    const AutoPopupStep daily(DailyRewards, ShowOnce<DailyRewards>);
    Log::SetLevel(Log::Level::None);
    persistence::KeyFiles::WriteInBackground(true);
    persistence::LocalDataStore::CloseMain();
    if (isDiskFull) LimitFileSize(1000);
    const auto machine = StartTheFlow();
    Fire<ContinueWithAutopopup>();
    test::Step();
    EXPECT_THAT(shown, testing::ElementsAre("LoginReward")) << "nothing comes before its popup";
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap");
    persistence::LocalDataStore::Main().WaitForDisk();
    test::Step(5);
    if (isDiskFull) {
        // Its popup waits for a retry, and the chain does not.
        EXPECT_THAT(shown, testing::ElementsAre("LoginReward", DailyRewards));
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
        Pop();
        LimitFileSize(RLIM_INFINITY);
        // As the store's next retry does, once the disk's thread has nothing else on its way.
        persistence::LocalDataStore::Main().WaitForDisk();
        ASSERT_TRUE(persistence::LocalDataStore::Main().Flush());
        test::Step(5);
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup") << "once it is written";
    } else {
        EXPECT_THAT(shown, testing::ElementsAre("LoginReward"));
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
        Pop();
        test::Step(5);
        EXPECT_THAT(shown, testing::ElementsAre("LoginReward", DailyRewards));
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
    }
    Pop();
    test::Step(5);
    EXPECT_TRUE(WorldMapStateManager::Instance()->IsIdle());
    persistence::LocalDataStore::Main().WaitForDisk();
    persistence::LocalDataStore::CloseMain();
    persistence::KeyFiles::WriteInBackground(false);
}

TEST(PopupChainTest, AGrantsPopupThatWaitsForTheDiskHoldsTheChainUntilItHasClosed) {
    PlayALoginRewardGrantedOnTheMap(false);
}

TEST(PopupChainTest, AGrantThatTheDiskRefusesLetsTheChainGoOnAndShowsOnceARetryWritesIt) {
    PlayALoginRewardGrantedOnTheMap(true);
}

TEST(PopupChainTest, APopupPromisedAsAStepsScreenClosesHoldsTheChainTooUntilItHasComeAndGone) {
    // A story's scene closes, and its reward's popup follows once the reward is on the disk.
    test::UseContent({{"rewards/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70},
                   {"name": "DailyRewards", "phase": "selection", "order": 150}]})"}});
    const AutoPopupStep scene(Deal, ShowOnce<Deal>);
    const AutoPopupStep daily(DailyRewards, ShowOnce<DailyRewards>);
    const auto machine = StartTheFlow();
    const auto map = WorldMapStateManager::Instance();
    Fire<ContinueWithAutopopup>();
    test::Step(5);
    ASSERT_THAT(shown, testing::ElementsAre(Deal));

    loginPopup = map->ShowLater();
    Pop();
    test::Step(5);
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap");
    EXPECT_THAT(shown, testing::ElementsAre(Deal)) << "the gift waits for the reward's popup";
    loginPopup->Show([] { Raise(kPopup); });
    loginPopup.reset();
    test::Step(5);
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap Popup");
    EXPECT_THAT(shown, testing::ElementsAre(Deal));
    Pop();
    test::Step(5);
    EXPECT_THAT(shown, testing::ElementsAre(Deal, DailyRewards));
}

// The map's fixed sequence, as the game's content places it: what comes first when all are due.
constexpr std::array kSequence{"CommunityReward",
                               "Announcement",
                               "PlayerName",
                               "CalendarWaveComplete",
                               "Cookathon",
                               "Deals",
                               "SubscriberMilestone",
                               "UpgradeMart",
                               "Delivery",
                               "AchievementToast",
                               "PiggyBankUnlock",
                               "PiggyBank",
                               "LoginReward",
                               "DailyRewards",
                               "PlayerRoomUnlock",
                               "PlayerRoomTutorial",
                               "Calendar",
                               "BattlePassRewards",
                               "BattlePassIntro",
                               "BattlePassTutorial",
                               "BattlePassMainScreen",
                               "ClanUnlock",
                               "RaceUnlock",
                               "RaceEnd",
                               "RaceIntro",
                               "RaceRoundLost",
                               "RaceRoundWon",
                               "RaceNextRound",
                               "MergeUnlock",
                               "MergePopup",
                               "CommunityPopup",
                               "Narrative",
                               "BattlePassTrail",
                               "NextLevel"};

template <std::size_t I>
AutoPopupResult DueOnce(WorldMapStateManager&) {
    if (std::ranges::count(shown, kSequence[I]) > 0) return AutoPopupResult::Pass;
    shown.emplace_back(kSequence[I]);
    Raise(kPopup);
    return AutoPopupResult::Shown;
}

template <std::size_t... I>
auto EveryStepDue(std::index_sequence<I...>) {
    return std::array<AutoPopupStep, sizeof...(I)>{AutoPopupStep(kSequence[I], DueOnce<I>)...};
}

TEST(PopupChainTest, WithEveryStepDueEachPassOpensTheFirstAndNothingLeadsNowhere) {
    // Two steps claim to show something and open nothing: one at once, one once the panels
    // clear. Neither may hold the chain.
    const AutoPopupStep lost("RaceMainScreen", [](WorldMapStateManager&) {
        Raise(kNowhere);
        return AutoPopupResult::Shown;
    });
    const AutoPopupStep late("Trail", [](WorldMapStateManager& map) {
        map.WhenPanelsClear([] {});
        return AutoPopupResult::Shown;
    });
    const auto steps = EveryStepDue(std::make_index_sequence<kSequence.size()>());
    const auto map = StartOnTheMap();

    Fire<ContinueWithAutopopup>();
    for (std::size_t pass = 0; pass <= kSequence.size() && !map->IsIdle(); ++pass) {
        test::Step(5);
        // One pass, one popup: the chain waits beneath it.
        const std::size_t opened = shown.size();
        test::Step(5);
        EXPECT_EQ(shown.size(), opened);
        if (IsStateActive(std::string_view("Popup"))) Pop();
    }
    test::Step(5);
    EXPECT_TRUE(map->IsIdle());
    EXPECT_THAT(shown, testing::ElementsAreArray(kSequence));
}

// Each place of the game's chain gets a step whose state closes itself as it enters, the way a
// state does that finds it cannot go on. Half of them open it at once, half once the panels clear.
constexpr std::size_t kMostPlaces = 96;
std::vector<std::string> closingPlaces;
std::vector<int> timesAsked;
const Event kClosesAtOnce{"closesAtOnce"};

template <std::size_t I>
AutoPopupResult OpensAStateThatClosesAtOnce(WorldMapStateManager& map) {
    ++timesAsked[I];
    if (I % 2 == 0) {
        Raise(kClosesAtOnce);
    } else {
        map.WhenPanelsClear([] { Raise(kClosesAtOnce); });
    }
    return AutoPopupResult::Shown;
}

template <std::size_t... I>
std::deque<AutoPopupStep> StepsThatCloseAtOnce(std::index_sequence<I...>) {
    std::deque<AutoPopupStep> steps;
    ((I < closingPlaces.size()
          ? (void)steps.emplace_back(closingPlaces[I].c_str(), OpensAStateThatClosesAtOnce<I>)
          : void()),
     ...);
    return steps;
}

TEST(PopupChainTest, AStateThatClosesAsItEntersEndsItsStepOnceAndForTheLaunch) {
    for (const StepPlace& place : StepPlaces::Of(AutoPopupStep::kChain)) {
        closingPlaces.push_back(place.name);
    }
    ASSERT_LE(closingPlaces.size(), kMostPlaces);
    ASSERT_FALSE(closingPlaces.empty());
    timesAsked.assign(closingPlaces.size(), 0);
    const auto steps = StepsThatCloseAtOnce(std::make_index_sequence<kMostPlaces>());
    const auto machine = StartTheFlow(R"(
        <State name="ClosesAtOnce" with="ClosesAtOnce"/>
        <On event="closesAtOnce" from="WorldMap" push="ClosesAtOnce"/>)");
    const auto map = WorldMapStateManager::Instance();

    Fire<ContinueWithAutopopup>();
    test::Step(10 * static_cast<int>(closingPlaces.size()));
    EXPECT_TRUE(map->IsIdle());
    // The map covered and uncovered by a popup the player closes: no step has its turn again.
    Raise(kPopup);
    Pop();
    test::Step(10);
    EXPECT_TRUE(map->IsIdle());
    for (std::size_t i = 0; i < closingPlaces.size(); ++i) {
        EXPECT_EQ(timesAsked[i], 1) << closingPlaces[i];
    }
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap");
}

TEST(PopupChainTest, TheContentCheckFindsPlacesThatClashAndStepsWithoutAPlace) {
    test::UseContent({{"a/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70}]})"},
                      {"b/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 80},
                   {"name": "Race", "phase": "selection", "order": 70}]})"}});
    const AutoPopupStep placed(Deal, ShowOnce<Deal>);
    const AutoPopupStep unplaced(Unplaced, ShowOnce<Unplaced>);
    const std::string problems = Join(ContentReport::CheckEverything().Problems(), "\n");
    EXPECT_THAT(problems, testing::HasSubstr("b/Popups.json:"));
    EXPECT_THAT(problems, testing::HasSubstr("'Deal' has more than one place in 'PopupChain'"));
    EXPECT_THAT(problems, testing::HasSubstr("'Race' shares the order 70"));
    EXPECT_THAT(problems,
                testing::HasSubstr("the step 'Unplaced' has no place in the chain 'PopupChain'"));
}

}  // namespace
}  // namespace corvane::flow
