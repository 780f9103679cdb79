/*
 * Decides which deals the player is offered, keeps the state of each and grants what is bought.
 * Coming from a launch or a level gives a placement; the map step then has the queue filled with
 * new deals that fit the placement, the player's progress and the pictures on the device, and the
 * screen takes them out one by one. Showing a deal makes it active in dealsRecord. A limited-time
 * deal expires there, and once its cooldown is over its entry is dropped, which makes it new
 * again. Purchases arrive by product id and need no open screen.
 */
#include "game/deals/Deals.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Sprite.h"
#include "engine/support/Files.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/content/public/PictureDownload.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/level/public/LevelStatus.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/entry/GameEntryPoint.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::deals {

REGISTER(DealLiveOps);

namespace {

using Progress = level::LevelProgressManager;

/// Level texts that mean any level.
constexpr std::string_view kIgnoreLevels[] = {"0", "-1", "-2"};

std::int64_t NowSeconds() { return core::ServerTime::OptionBasedTime().UnixSeconds(); }

/// The restaurant's place within its world of the furthest restaurant that is open.
unsigned FurthestRestaurant() {
    return Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
}

// The whole text must be a number: "12" gives 12, while "12a", " 12" and an empty text give 0.
std::int64_t ParseOr0(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

bool RestaurantMatches(DealConfig& deal) {
    const std::int64_t code = deal.triggerRestaurant;
    // The lowest code accepted is 1101, world 1 and restaurant 1. A lower one switches the deal
    // off in the loaded config itself, so GetAvailableDeals passes it over from then on.
    if (code <= 1100) {
        Log::Warning(kTag, Format("{0} {1}: restaurant info is invalid", deal.type, deal.id));
        deal.isActive = false;
        return false;
    }
    // Code 1203 gives hundreds 12, so world 12 - 10 = 2 and restaurant 1203 - 1200 = 3.
    const std::int64_t hundreds = code / 100;
    const std::int64_t world = hundreds - 10, restaurant = code - 100 * hundreds;
    return deal.isActive && world == Progress::GetLastUnlockedWorld() &&
           restaurant == FurthestRestaurant();
}

// Reads "5-10" as levels 5 to 10 and "5" as level 5 alone, and compares them with the level
// reached in the furthest open restaurant. A range must be written without spaces: in "5 - 10"
// both ends parse to 0, which lets any level through.
bool LevelMatches(const DealConfig& deal) {
    const auto dash = deal.level.find('-');
    const std::int64_t min = ParseOr0(std::string_view(deal.level).substr(0, dash));
    const std::int64_t max =
        dash == std::string::npos ? 0 : ParseOr0(std::string_view(deal.level).substr(dash + 1));
    const std::int64_t level =
        Progress::GetLevel(Progress::GetLastUnlockedWorld(), FurthestRestaurant());
    if (!deal.isActive) return false;
    if (min <= 0 && max <= 0) return true;
    if (min == level && max <= 0) return true;
    // A min of 0 leaves the lower end open, so "0-10" takes every level up to 10. With "5-10",
    // level 7 passes, and levels 4 and 11 do not.
    if ((min != 0 && level < min) || max == 0 || level > max) return false;
    return true;
}

bool FailedAttemptsMatch(const DealConfig& deal) {
    if (!deal.isActive) return false;
    // The count must be equal, not just reached: a deal set to 3 fits after three starts without a
    // win at the furthest level, and no longer after a fourth.
    return deal.failedAttempt < 1 || deal.failedAttempt == dealsRecord->levelFailCount;
}

/// Where the game comes from, read once: each launch and each level gives one placement.
DealPlacementTypes TakePlacement() {
    using persistence::GameState;
    // Reading it resets it to None, so a second call before the next launch or level finds no
    // placement.
    const GameState state =
        std::exchange(persistence::GameEntryPoint::prevGameState, GameState::None);
    switch (state) {
        case GameState::GameLaunch: return DealPlacementTypes::GameLaunch;
        case GameState::NormalLevel:
        case GameState::KVRLevel: return DealPlacementTypes::AfterLevel;
        default: return DealPlacementTypes::None;
    }
}

/// A deal can be shown once its pictures are on the device.
bool HasImages(const DealConfig& deal) {
    const auto& images = DealImages::Me();
    if (deal.type == DealTypes::LTD) {
        // The icon is needed as well, since a limited-time deal goes on to the map's HUD once it
        // has been shown.
        return images.HasImage(deal.bannerUrl) && images.HasImage(deal.iconUrl);
    }
    return deal.type == DealTypes::OTD && images.HasImage(deal.bannerUrl);
}

// Both singletons do their work from the constructor: DealSystem starts listening for level
// results, and DealImages starts the downloads. Left until a screen asks for them, they would miss
// levels and have no pictures ready.
const persistence::GameModule module({.name = "Deals", .forceResolve = [] {
                                          DealSystem::Me();
                                          DealImages::Me();
                                      }});

/// A deal's product, found by its id whatever became of its screen.
/// The map offers the deals that are new for where the player comes from.
const flow::AutoPopupStep onMap("Deals", [](flow::WorldMapStateManager& map) {
    // CanShowDeal only fills the queue. The deal stays in it until the screen that this event
    // opens calls GetDeal.
    if (!DealSystem::Me().CanShowDeal()) return flow::AutoPopupResult::Pass;
    map.Raise(kOpenEvent);
    return flow::AutoPopupResult::Shown;
});

const monetization::IAPCallbackReceiver receiver(
    monetization::Feature::Deals, [](const monetization::IAPCallback& purchase) {
        const bool granted = DealSystem::Me().GrantPurchase(purchase.skuId);
        const auto* deal = DealSystem::Me().GetDealConfigBySku(purchase.skuId);
        // The deal's screen opens its rewards once the purchase around it is on disk.
        persistence::OnceSaved([granted, skuId = purchase.skuId,
                                id = deal ? std::optional(deal->Id()) : std::nullopt] {
            Fire(DealPurchaseComplete{granted, skuId, id});
        });
    });

}  // namespace

// --- pictures

std::string DealImages::CacheName(const std::string& url) {
    // Only the part after the last slash counts, so "a/deal.png" and "b/deal.png" share one cached
    // file and one sprite.
    const auto slash = url.rfind('/');
    return std::string(kImageFolder) + "/" +
           (slash == std::string::npos ? url : url.substr(slash + 1));
}

DealImages::DealImages() {
    for (const auto& deal : DealLiveOps::Me()->deals) {
        Request(deal.bannerUrl);
        if (!deal.iconUrl.empty()) Request(deal.iconUrl);
    }
}

void DealImages::Request(const std::string& url) {
    // The set remembers each address for the whole run, so a picture used by several deals is
    // queued once.
    if (url.empty() || !requested.insert(url).second) return;
    queue.push_back(url);
    if (!isDownloading) DownloadNext();
}

// Fetches one picture at a time: each answer, good or bad, calls this again until the queue is
// empty. isDownloading then falls, and the next Request starts the chain anew.
void DealImages::DownloadNext() {
    isDownloading = !queue.empty();
    if (!isDownloading) return;
    const std::string url = queue.front();
    queue.pop_front();
    // One attempt a run: a picture that fails keeps its deal hidden until the next launch.
    content::FetchPicture(url, CacheName(url), kTimeoutSeconds,
                          {this, [this](bool) { DownloadNext(); }});
}

bool DealImages::HasImage(const std::string& url) const {
    const std::string name = CacheName(url);
    return !url.empty() && url.ends_with(".png") &&
           (sprites.contains(name) || content::CachedPicture(name).has_value());
}

// Decodes on first use and keeps the sprite. A missing or unreadable picture gives null and is not
// remembered, so a later call tries again.
Ref<Sprite> DealImages::GetSprite(const std::string& url) {
    const std::string name = CacheName(url);
    if (const auto found = sprites.find(name); found != sprites.end()) return found->second;
    const auto path = HasImage(url) ? content::CachedPicture(name) : std::nullopt;
    const auto bytes = path ? ReadFile(*path) : std::nullopt;
    const Ref<Sprite> sprite = bytes ? Sprite::Decode(*bytes) : nullptr;
    if (sprite) sprites[name] = sprite;
    return sprite;
}

// Destroys the sprite, so nothing may still be drawing it. The cached file stays, and the next
// GetSprite decodes it again.
void DealImages::Forget(const std::string& url) {
    const auto found = sprites.find(CacheName(url));
    if (found == sprites.end()) return;
    Destroy(found->second);
    sprites.erase(found);
}

// --- remote values

Ref<DealLiveOps> DealLiveOps::Me() { return persistence::DataController<DealLiveOps>::Data(); }

bool DealLiveOps::IsUnlocked() const { return level::IsConditionMet(unlockCondition); }

void DealLiveOps::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    report.Require(maxActiveLTD > 0, "maxActiveLTD must be above 0");
    for (const auto& deal : deals) {
        const std::string name = Format("deal {0} {1}", deal.type, deal.id);
        report.Require(deal.type != DealTypes::None, name + " needs a type");
        report.Require(!deal.mainSkuId.empty(), name + " needs a product");
        report.Require(economy::IsKnownReward(deal.rewardId),
                       name + ": \"" + deal.rewardId + "\" is no reward of the catalogue");
        for (const std::string* url : {&deal.bannerUrl, &deal.iconUrl}) {
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is
            // taken as the file name.
            const std::string file = url->substr(url->rfind('/') + 1);
            report.Require(
                url->empty() || (file.ends_with(".png") && std::ranges::count(file, '.') == 1),
                name + ": a picture's address must end in NAME.png");
        }
        report.Require(!deal.bannerUrl.empty(), name + " needs a banner");
        report.Require(deal.type != DealTypes::LTD || !deal.iconUrl.empty(),
                       name + " runs for a time and needs an icon");
        // The deal finds itself in the list, so 1 means that no other has the same id and type.
        const long same = std::ranges::count(deals, deal.Id(), &DealConfig::Id);
        report.Require(same == 1, name + " is listed more than once");
    }
}

