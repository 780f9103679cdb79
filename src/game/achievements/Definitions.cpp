/*
 * Turns achievement and segment records into the tables that the game looks things up in, and raw
 * rows into those records. The converters group flat rows by id, and PopoulateFromJson checks the
 * grouped records and indexes them. Both holders build into local variables and move them into
 * place at the end, so bad data throws and leaves the earlier tables untouched.
 * SegmentToAchievementMap also keeps a set of segment ids that UpdateSegmentProgress fills and
 * GetUpdatedSegments empties.
 */
#include "game/achievements/Definitions.h"

#include <charconv>
#include <stdexcept>

#include "engine/reflect/Serialize.h"
#include "engine/support/Format.h"
#include "engine/support/Json.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"

namespace corvane::achievements {

namespace {

constexpr char kLogTag[] = "Achievements";

/// A member's name, or its number.
template <class E>
std::optional<E> ParseMember(const std::string& text) {
    int number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must take up the whole text. "12" is cast directly, without a lookup among the
    // members, while "12a" stops at the letter and is tried as a name. A number too large for int
    // is tried as a name too.
    if (!text.empty() && fault == std::errc{} && end == text.data() + text.size()) {
        return static_cast<E>(number);
    }
    return engine::ParseEnum<E>(text);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Searches by the milestone's own id, not by its position, and gives null when there is none. The
// two getters below throw in that case instead.
const AchievementMilestone* AchievementDataObject::Milestone(int milestoneId) const {
    for (const AchievementMilestone& milestone : milestones) {
        if (milestone.MilestoneId == milestoneId) return &milestone;
    }
    return nullptr;
}

int AchievementDataObject::GetMilestoneTargetCondition(int milestoneId) const {
    if (const AchievementMilestone* milestone = Milestone(milestoneId)) {
        return milestone->MilestoneCondition;
    }
    throw std::out_of_range(engine::Format(
        "The requested milestone of ID-{0} is not part of this Achievement.", milestoneId));
}

// The reference points into this definition, so it lasts only as long as the milestone it came
// from.
const std::string& AchievementDataObject::GetRewardAtMilestone(int milestoneId) const {
    if (const AchievementMilestone* milestone = Milestone(milestoneId)) return milestone->RewardID;
    throw std::out_of_range(engine::Format(
        "The requested milestone of ID-{0} is not part of this Achievement.", milestoneId));
}

// Throws invalid_argument when the action or type cannot be read, or when a milestone id is used
// twice, so a definition is returned complete or not at all.
AchievementDataObject FromJson(const AchiviementJson& record) {
    const auto action = ParseMember<ActionType>(record.ActionTypeString);
    if (!action) throw std::invalid_argument("ActionTypeString: " + record.ActionTypeString);
    std::optional<AchievementType> type;
    // With 0 or 4 the text decides the type. Any other number wins and the text is ignored: 2 is
    // cast to the type whatever AchievementTypeString says.
    if (record.achievementType != 0 && record.achievementType != 4) {
        type = static_cast<AchievementType>(record.achievementType);
    } else {
        type = ParseMember<AchievementType>(record.AchievementTypeString);
    }
    if (!type)
        throw std::invalid_argument("AchievementTypeString: " + record.AchievementTypeString);
    AchievementDataObject definition{
        .AchievementId = record.AchievementId,
        .AchievementName = record.AchievementName,
        .AchievementNameLocalizationKey = record.AchievementNameLocalizationKey,
        .actionType = *action,
        .PerformedOn = record.PerformedOn,
        .achievementType = *type,
        .WorldIndex = record.WorldIndex,
        .SubWorldIndex = record.SubWorldIndex,
        .milestones = {},
    };
    for (const AchievementMilestone& milestone : record.milestones) {
        // The definition starts without milestones and grows in this loop, so this compares each
        // one with those before it.
        if (definition.Milestone(milestone.MilestoneId)) {
            throw std::invalid_argument(engine::Format(
                "The value of type AchievementMilestone has ID-{0} which is used multiple times. "
                "Please correct the JSON Data.",
                milestone.MilestoneId));
        }
        definition.milestones.push_back(milestone);
    }
    return definition;
}

void AchievementsHolder::PopoulateFromJson(const AchievementsJson& file) {
    std::map<int, AchievementDataObject> table;
    std::vector<int> ids;
    std::map<ActionType, std::map<std::string, std::vector<int>>> actions;
    for (const AchiviementJson& record : file.achievements) {
        AchievementDataObject definition = FromJson(record);
        // This must come before the indexing below, so that an achievement tied to nothing in
        // particular is filed under kCommon and not under an empty or blank key.
        if (IsBlank(definition.PerformedOn)) definition.PerformedOn = kCommon;
        const int id = definition.AchievementId;
        actions[definition.actionType][definition.PerformedOn].push_back(id);
        // The id was copied beforehand because the definition is moved away here. A duplicate has
        // already entered the action index by now, but the throw discards that local index as
        // well.
        if (!table.emplace(id, std::move(definition)).second) {
            throw std::invalid_argument(engine::Format("The achievement {0} is defined twice", id));
        }
        ids.push_back(id);
    }
    // From here on nothing can be rejected. Replacing the tables ends the life of the old
    // definitions, so pointers from an earlier Find must not be kept across a reload.
    byId = std::move(table);
    order = std::move(ids);
    byAction = std::move(actions);
}

const AchievementDataObject* AchievementsHolder::Find(int id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : &found->second;
}

// The inner map goes from what the action is performed on to the achievement ids, with kCommon
// holding those that name nothing. Null means that no achievement uses the action.
const std::map<std::string, std::vector<int>>* AchievementsHolder::GetAchievementMapByActionType(
    ActionType action) const {
    const auto found = byAction.find(action);
    return found == byAction.end() ? nullptr : &found->second;
}

void SegmentToAchievementMap::PopoulateFromJson(const SegmentsJson& file) {
    std::vector<SegmentDataObject> loaded;
    std::set<int> ids;
    for (const SegmentJson& record : file.segments) {
        if (!ids.insert(record.id).second) {
            throw std::invalid_argument(
                engine::Format("The segment {0} is defined twice", record.id));
        }
        SegmentDataObject segment{record, {}};
        // The set drops repeated ids, while the list copied from the record keeps them as they
        // were in the file.
        segment.AchievementIdsHash.insert(record.AchievementsInThisSegment.begin(),
                                          record.AchievementsInThisSegment.end());
        loaded.push_back(std::move(segment));
    }
    segments = std::move(loaded);
}

const SegmentDataObject* SegmentToAchievementMap::Find(int segmentId) const {
    for (const SegmentDataObject& segment : segments) {
        if (segment.id == segmentId) return &segment;
    }
    return nullptr;
}

// Unlike Find, a miss here is logged as a warning, so it suits places that are expected to have a
// segment.
const SegmentDataObject* SegmentToAchievementMap::GetSegment(unsigned world,
                                                             unsigned restaurant) const {
    for (const SegmentDataObject& segment : segments) {
        if (segment.WorldId == world && segment.RestaurantId == restaurant) return &segment;
    }
    Log::Warning(kLogTag, engine::Format("The Segment for (World-{0}, SubWorld-{1}) was NOT found.",
                                         world, restaurant));
    return nullptr;
}

void SegmentToAchievementMap::UpdateSegmentProgress(int achievementId) {
    if (!IsInitialized()) {
        Log::Error(kLogTag, "The segments holder has not been initialized. ");
        return;
    }
    for (const SegmentDataObject& segment : segments) {
        // An achievement may belong to several segments, and each is marked. The ids wait until
        // they are collected, and a segment marked twice in between is kept once.
        if (segment.AchievementIdsHash.contains(achievementId)) segmentsToUpdate.insert(segment.id);
    }
}

std::vector<const SegmentDataObject*> SegmentToAchievementMap::GetUpdatedSegments() {
    std::vector<const SegmentDataObject*> updated;
    // Taking the set empties it, so a segment is handed out once per change. Ids are stored
    // instead of pointers, so one whose segment is gone after a reload is simply left out.
    for (const int id : std::exchange(segmentsToUpdate, {})) {
        if (const SegmentDataObject* segment = Find(id)) updated.push_back(segment);
    }
    return updated;
}

// A row with an id opens an achievement or returns to a known one; a row without an id belongs to
// the last one named. For the ids 5, blank, 6, 5, achievement 5 gets the first, second and fourth
// rows and 6 gets the third.
AchievementsJson AchievementDataConverter::Convert(const std::vector<AchievementRawData>& rows) {
    AchievementsJson out;
    // An index, not a pointer, since adding an achievement can move the others in memory.
    std::optional<std::size_t> current;
    for (const AchievementRawData& row : rows) {
        AchievementMilestone milestone{.MilestoneId = row.MileStoneID,
                                       .MilestoneCondition = row.Milestone1Amount,
                                       .RewardID = row.Reward_ID,
                                       .MilestoneDescription = row.MilestoneDescription};
        if (!row.AchievementID.empty()) {
            const int id = std::stoi(row.AchievementID);
            const auto known =
                std::ranges::find(out.achievements, id, &AchiviementJson::AchievementId);
            if (known != out.achievements.end()) {
                current = static_cast<std::size_t>(known - out.achievements.begin());
                // A returning id adds just its milestone. The name, action and place stay as the
                // first row gave them.
                out.achievements[*current].milestones.push_back(milestone);
                continue;
            }
            // Names are stored as numbers: an action whose value is 3 is written as the text "3",
            // which ParseMember reads back when the file is loaded. A name that is not known
            // becomes 0.
            const auto action = engine::ParseEnum<ActionType>(row.Action);
            const auto type = engine::ParseEnum<AchievementType>(row.AchievementType);
            milestone.MilestoneDescLocID = row.MilestoneDescriptionKey;
            current = out.achievements.size();
            out.achievements.push_back({
                .AchievementId = id,
                .AchievementName = row.AchievementName,
                .AchievementNameLocalizationKey = row.AchievementNamelocalizationKey,
                .AchievementPlatform = static_cast<int>(AchievementPlatform::Local),
                .GooglePlayGamesKey = row.GPlayKey,
                .AppleGameCentreKey = row.GameCenterKey,
                .GooglePlayGamesXpGained = row.GPlayXpVal,
                .AppleGameCentreXpGained = row.GameCenterXpVal,
                .ActionTypeString = std::to_string(action ? static_cast<int>(*action) : 0),
                .PerformedOn = row.PerformedOn,
                .achievementType = type ? static_cast<int>(*type) : 0,
                .WorldIndex = row.World,
                .SubWorldIndex = row.SubWorld,
                .milestones = {milestone},
            });
            continue;
        }
        if (!current) throw std::invalid_argument("a milestone row comes before any achievement");
        AchiviementJson& achievement = out.achievements[*current];
        // A row without a description takes that of the achievement's first milestone, so the text
        // need be written only once.
        if (milestone.MilestoneDescription.empty() && !achievement.milestones.empty()) {
            milestone.MilestoneDescription = achievement.milestones.front().MilestoneDescription;
        }
        achievement.milestones.push_back(milestone);
    }
    for (AchiviementJson& achievement : out.achievements) {
        // Rows numbered 0 go last because they may still be needed above. An opening row with id 0
        // and the text "Cook" passes that text to a blank milestone 1 and is then removed, leaving
        // milestone 1 alone.
        std::erase_if(achievement.milestones, [](const auto& it) { return it.MilestoneId == 0; });
    }
    return out;
}

// Groups rows as the achievement converter does, but each row carries one achievement id in place
// of a milestone. Rows without a segment id join the last segment named.
SegmentsJson SegmentDataConverter::Convert(const std::vector<SegmentData>& rows) {
    SegmentsJson out;
    std::optional<std::size_t> last;
    for (const SegmentData& row : rows) {
        if (!row.SegmentID.empty()) {
            const int id = std::stoi(row.SegmentID);
            const auto known = std::ranges::find(out.segments, id, &SegmentJson::id);
            if (known != out.segments.end()) {
                last = static_cast<std::size_t>(known - out.segments.begin());
                known->AchievementsInThisSegment.push_back(row.AchievementID);
                continue;
            }
            last = out.segments.size();
            SegmentJson& segment = out.segments.emplace_back();
            // The cast copies just the fields of SegmentLook that the row and the segment share.
            // The id, the achievements and the reward differ between the two types and are set one
            // by one.
            static_cast<SegmentLook&>(segment) = row;
            segment.id = id;
            segment.AchievementsInThisSegment = {row.AchievementID};
            segment.RewardId = row.RewardID;
            continue;
        }
        if (!last) throw std::invalid_argument("a segment row comes before any segment");
        out.segments[*last].AchievementsInThisSegment.push_back(row.AchievementID);
    }
    return out;
}

// Takes the raw rows as JSON text and returns the text of the file that PopoulateFromJson's record
// is read from, indented by 2. Errors from parsing or converting are passed on to the caller.
std::string AchievementDataConverter::ConvertJson(std::string_view sourceJson) {
    const auto source = engine::FromJson<AchievementRawDataSource>(engine::Json::Parse(sourceJson));
    return engine::ToJson(Convert(source.achievements)).Dump(2);
}

std::string SegmentDataConverter::ConvertJson(std::string_view sourceJson) {
    const auto source = engine::FromJson<SegmentsSource>(engine::Json::Parse(sourceJson));
    return engine::ToJson(Convert(source.Segments)).Dump(2);
}

}  // namespace corvane::achievements
