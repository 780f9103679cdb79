/*
 * Turns a link's text into a move in the game. NavigateTo first tries two built-in forms that lead
 * to a restaurant on the map, then looks the path up in the DeepLinks content and raises the event
 * found there. The restaurant forms work in two steps: the map is moved at once, and the event
 * follows after a delay if the player can still play there. Check tests the content's links
 * against the flows.
 */
#include "game/flow/public/DeepLinks.h"

#include "engine/support/Strings.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/flow/public/FlowGraph.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::flow {

REGISTER(DeepLinks);

// Only the part before '?' is compared, so a query never affects the match. The first entry with
// that path wins across all loaded files, and an unknown path gives an empty string.
std::string DeepLinks::EventOf(std::string_view link) {
    const std::string_view path = link.substr(0, link.find('?'));
    for (const auto& file : Resources::LoadAll<DeepLinks>()) {
        for (const DeepLink& known : file->links) {
            if (known.path == path) return known.event;
        }
    }
    return {};
}

void DeepLinks::Check(ContentReport& report) {
    const FlowGraph graph(FlowGraph::ContentFiles());
    for (const DeepLink& link : links) {
        // The lookup spans all files, so this also catches a path that another file maps to a
        // different event; repeats with the same event pass.
        report.Require(EventOf(link.path) == link.event,
                       Format("the link '{0}' leads to more than one event", link.path));
        report.Require(
            graph.HasEvent(link.event),
            Format("the link '{0}' raises '{1}', which no flow knows", link.path, link.event));
    }
}

namespace {

constexpr std::string_view kRestaurantPath = "goto_restaurant";
constexpr std::string_view kRestaurantKey = "restaurant";
constexpr std::string_view kLatestUpgradeMartPath = "latest_upgrade_mart";
constexpr std::string_view kUpgradeMartPath = "upgrade_mart";
const flow::Event kPlayEvent{"OpenPreLevel"};
/// Long enough for the map to bring the restaurant into view.
constexpr float kSecondsToPlay = 1.2f;

/// "goto_restaurant?restaurant=w2r3" as (2, 3); none for a link that does not read so.
std::optional<std::pair<unsigned, unsigned>> RestaurantOf(std::string_view link) {
    std::optional<std::string> value;
    for (const std::string& piece : Split(link, '?')) {
        const auto parts = Split(piece, '=');
        if (parts.size() < 2 || parts[0] != kRestaurantKey) continue;
        if (value) return std::nullopt;  // a key twice
        value = parts[1];
    }
    if (!value) return std::nullopt;
    // For "w2r3", w is at 0 and r at 2, so the world is read from "2" and the restaurant from "3".
    // Zero is refused, as both numbers count from 1.
    const auto w = value->find('w');
    const auto r = value->rfind('r');
    const auto firstR = value->find('r');
    if (w == std::string::npos || r == std::string::npos || r <= w) return std::nullopt;
    const auto world = ParseInt(std::string_view(*value).substr(w + 1, r - w - 1));
    const auto restaurant = ParseInt(std::string_view(*value).substr(firstR + 1));
    if (!world || !restaurant || *world < 1 || *restaurant < 1) return std::nullopt;
    return std::pair{unsigned(*world), unsigned(*restaurant)};
}

/// Brings an open restaurant into view on the map, then raises the event if the player can play
/// there.
bool GoToRestaurant(unsigned world, unsigned restaurant, EventName event = kPlayEvent) {
    using level::LevelProgressManager;
    if (!LevelProgressManager::IsRestuarantUnlocked(world, restaurant)) {
        Log::Warning("DeepLink", Format("W{0}R{1} is not open", world, restaurant));
        return false;
    }
    LevelProgressManager::UpdateRestaurant(world, restaurant, true);
    // The values are captured by copy because the lambda runs after this function has returned.
    CoroutineScheduler::Schedule(
        [world, restaurant, event] {
            // Asked after the delay, since the player may have left the map meanwhile. If a
            // condition fails, nothing is raised, though the caller was already told true.
            const bool canPlay = IsStateActive(WorldMapStateManager::kState) &&
                                 economy::LifeSystem::Me().CanPlay() &&
                                 content::IsDownloaded(content::RestaurantLabel(world, restaurant));
            if (canPlay) Raise(event);
        },
        kSecondsToPlay, true);
    return true;
}

}  // namespace

bool NavigateTo(std::string_view link) {
    Log::Info("DeepLink", "[Deeplink] : " + std::string(link));
    // Matches the whole link, so one with a query falls through to the lookups below.
    if (link == kLatestUpgradeMartPath) {
        using level::LevelProgressManager;
        const unsigned world = LevelProgressManager::GetLastUnlockedWorld();
        const auto mart = EventName::FromContent(DeepLinks::EventOf(kUpgradeMartPath));
        return !mart.empty() &&
               GoToRestaurant(world, LevelProgressManager::GetLastUnlockedRestaurantByWorld(world),
                              mart);
    }
    // Tested before the content lookup, so a link containing this text never reaches it, even when
    // its restaurant cannot be read.
    if (Contains(link, kRestaurantPath)) {
        const auto place = RestaurantOf(link);
        return place && GoToRestaurant(place->first, place->second);
    }
    const std::string event = DeepLinks::EventOf(link);
    if (event.empty()) {
        Log::Warning("DeepLink", Format("No screen for the link '{0}'", std::string(link)));
        return false;
    }
    Raise(EventName::FromContent(event));
    return true;
}

}  // namespace corvane::flow