// Takes the deal by reference because RestaurantMatches may switch it off. A condition left unset
// is not asked: a restaurant of 0 or below, a level that is empty or listed in kIgnoreLevels, a
// failedAttempt of 0.
bool IsValid(DealConfig& deal) {
    bool valid = true;
    // Every condition is asked, as a malformed restaurant switches the deal off for the others.
    if (deal.triggerRestaurant > 0) valid = RestaurantMatches(deal) && valid;
    const bool anyLevel = deal.level.empty() || std::ranges::count(kIgnoreLevels, deal.level) > 0;
    if (!anyLevel) valid = LevelMatches(deal) && valid;
    if (deal.failedAttempt != 0) valid = FailedAttemptsMatch(deal) && valid;
    return valid;
}

// --- the system

DealSystem::DealSystem() {
    SignalManager::Subscribe<level::UpdateLevelStatusSignal>(
        this, [this](const level::UpdateLevelStatusSignal& status) {
            static bool isAtFurthest = false;
            if (status.status == level::GameLevelStatus::Started) {
                // Asked at the start and kept for the win, so the two always judge by the same
                // answer. A start counts as a failure in advance and a win sets the count back to
                // 0; a level that is left or lost thus stays counted with no further signal.
                isAtFurthest = level::IsLatestProgress();
                if (isAtFurthest) LevelFail();
            } else if (status.status == level::GameLevelStatus::Win && isAtFurthest) {
                LevelWin();
            }
        });
}

