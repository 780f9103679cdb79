// What the features teach the driver from their own drive/ folders.

#include <algorithm>
#include <source_location>
#include <string>
#include <vector>

#include "game/core/drive/CampaignBreak.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/LevelAutoplayer.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/drive/WayToMap.h"

namespace corvane::drive {

namespace {

// One way towards the map: the step to try, and as its name the place in the sources that
// registered it.
struct Way {
    bool (*tryStep)(Driver&);
    std::string name;
};

std::vector<Way>& WaysToMap() {
    // Built on first use, because statics of other files register here before main in an order the
    // language leaves open. The other lists below rely on the same.
    static std::vector<Way> ways;
    return ways;
}

/// Where a static is declared, from the project's folder on: "src/game/…/File.cpp:12".
std::string PlaceOf(const std::source_location& where) {
    std::string_view file = where.file_name();
    if (file.starts_with("./")) file.remove_prefix(2);
    return Format("{0}:{1}", file, where.line());
}

std::vector<void (*)(Driver&)>& CampaignTurns() {
    static std::vector<void (*)(Driver&)> turns;
    return turns;
}

std::vector<bool (*)(Driver&)>& Breaks() {
    static std::vector<bool (*)(Driver&)> breaks;
    return breaks;
}

struct Autoplayer {
    bool (*isShowing)();
    bool (*play)(Driver&, double);
};

std::vector<Autoplayer>& Autoplayers() {
    static std::vector<Autoplayer> players;
    return players;
}

// A reference to the one slot, so that registering assigns through it. A later guide replaces an
// earlier one, and the slot is null until there is one.
bool (*&Guide())(Driver&) {
    static bool (*follow)(Driver&) = nullptr;
    return follow;
}

bool (*&LoadingCheck())() {
    static bool (*isLoading)() = nullptr;
    return isLoading;
}

}  // namespace

WayToMap::WayToMap(bool (*tryStep)(Driver&), std::source_location where) {
    WaysToMap().push_back({tryStep, PlaceOf(where)});
}

CampaignTurn::CampaignTurn(void (*take)(Driver&)) { CampaignTurns().push_back(take); }

void CampaignTurn::TakeAll(Driver& driver) {
    for (const auto take : CampaignTurns()) take(driver);
}

// Stops at the first way that takes a step and returns its place; the ways after it are not tried
// in this call. Empty means that none could.
std::string WayToMap::TryAny(Driver& driver) {
    const auto taken =
        std::ranges::find_if(WaysToMap(), [&](const Way& way) { return way.tryStep(driver); });
    return taken == WaysToMap().end() ? std::string() : taken->name;
}

CampaignBreak::CampaignBreak(bool (*play)(Driver&)) { Breaks().push_back(play); }

bool CampaignBreak::PlayAny(Driver& driver) {
    bool hasPlayed = false;
    // `|=` does not short-circuit, so each break gets its turn even after one has played; `||`
    // would skip the rest.
    for (const auto play : Breaks()) hasPlayed |= play(driver);
    return hasPlayed;
}

LevelAutoplayer::LevelAutoplayer(bool (*isShowing)(), bool (*play)(Driver&, double)) {
    Autoplayers().push_back({isShowing, play});
}

// The result says whether a player was showing, not whether the level ended. `isOver` is written
// only when it is true, so a caller must not read it after false.
bool LevelAutoplayer::PlayShowing(Driver& driver, double seconds, bool& isOver) {
    for (const Autoplayer& player : Autoplayers()) {
        if (!player.isShowing()) continue;
        isOver = player.play(driver, seconds);
        return true;
    }
    return false;
}

TutorialGuide::TutorialGuide(bool (*follow)(Driver&)) { Guide() = follow; }

bool FollowTutorial(Driver& driver) { return Guide() && Guide()(driver); }

namespace {
std::vector<void (*)()>& SeenMarkers() {
    static std::vector<void (*)()> markers;
    return markers;
}
}  // namespace

TutorialsSeen::TutorialsSeen(void (*mark)()) { SeenMarkers().push_back(mark); }

void TutorialsSeen::MarkAll() {
    for (auto* mark : SeenMarkers()) mark();
}

namespace {
std::vector<const ChainClaim*>& ChainClaims() {
    static std::vector<const ChainClaim*> claims;
    return claims;
}
}  // namespace

// The list keeps this object's own address and nothing takes it out again, so a claim has to stay
// where it was constructed for as long as claims are looked up, as a static does.
ChainClaim::ChainClaim(const char* place, std::initializer_list<const char*> due, const char* take,
                       const char* paidAhead, const char* close)
    : place(place), due(due.begin(), due.end()), take(take), paidAhead(paidAhead), close(close) {
    ChainClaims().push_back(this);
}

// Null when no claim has that place; of several with the same place, the first registered is
// found.
const ChainClaim* ChainClaim::Of(std::string_view place) {
    const auto found = std::ranges::find_if(
        ChainClaims(), [place](const ChainClaim* claim) { return claim->place == place; });
    return found == ChainClaims().end() ? nullptr : *found;
}

std::vector<std::string> ChainClaim::Places() {
    std::vector<std::string> places;
    for (const ChainClaim* claim : ChainClaims()) places.emplace_back(claim->place);
    return places;
}

Driver::LoadingProbe::LoadingProbe(bool (*isLoading)()) { LoadingCheck() = isLoading; }

// Without a probe, nothing counts as loading.
bool Driver::IsLoading() { return LoadingCheck() && LoadingCheck()(); }

}  // namespace corvane::drive
