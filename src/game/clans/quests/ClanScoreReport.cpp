// Trophies of claimed quests go to the player's clan. A league, when it runs rounds, takes the
// report in its own place.

#include <algorithm>

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/DataPrefetch.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/clans/public/IClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/Core.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "platform/cloud/Cloud.h"

namespace corvane::clans::quests {

namespace {

constexpr char kTag[] = "Quests";
constexpr int kMostTrophiesAtOnce = 1000;

/// The services' function that adds a score to the caller and their clan.
class ClanScoreEvents : public Asset {
    ASSET(ClanScoreEvents, Asset, reportScore)

public:
    Ref<backend::ApiEvent> reportScore;
};
REGISTER(ClanScoreEvents);

/// Trophies counted as accepted and not yet told, as an earlier version of the game kept them:
/// told at the first launch that finds them, and never written again.
const persistence::Record<int> toTell{"TrophiesToTell"};
/// Trophies that their feature told of when it granted them, and that the house has not accepted
/// yet: their acceptance is not told again.
const persistence::Record<int> toldAhead{"TrophiesToldAhead"};

/// Told in the step that counts them, whose journal keeps what it tells until it is on disk.
void TellTrophies(const ClanData& data, int count) {
    Fire(TrophiesCollectedSignal{"trophy_sourced", "clan", count,
                                 data.TotalTrophiesCollectedInCurrentClan,
                                 data.TotalTrophiesCollectedLifetime});
    analytics::ZAVEventsManager::TrackEvent("trophy_sourced", {{"trophy_count", count}});
}

void RefreshClan() {
    if (auto* house = DependencyResolver::Resolve<IClanSystem>()) house->RefreshClan();
}

void TellKeptByAnEarlierVersion() {
    const int count = *toTell;
    auto* clans = DependencyResolver::Resolve<IClanSystem>();
    if (count <= 0 || !clans) return;
    const persistence::Transaction step;
    toTell.Set(0);
    TellTrophies(clans->Data(), count);
    persistence::AfterCommit(&RefreshClan);
}

class ClanScoreReport final : public IClanLeaderboard, public engine::Tracked {
public:
    ClanScoreReport() {
        SignalManager::Subscribe<backend::PrefetchDoneSignal>(this,
                                                              [] { TellKeptByAnEarlierVersion(); });
        SignalManager::Subscribe<TrophiesToldByTheirFeatureSignal>(
            this, [](const TrophiesToldByTheirFeatureSignal& told) {
                if (told.count > 0) toldAhead.Set(*toldAhead + told.count);
            });
    }

private:
    bool IsAcceptingScores() const override {
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        return clans && clans->IsClanUnlocked() && clans->IsInClan();
    }

    int CanSendMaxTrophies() const override { return kMostTrophiesAtOnce; }

    void ReportScore(const Json& payload, const std::string& requestId,
                     Action<ScoreAnswer> done) override {
        const auto events = persistence::DataController<ClanScoreEvents>::Data();
        const auto sent = backend::ApiEventInvoker::Invoke(
            events ? events->reportScore : nullptr,
            [done](bool status, const backend::ApiAnswer& answer) {
                const Json* members = std::get_if<Json>(&answer);
                // A delivered answer that carries an error is a refusal.
                if (status && members && (*members)["error"].IsNull())
                    return done(ScoreAnswer::Accepted);
                const auto* error = std::get_if<platform::CloudError>(&answer);
                done(error ? ScoreAnswerOf(error->Error) : ScoreAnswer::Refused);
            },
            payload, requestId);
        if (!sent.IsOk()) {
            Log::Warning(kTag, "The report did not execute due to Error Code: " + sent.Name());
            ShowErrorPopup(sent);  // a refusal of the services is not told: its trophies wait
            core::CoroutineScheduler::RunInNextFrame([done] { done(ScoreAnswer::Refused); });
        }
    }

    void OnTrophiesAccepted(int count) override {
        auto* clans = DependencyResolver::Resolve<IClanSystem>();
        if (!clans) return;
        ClanData& data = clans->Data();
        data.TotalTrophiesCollectedInCurrentClan += count;
        data.TotalTrophiesCollectedLifetime += count;
        clans->SaveData();
        const int told = std::min(count, *toldAhead);
        if (told > 0) toldAhead.Set(*toldAhead - told);
        if (count > told) TellTrophies(data, count - told);
        persistence::AfterCommit(&RefreshClan);
    }
};

const persistence::GameModule module({.name = "ClanScoreReport", .registerServices = [] {
                                          if (DependencyResolver::Resolve<IClanLeaderboard>())
                                              return;
                                          DependencyResolver::Register<IClanLeaderboard>(
                                              std::make_shared<ClanScoreReport>());
                                      }});

}  // namespace

}  // namespace corvane::clans::quests