// Null means that the player has no entry for the deal. The pointer leads into the record's own
// list, so it must not be kept across a call that adds or drops entries.
PlayerDealInfo* DealSystem::GetDealInfoFromPlayerProgress(DealId deal) const {
    for (auto& info : dealsRecord->dealStatus) {
        if (info.id == deal.id && info.type == deal.type) return &info;
    }
    return nullptr;
}

const DealConfig* DealSystem::GetDealConfig(DealId deal) const {
    for (const auto& config : DealLiveOps::Me()->deals) {
        if (config.Id() == deal) return &config;
    }
    return nullptr;
}

const DealConfig* DealSystem::GetDealConfigBySku(const std::string& skuId) const {
    for (const auto& config : DealLiveOps::Me()->deals) {
        if (config.GetSkuID() == skuId) return &config;
    }
    return nullptr;
}

void DealSystem::LevelFail() {
    ++dealsRecord->levelFailCount;
    dealsRecord.Save();
}

void DealSystem::LevelWin() {
    dealsRecord->levelFailCount = 0;
    dealsRecord.Save();
}

std::vector<DealConfig*> DealSystem::GetAvailableDeals() const {
    const auto liveOps = DealLiveOps::Me();
    std::vector<DealConfig*> available;
    if (!liveOps->IsFeatureActive()) return available;
    for (const auto& [type, on] : {std::pair{DealTypes::OTD, liveOps->IsOTDActive()},
                                   std::pair{DealTypes::LTD, liveOps->IsLTDActive()}}) {
        if (!on) continue;
        // One-time deals are listed before limited-time ones. The pointers lead into the loaded
        // config and are not const, as IsValid may switch a deal off.
        for (auto& deal : liveOps->deals) {
            if (deal.isActive && deal.type == type) available.push_back(&deal);
        }
    }
    return available;
}

