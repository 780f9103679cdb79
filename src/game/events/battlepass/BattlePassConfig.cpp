/*
 * Checks the pass's content and answers lookups in it. The Check methods collect problems in a
 * ContentReport, so that one run can list several of them, while the lookups work on the loaded
 * data and answer a miss with null or an empty string, mostly with an error in the log. Events,
 * assets and icons are tied together by the event id alone. A converter beside them turns a
 * comma-separated sheet into JSON text and throws on a malformed sheet.
 */
#include "game/events/battlepass/BattlePassConfig.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Strings.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::battlepass {

REGISTER(CoreBattlePassConfigData);
REGISTER(BasicBattlePassConfigData);
REGISTER(BPAssetKeysData);
REGISTER(BattlePassIconResolver);
REGISTER(BPAnimationData);

namespace {

// Cuts at the first '&', and only for an id that contains "Chest": "ChestA&Gem" gives "Gem", while
// "ChestA" and "A&Gem" come back whole.
std::string RewardOf(const std::string& rewardId) {
    const auto amp = rewardId.find('&');
    return rewardId.find("Chest") != std::string::npos && amp != std::string::npos
               ? rewardId.substr(amp + 1)
               : rewardId;
}

// Holds a reward track against the event's ladder: the same length, and entry i carrying milestone
// index i, so that a position in one is the same position in the other.
void CheckTrack(ContentReport& report, const EventListData& event,
                const std::vector<BattlePassRewards>& track, std::string_view name) {
    const std::string of = Format("event {0}, {1} track: ", event.eventId, name);
    report.Require(track.size() == event.milestoneData.size(),
                   of + "one entry per milestone, in milestone order");
    for (std::size_t i = 0; i < track.size(); ++i) {
        report.Require(track[i].milestoneIndex == static_cast<int>(i),
                       of + "entries stand in milestone order");
        const std::string granted = RewardOf(track[i].rewardId);
        // An empty id passes: a slot may grant nothing. A chest is judged by what it holds, but
        // the message quotes the id as written.
        report.Require(granted.empty() || economy::IsKnownReward(granted),
                       of + "unknown reward \"" + track[i].rewardId + "\"");
    }
}

}  // namespace

int EventListData::RequiredFor(int index) const {
    // This must come before the clamp, whose upper bound would be -1, below its lower bound, for
    // an empty ladder.
    if (milestoneData.empty()) return 0;
    const int last = static_cast<int>(milestoneData.size()) - 1;
    // An index outside the ladder takes the nearest end: with 5 milestones, 7 reads entry 4 and -1
    // reads entry 0.
    return milestoneData[std::clamp(index, 0, last)].eventCurrencyRequired;
}

// --- the switches

Ref<CoreBattlePassConfigData> CoreBattlePassConfigData::Me() {
    return persistence::DataController<CoreBattlePassConfigData>::Data();
}

void CoreBattlePassConfigData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    report.Require(!goldenTicketSKUIDData.androidSkuId.empty(),
                   "the golden ticket needs a product");
    report.Require(coolDown >= 0, "coolDown is a number of hours");
    // Equal values are allowed; the icon then appears together with the unlock.
    report.Require(iconEnableCondition <= unlockCondition,
                   "the icon shows at or before the pass's unlock");
}

// --- the events

Ref<BasicBattlePassConfigData> BasicBattlePassConfigData::Me() {
    return persistence::DataController<BasicBattlePassConfigData>::Data();
}

void BasicBattlePassConfigData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    // Only ids above 0 count towards the two events. Repeated ids are counted here too, and the
    // set below reports them.
    report.Require(
        std::ranges::count_if(eventListData, [](const auto& e) { return e.eventId > 0; }) >= 2,
        "several events are needed, so that one follows another");
    std::set<int> ids;
    for (const EventListData& event : eventListData) {
        const std::string of = Format("event {0}: ", event.eventId);
        // insert answers false for an id already seen. Find returns the first match, so a second
        // event with the same id could not be reached through it.
        report.Require(ids.insert(event.eventId).second, of + "two events share the id");
        report.Require(event.duration > 0, of + "duration is a number of hours above 0");
        report.Require(event.milestoneData.size() >= 4, of + "a ladder needs four milestones");
        report.Require(event.gemsCountToSkipMilestone > 0, of + "a skip costs gems");
        report.Require(event.totalCustomerWithBPPoints > 0, of + "some customers carry points");
        report.Require(!event.addressableGroupLabel.empty(), of + "a content label is needed");
        // Starts at 1 because the first milestone may cost nothing.
        for (std::size_t i = 1; i < event.milestoneData.size(); ++i) {
            report.Require(event.milestoneData[i].eventCurrencyRequired > 0,
                           of + "each milestone after the first costs points");
        }
        CheckTrack(report, event, event.battlePassFreeTierData.battlePassFreeTierRewards, "free");
        CheckTrack(report, event, event.battlePassPaidTierData.battlePassPaidTierRewards, "paid");
        const auto& paid = event.battlePassPaidTierData;
        report.Require(paid.livesRewardCount > 0 && paid.subscriberMultiplier > 1 &&
                           paid.upgradeTimeReductionPercent > 0,
                       of + "the ticket's three perks are set");
    }
}

