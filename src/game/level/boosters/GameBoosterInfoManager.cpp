/*
 * Reads and changes the player's saved stock of boosters. Asking for a count can itself grant the
 * starting stock: the entry is marked, a CollectBoosterSignal is fired, and OnCollectBooster adds
 * the amount to the record. That handler and OnActivatedBooster, which takes one away, both end in
 * SaveAndAnnounce. The grant therefore needs an enabled GameBoosterInfoManager to receive it.
 */
#include "game/level/boosters/GameBoosterInfoManager.h"

#include <algorithm>
#include <utility>

#include "game/level/public/GameBoosterUnlockData.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

using persistence::BoosterData;
using persistence::gameDataRecord;

REGISTER(GameBoosterInfoManager);

namespace {

BoosterData* Held(BoosterTypes type) { return gameDataRecord->boosters.TryGetBoosterData(type); }

void SaveAndAnnounce(const BoosterData* changed) {
    // Null stands for no changed entry: nothing is saved and nobody is told.
    if (!changed) return;
    const BoosterTypes type = changed->type;
    gameDataRecord.Save();
    Fire(UpdateBoosterSignal{{type}});
}

/// It is due once; and once more in each run while the booster's tutorial would have none to show.
bool IsStartingStockDue(BoosterTypes type) {
    const auto unlocks = GameBoosterUnlockData::Get();
    if (unlocks->IsFTUEComplete(type)) return false;
    const BoosterData* held = Held(type);
    if (held && !held->isFtueShown) return true;
    // At the unlock level a missing entry is due, and so is a marked one with count 0 until
    // SetCollected has run. A marked entry with count 2 is not.
    return unlocks->IsThisBoosterUnlockLevel(type) &&
           (!held || (held->count == 0 && !unlocks->EntryOf(type).IsCollected));
}

}  // namespace

int BoosterStock::GetBoosterCount(BoosterTypes type) {
    if (IsStartingStockDue(type)) {
        // Marked first: the mark is saved with the grant, and whoever hears of it counts again.
        if (BoosterData* held = gameDataRecord->boosters.TryAddBooster({type, 0})) {
            held->isFtueShown = true;
        }
        GameBoosterUnlockData::Get()->SetCollected(type);
        SetDefaultBoosterCountToWallet(type);
    }
    // Looked up afresh, since the grant above reaches the record through a signal and may have
    // created or changed the entry.
    const BoosterData* held = Held(type);
    return held ? held->count : 0;
}

int BoosterStock::GetBoosterDefaultCount(BoosterTypes type) {
    return static_cast<int>(GameBoosterUnlockData::Get()->EntryOf(type).defaultCount);
}

bool BoosterStock::IsBoosterUnlocked(BoosterTypes type) {
    return GameBoosterUnlockData::Get()->IsBoosterUnlocked(type);
}

bool BoosterStock::IsFTUECompletedForBooster(BoosterTypes type) {
    return GameBoosterUnlockData::Get()->IsFTUEComplete(type);
}

std::string BoosterStock::GetFTUEPlayerPref(BoosterTypes type) {
    return GameBoosterUnlockData::Get()->EntryOf(type).ftuePlayerPref;
}

void BoosterStock::SetDefaultBoosterCountToWallet(BoosterTypes type) {
    Fire(CollectBoosterSignal{{type, GetBoosterDefaultCount(type)}});
}

void BoosterStock::ReplaceBoosterData(const BoosterData& booster) {
    SaveAndAnnounce(gameDataRecord->boosters.TryReplaceBoosterData(booster));
}

namespace {

/// No level runs at a launch: a booster lent for one that a kill took is not the player's.
void TakeBackLent() {
    bool changed = false;
    for (auto* list : {&gameDataRecord->boosters.inGame, &gameDataRecord->boosters.preGame,
                       &gameDataRecord->boosters.postGame, &gameDataRecord->boosters.postGameAd}) {
        for (BoosterData& booster : *list) {
            if (booster.lent <= 0) continue;
            // Part of the loan may be spent already, hence the floor: count 5 with 2 lent leaves
            // 3, count 1 with 2 lent leaves 0. Clearing lent keeps the next launch from taking it
            // again.
            booster.count = std::max(booster.count - booster.lent, 0);
            booster.lent = 0;
            changed = true;
        }
    }
    if (changed) gameDataRecord.Save();
}

}  // namespace

void GameBoosterInfoManager::OnEnable() {
    static bool isLaunched = false;
    // The flag is shared by all instances and outlives them, so a later OnEnable in the same
    // process skips this step. Otherwise it could take back a booster lent for a level in
    // progress.
    if (!std::exchange(isLaunched, true)) TakeBackLent();
    Subscribe(&GameBoosterInfoManager::OnActivatedBooster);
    Subscribe(&GameBoosterInfoManager::OnCollectBooster);
}

void GameBoosterInfoManager::OnActivatedBooster(const ActivatedBoosterSignal& signal) {
    if (signal.isFree) return;
    SaveAndAnnounce(gameDataRecord->boosters.TryDeductBooster(signal.BoosterType));
}

void GameBoosterInfoManager::OnCollectBooster(const CollectBoosterSignal& signal) {
    SaveAndAnnounce(gameDataRecord->boosters.TryAddBooster(signal.BoosterData));
}

}  // namespace corvane::level