bool DealSystem::TryToResetDealWhichCooldownIsExpired() {
    auto& statuses = dealsRecord->dealStatus;
    const std::int64_t now = NowSeconds();
    bool changed = false;
    for (auto& info : statuses) {
        // A limited-time deal past its end frees its slot, and its cooldown runs from the end.
        const auto end = EndOf({info.id, info.type});
        if (end && end->UnixSeconds() <= now) {
            info.status = DealPlayerStatus::Expired;
            // Counted from the end and not from now, so time away from the game counts too. With a
            // duration of 2 hours and a cooldown of 24, a deal started at 10:00 ends at 12:00 and
            // can return at 12:00 the next day.
            info.statusStarts = end->UnixSeconds();
            changed = true;
        }
    }
    const auto dropped = std::erase_if(statuses, [&](const PlayerDealInfo& info) {
        if (info.status == DealPlayerStatus::Active) return false;
        // A deal no longer in the remote list has no cooldown, so its entry goes at once unless it
        // is active.
        const auto* config = GetDealConfig({info.id, info.type});
        return now >= info.statusStarts + (config ? config->cooldown * 3600 : 0);
    });
    if (changed || dropped > 0) dealsRecord.Save();
    return dropped > 0;
}

std::vector<PlayerDealInfo>& DealSystem::GetPlayersDeals() {
    TryToResetDealWhichCooldownIsExpired();
    return dealsRecord->dealStatus;
}

// Gives copies, so a caller can change statuses while it walks the result. One-time deals are left
// out and so take up none of the limited-time slots.
std::vector<PlayerDealInfo> DealSystem::GetPlayersActiveDeals() {
    std::vector<PlayerDealInfo> active;
    for (const auto& info : GetPlayersDeals()) {
        if (info.status == DealPlayerStatus::Active && info.type == DealTypes::LTD) {
            active.push_back(info);
        }
    }
    return active;
}

std::vector<DealConfig*> DealSystem::GetNewDeals(DealPlacementTypes placement) {
    std::vector<DealConfig*> otds, ltds;
    // Called for its clean-up: entries whose cooldown is over must be gone before the loop, which
    // takes any deal with an entry as not new.
    GetPlayersDeals();
    for (DealConfig* deal : GetAvailableDeals()) {
        if (deal->placement != placement || GetDealInfoFromPlayerProgress(deal->Id())) continue;
        if (!IsValid(*deal)) continue;
        (deal->type == DealTypes::OTD ? otds : ltds).push_back(deal);
    }
    // With maxActiveLTD at 2 and one deal running, one slot is free, so only the first
    // limited-time deal found joins, behind the one-time deals. A result of 0 or below adds none.
    const auto free =
        DealLiveOps::Me()->maxActiveLTD - static_cast<std::int64_t>(GetPlayersActiveDeals().size());
    for (std::int64_t i = 0; i < free && i < std::ssize(ltds); ++i) otds.push_back(ltds[i]);
    return otds;
}