// The pointer leads into eventListData, so it holds only as long as that list is neither changed
// nor replaced. Null means that no event has the id.
const EventListData* BasicBattlePassConfigData::Find(int id) const {
    const auto found = std::ranges::find(eventListData, id, &EventListData::eventId);
    return found == eventListData.end() ? nullptr : &*found;
}

// Find with an error in the log, for callers that expect the event to exist; they still have to
// handle null.
const EventListData* BasicBattlePassConfigData::GetBPData(int id) const {
    const EventListData* found = Find(id);
    if (!found) Log::Error(kTag, Format("Label for event id: {0} NOT found", id));
    return found;
}

// Builds an array with one object per line after the header, keyed by column name, with every
// value kept as text: "id,hours" over "7,48" gives [{"id":"7","hours":"48"}]. An empty sheet gives
// an empty array. Cells are cut at commas without regard to quotes, so a cell cannot contain one.
std::string BasicBattlePassConfigData::ConvertCsvFileToJsonObject(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) throw std::runtime_error("the sheet cannot be read: " + path);
    std::vector<std::string> lines = Split(*text, '\n');
    // Line ends of "\r\n" leave a '\r' that would otherwise stick to the last column's name and
    // values. It goes before the trailing empty lines are dropped, so that a blank "\r" line
    // counts as empty too.
    for (auto& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    Json rows = Json::Array();
    if (lines.empty()) return rows.Dump();
    const std::vector<std::string> columns = Split(lines.front(), ',');
    // Rows are keyed by column name, so a repeated name would let the later cell overwrite the
    // earlier one.
    if (std::set(columns.begin(), columns.end()).size() != columns.size()) {
        throw std::runtime_error("the sheet names a column twice");
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], ',');
        if (fields.size() < columns.size()) {
            throw std::runtime_error(Format("line {0} of the sheet is short", i + 1));
        }
        Json row = Json::Object();
        for (std::size_t c = 0; c < columns.size(); ++c) row[columns[c]] = fields[c];
        rows.Push(std::move(row));
    }
    return rows.Dump();
}

// --- what each event shows

Ref<BPAssetKeysData> BPAssetKeysData::Me() {
    return persistence::DataController<BPAssetKeysData>::Data();
}

void BPAssetKeysData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    for (const BPAssetKeyMap& map : bpAssetKeyMap) {
        report.Require(std::ranges::none_of(map.bpAssetKeyData,
                                            [](const auto& entry) { return entry.key.empty(); }),
                       Format("event {0}: an asset without a key", map.battlePassId));
    }
}

// Searches by event first and by asset type second, with a separate log message for each miss.
// Both misses return an empty key, which Check forbids in the content, so an empty result means
// not found.
std::string BPAssetKeysData::GetKey(int id, BPAssetType type) const {
    const auto map = std::ranges::find(bpAssetKeyMap, id, &BPAssetKeyMap::battlePassId);
    if (map == bpAssetKeyMap.end()) {
        Log::Error(kTag, Format("BP asset data for event id: {0} NOT found", id));
        return {};
    }
    const auto entry = std::ranges::find(map->bpAssetKeyData, type, &BPAssetKeyData::prefabType);
    if (entry == map->bpAssetKeyData.end()) {
        Log::Error(kTag, Format("PrefabType for event id: {0} PrefabType: {1} NOT found", id,
                                EnumName(type)));
        return {};
    }
    return entry->key;
}

// --- the HUD icon

void BattlePassIconResolver::Check(ContentReport& report) {
    // Counting to exactly 1 rejects a missing icon and a duplicate alike. The entry -1 belongs to
    // no event and is fetched by passing -1 to GetIconReference.
    report.Require(std::ranges::count(iconData, -1, &BattlePassIconData::battlePassId) == 1,
                   "the icon of a returning player (-1) is needed");
    // The events come from the other configuration, so an event added there needs an entry here as
    // well.
    const auto& events = BasicBattlePassConfigData::Me()->eventListData;
    for (const EventListData& event : events) {
        report.Require(
            std::ranges::count(iconData, event.eventId, &BattlePassIconData::battlePassId) == 1,
            Format("event {0} needs its HUD icon", event.eventId));
    }
}

std::string BattlePassIconResolver::GetIconReference(int id) const {
    const auto found = std::ranges::find(iconData, id, &BattlePassIconData::battlePassId);
    if (found == iconData.end()) {
        Log::Error(kTag, Format("Icon reference for battle pass id: {0} NOT found", id));
        return {};
    }
    return found->iconReference;
}

}  // namespace corvane::battlepass
