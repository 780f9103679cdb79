/*
 * Gives access to the merge event's remote records and answers questions about them. The accessors
 * of MergeEventLiveOpsHandler go through PayloadAt, which asks Resources for the asset on each
 * call and picks the payload out of it. EventNow reads the core record in this way, so the event's
 * clock follows whatever that record names at the moment of the call. TriggerOptions stands apart:
 * it turns dotted text into a position and orders positions.
 */
#include "game/events/merge/content/LiveOps.h"

#include <charconv>

namespace corvane::merge {

REGISTER(MergeCoreFirebaseConfig);
REGISTER(MergeEnergySystemFirebaseConfig);
REGISTER(MergeExtensionDealConfig);

namespace {

constexpr char kCorePath[] = "RemoteConfig/MergeCoreConfigCore";
constexpr char kEnergyPath[] = "RemoteConfig/MergeEnergyConfig";
constexpr char kExtensionPath[] = "RemoteConfig/MergeExtensionDealConfig";

template <class Asset, class Payload, Payload Asset::*field>
const Payload& PayloadAt(const char* path) {
    // Static because a reference to it is returned; each instantiation has its own, holding the
    // header's initial values.
    static const Payload defaults{};
    const auto asset = Resources::Load<Asset>(path);
    return asset ? (*asset).*field : defaults;
}

}  // namespace

std::string TriggerOptions::ToString() const {
    return Format("{0}.{1}.{2}.{3}", world, restaurant, level, static_cast<int>(condition));
}

int TriggerOptions::CompareTo(const std::optional<TriggerOptions>& other) const {
    if (!other) return 1;
    const int mine[] = {world, restaurant, level, static_cast<int>(condition)};
    const int theirs[] = {other->world, other->restaurant, other->level,
                          static_cast<int>(other->condition)};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool TriggerOptions::TryParse(std::string_view text, TriggerOptions& result) {
    // A failed parse leaves the defaults here, not the caller's earlier values.
    result = {};
    if (text.empty()) return false;
    std::vector<int> parts;
    std::size_t start = 0;
    // The bound includes the end, so a trailing dot yields one more, empty part: "1.2." is
    // refused.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        int value = 0;
        const auto part = text.substr(start, end - start);
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number: from_chars stops quietly at the "x" of "3x", which the
        // check on rest catches.
        if (part.empty() || error != std::errc{} || rest != part.data() + part.size() ||
            value < 0) {
            return false;
        }
        parts.push_back(value);
        start = end + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return false;
    result.world = parts[0];
    result.restaurant = parts[1];
    // A part left out becomes -1 and so sorts below any written one: "1.2" comes before "1.2.0".
    result.level = parts.size() > 2 ? parts[2] : -1;
    result.condition = parts.size() > 3 ? (parts[3] >= 1 ? Condition::Complete : Condition::Reach)
                                        : static_cast<Condition>(-1);
    return true;
}

const EventsData* MergeEventLiveOpsInfo::GetEventDataByID(int id) const {
    for (const EventsData& entry : eventStatus) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// An id that isn't listed counts as inactive.
bool MergeEventLiveOpsInfo::GetEventStatusByID(int id) const {
    const EventsData* entry = GetEventDataByID(id);
    return entry && entry->isActive;
}

std::vector<std::uint8_t> MergeEventLiveOpsInfo::GetActiveEventStatusID() const {
    std::vector<std::uint8_t> ids;
    for (const EventsData& entry : eventStatus) {
        if (entry.isActive) ids.push_back(entry.id);
    }
    return ids;
}

void MergeExtensionDealConfig::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    // An inactive deal may stay incomplete, as the default one is with its empty skuId.
    if (!liveOpsInfo.isActive) return;
    report.Require(!liveOpsInfo.skuId.empty(), "the extension deal names no product");
    report.Require(liveOpsInfo.extensionTimeInMinutes > 0, "an extension must last some minutes");
}

const MergeEventLiveOpsInfo& MergeEventLiveOpsHandler::Core() {
    return PayloadAt<MergeCoreFirebaseConfig, MergeEventLiveOpsInfo,
                     &MergeCoreFirebaseConfig::liveOpsInfo>(kCorePath);
}

const economy::EnergySettings& MergeEventLiveOpsHandler::Energy() {
    return PayloadAt<MergeEnergySystemFirebaseConfig, economy::EnergySettings,
                     &MergeEnergySystemFirebaseConfig::liveOpsSettings>(kEnergyPath);
}

const ExtensionDealLiveOpsInfo& MergeEventLiveOpsHandler::ExtensionDeal() {
    return PayloadAt<MergeExtensionDealConfig, ExtensionDealLiveOpsInfo,
                     &MergeExtensionDealConfig::liveOpsInfo>(kExtensionPath);
}

DateTime EventNow() {
    switch (MergeEventLiveOpsHandler::Core().serverTimeOption) {
        case core::TimeOptions::LocalTime: return core::ServerTime::LocalTime();
        case core::TimeOptions::DeviceTime: return core::ServerTime::DeviceTime();
        // Also covers a missing core asset, whose default option is ServerTime.
        default: return core::ServerTime::Now();
    }
}

std::int64_t EventNowSeconds() { return static_cast<std::int64_t>(EventNow().UnixSeconds()); }

}  // namespace corvane::merge