void DealSystem::ActivateDeal(DealId deal) {
    auto* info = GetDealInfoFromPlayerProgress(deal);
    // An active deal keeps its start time; without this, opening it again from the HUD would
    // restart its countdown.
    if (info && info->status == DealPlayerStatus::Active) return;
    ChangeStatus(deal, DealPlayerStatus::Active);
}

// Adds an entry if there is none, stamps the present time and saves. Adding can move the list in
// memory, so entry pointers taken earlier are no longer valid.
void DealSystem::ChangeStatus(DealId deal, DealPlayerStatus status) {
    auto* info = GetDealInfoFromPlayerProgress(deal);
    if (!info)
        info = &dealsRecord->dealStatus.emplace_back(PlayerDealInfo{deal.id, 0, {}, deal.type});
    info->status = status;
    info->statusStarts = NowSeconds();
    dealsRecord.Save();
}

// The start plus the duration in hours. There is no end for a one-time deal, for one that is not
// active, or for one that has left the remote list.
std::optional<DateTime> DealSystem::EndOf(DealId deal) const {
    const auto* info = GetDealInfoFromPlayerProgress(deal);
    const auto* config = GetDealConfig(deal);
    if (!info || !config || info->type != DealTypes::LTD ||
        info->status != DealPlayerStatus::Active) {
        return std::nullopt;
    }
    return DateTime::FromUnixSeconds(double(info->statusStarts))
        .AddSeconds(double(config->duration) * 3600.0);
}

bool DealSystem::GrantPurchase(const std::string& skuId) {
    const DealConfig* deal = GetDealConfigBySku(skuId);
    if (!deal) {
        Log::Error(kTag, "[OTD/LTD] no deal has the product " + skuId);
        return false;
    }
    const DealId id = deal->Id();
    // The reward waits on the pending list, granted when its popup closes or at the next visit to
    // the map; the mark that the deal was bought is written with it.
    economy::Run({.name = "deal",
                  .Execute =
                      [&] {
                          economy::ClaimRewards({.rewardId = deal->rewardId,
                                                 .source = "deal",
                                                 .subSource = EnumName(id.type)});
                          PurchaseDoneForDeal(id);
                      },
                  .Tell =
                      [&] {
                          Fire(analytics::CustomAWSAnalytics{
                              "iap_purchase", {EnumName(id.type), skuId}, {}});
                      },
                  .Report =
                      [self = Ref(this), id] {
                          if (!self) return;
                          auto& queue = self->queue;
                          // A deal bought while it still waits in the queue must not be offered
                          // again.
                          queue.erase(std::remove(queue.begin(), queue.end(), id), queue.end());
                      }});
    return true;
}

void DealSystem::LoadDeals() {
    // While deals still wait, the placement is left unread. Once it is read, a deal dropped for
    // want of pictures has to wait for a later placement.
    if (!queue.empty()) return;
    for (const DealConfig* deal : GetNewDeals(TakePlacement())) {
        if (HasImages(*deal)) queue.push_back(deal->Id());
    }
}

bool DealSystem::CanShowDeal() {
    LoadDeals();
    return !queue.empty();
}

std::optional<DealId> DealSystem::GetDeal() {
    LoadDeals();
    if (queue.empty()) return std::nullopt;
    const DealId deal = queue.front();
    queue.pop_front();
    return deal;
}

void DealSystem::DealHUDIconClicked(DealId deal) {
    // GetDeal takes the first in the queue and LoadDeals leaves a filled queue alone, so clearing
    // it makes the tapped deal the one that opens.
    queue.clear();
    queue.push_back(deal);
}

std::vector<const DealConfig*> DealSystem::GetEligiblePlayerActiveDeals() {
    std::vector<const DealConfig*> eligible;
    for (const auto& info : GetPlayersActiveDeals()) {
        const auto* config = GetDealConfig({info.id, info.type});
        if (!config) {
            // A running deal that has left the remote list can be neither shown nor timed.
            // Cancelling it frees its slot, and the next clean-up drops the entry.
            ChangeStatus({info.id, info.type}, DealPlayerStatus::Cancelled);
        } else if (HasImages(*config)) {
            eligible.push_back(config);
        }
    }
    return eligible;
}

}  // namespace corvane::deals
