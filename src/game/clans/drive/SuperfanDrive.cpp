// In `campaign` the player asks the clan for superfans on the board, sends them to mates who ask,
// and takes one into a level now and then; `stats` counts all three and what arrived.

#include "engine/input/Input.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Sight.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/level/LevelMode.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::drive {

namespace {

constexpr int kLevelsBetweenBoardVisits = 3;
constexpr int kLevelsBetweenSuperfanLevels = 4;

int lastBoardVisitAt = -kLevelsBetweenBoardVisits;
int lastSuperfanLevelAt = 0;

clans::SuperfanSystem& Superfans() { return clans::SuperfanSystem::Me(); }

/// Taps it once it can be seen and reached, within a few seconds.
bool TapWhenThere(Driver& driver, std::string_view name, double seconds = 4) {
    const bool isThere =
        driver.WaitUntil([name] { return Sight::TapPoint(name).has_value(); }, seconds);
    return isThere && driver.TryTap(name);
}

/// Sends one superfan to each mate's request that the player may help.
void HelpMates(Driver& driver) {
    const auto* board = clans::board::Board();
    if (!board) return;
    std::vector<std::string> open;
    for (const auto& item : board->Data()) {
        const auto* request = std::get_if<clans::board::BoardRequest>(&item);
        if (!request || request->RequestType != clans::board::RequestTypes::Assistant) continue;
        const auto state = Superfans().CheckForSendHelp(request->PlayerId, request->HelpingHands,
                                                        request->MaxHelp);
        const bool isPaid = std::ranges::count(Superfans().Data().paidHelpIds, request->Id) > 0;
        if (state == clans::SuperfanSystem::HelpState::Open && !isPaid) open.push_back(request->Id);
    }
    for (const std::string& id : open) {
        const auto before = Superfans().Data().helpSentInDay;
        if (!TapWhenThere(driver, id + "/btnSuperfanHelp", 2)) continue;
        if (driver.WaitUntil([&] { return Superfans().Data().helpSentInDay != before; }, 5))
            ++driver.progress.Count("superfan_helps");
    }
}

bool VisitBoard(Driver& driver) {
    if (!flow::IsStateActive(flow::WorldMapStateManager::kState) ||
        !TapWhenThere(driver, "btnClans"))
        return false;
    if (!driver.WaitUntil([] { return flow::IsStateActive(clans::kClansState); })) return false;
    driver.WaitUntil([] { return clans::ClanSystem::Me().CurrentClan() != nullptr; });
    driver.Wait(1);
    // The tab opens once the screen has settled; a tap too early is tried again.
    const auto isBoardShown = [] { return Sight::TapPoint("btnRequestSuperfans").has_value(); };
    for (int tries = 0; tries < 3 && !isBoardShown(); ++tries) {
        TapWhenThere(driver, "tabBoard");
        driver.WaitUntil(isBoardShown, 2);
    }
    if (!isBoardShown()) return Command::Run(driver, "map"), false;
    driver.Wait(2);
    if (Superfans().CanRequest() && TapWhenThere(driver, "btnRequestSuperfans")) {
        if (driver.WaitUntil([] { return !Superfans().CanRequest(); }, 5))
            ++driver.progress.Count("superfan_requests");
    }
    HelpMates(driver);
    Command::Run(driver, "map");
    return true;
}

/// Plays the next level with a superfan along, when one is in hand.
void PlayWithSuperfan(Driver& driver) {
    if (!flow::IsStateActive(flow::WorldMapStateManager::kState) ||
        !TapWhenThere(driver, "btnPlay"))
        return;
    const bool isTaken = TapWhenThere(driver, "tglSuperFan");
    for (int tries = 0; tries < 20 && !flow::IsStateActive(level::kGameplayState); ++tries) {
        if (!FollowTutorial(driver)) driver.TryTap("btnStart");
        driver.Wait(0.5);
    }
    if (!flow::IsStateActive(level::kGameplayState)) return Command::Run(driver, "map");
    if (isTaken) ++driver.progress.Count("superfans_taken");
    Command::Run(driver, "autoplay");
    Command::Run(driver, "map");
}

const CampaignTurn superfanTurn([](Driver& driver) {
    auto& clan = clans::ClanSystem::Me();
    if (!clan.IsClanUnlocked() || !clan.IsInClan()) return;
    const int won = driver.progress.levelsWon;
    if (won - lastBoardVisitAt >= kLevelsBetweenBoardVisits && VisitBoard(driver))
        lastBoardVisitAt = won;
    const bool hasOne = Superfans().GetSuperfanWalletCount(level::SuperfanType::Beatboxer) +
                            Superfans().GetSuperfanWalletCount(level::SuperfanType::Mimer) >
                        0;
    if (hasOne && won - lastSuperfanLevelAt >= kLevelsBetweenSuperfanLevels) {
        lastSuperfanLevelAt = won;
        PlayWithSuperfan(driver);
    }
    driver.progress.Count("superfans_received") =
        static_cast<int>(Superfans().Data().totalReceived);
});

const clans::board::BoardRequest* OpenMateRequest() {
    const auto* board = clans::board::Board();
    if (!board) return nullptr;
    const std::string me = clans::ClanSystem::Me().PlayerId();
    for (const auto& item : board->Data()) {
        const auto* request = std::get_if<clans::board::BoardRequest>(&item);
        if (!request || request->RequestType != clans::board::RequestTypes::Assistant ||
            request->PlayerId == me || request->HelpingHands.size() >= request->MaxHelp ||
            std::ranges::count(request->HelpingHands, me) > 0 ||
            std::ranges::count(Superfans().Data().paidHelpIds, request->Id) > 0)
            continue;
        return request;
    }
    return nullptr;
}

/// A mate's request on the board that has all the superfans it asked for.
const clans::board::BoardRequest* FullMateRequest() {
    const auto* board = clans::board::Board();
    if (!board) return nullptr;
    const std::string me = clans::ClanSystem::Me().PlayerId();
    const clans::board::BoardRequest* found = nullptr;
    // The board shows only a mate's latest request.
    for (const auto& item : board->Data()) {
        const auto* request = std::get_if<clans::board::BoardRequest>(&item);
        if (!request || request->RequestType != clans::board::RequestTypes::Assistant) continue;
        if (found && found->PlayerId == request->PlayerId) found = nullptr;
        if (request->PlayerId != me && request->MaxHelp > 0 &&
            request->HelpingHands.size() >= request->MaxHelp &&
            std::ranges::count(request->HelpingHands, me) == 0)
            found = request;
    }
    return found;
}

/// "help a full request": with the board showing, lets the hours pass until a mate's request
/// has all its superfans, a day at most, and taps its button.
void HelpAFullRequest(Driver& driver, const Arguments&) {
    for (int hour = 0; hour < 48 && !FullMateRequest(); ++hour) {
        driver.Suspend(1800);
        driver.Tap("btnRefreshBoard");
        driver.Wait(2);
    }
    const auto* request = FullMateRequest();
    if (!request) throw Failure("no mate's request filled up in a day");
    const std::string button = request->Id + "/btnSuperfanHelp";
    // Older news may stand above it: the board scrolls down to it.
    for (int turn = 0; turn < 20 && !Sight::TapPoint(button); ++turn) {
        Input::InjectPointerMove({960, 700});
        Input::InjectWheel({0, -3});
        driver.Wait(0.2);
    }
    driver.Tap(button);
}

/// "until a mate asks": with the board showing, lets the hours pass until a mate's request for
/// superfans is open, a day at most.
void UntilAMateAsks(Driver& driver, const Arguments&) {
    for (int hour = 0; hour < 24 && !OpenMateRequest(); ++hour) {
        driver.Suspend(1800);
        driver.Tap("btnRefreshBoard");
        driver.Wait(2);
    }
    if (!OpenMateRequest()) throw Failure("no mate asked for superfans in a day");
}

/// "help a mate": taps the button of the first mate's request that the player may help.
void HelpAMate(Driver& driver, const Arguments&) {
    const auto* request = OpenMateRequest();
    if (!request) throw Failure("no mate's request is open");
    driver.Tap(request->Id + "/btnSuperfanHelp");
}

/// "superfans helped 20": the player has sent so many superfans today.
void SetHelpedToday(Driver&, const Arguments& arguments) {
    auto& system = Superfans();
    system.CheckAndResetHelpCount();
    system.Data().helpSentInDay = static_cast<std::uint32_t>(arguments.Number(0));
    system.SaveData();
    system.CheckAndInformQuotaIsOver();
}

const Command commands[] = {{"superfans helped", SetHelpedToday},
                            {"help a mate", HelpAMate},
                            {"help a full request", HelpAFullRequest},
                            {"until a mate asks", UntilAMateAsks}};

}  // namespace

}  // namespace corvane::drive
