#pragma once

// Announcements from the remote values: each has a start, an optional length and an optional
// link. The map offers the first one that is live and unanswered; the answer is kept per id.

#include "engine/support/DateTime.h"
#include "game/persistence/Record.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::social {

struct AnnouncementData {
    std::string id;
    /// Kept with the announcement; the popup says what its template says.
    std::string message;
    /// The moment, in UTC, from which it is live.
    std::string startDate;
    /// Seconds that it stays live; 0 or less for ever.
    float duration = 0;
    /// What Continue opens; empty for none.
    std::string url;
    FIELDS(id, message, startDate, duration, url)
};

class InAppMessagingConfigData : public persistence::FirebaseAsset {
    ASSET(InAppMessagingConfigData, FirebaseAsset, unlockCondition, announcementDatas, unlockLevel)

public:
    static const InAppMessagingConfigData& Me();
    bool IsFeatureUnlocked() const;
    void Check(ContentReport& report) override;

    persistence::UnlockCondition unlockCondition;
    /// In the order in which they are offered.
    std::vector<AnnouncementData> announcementDatas;
    int unlockLevel = 0;
};

struct AnnouncementProgressData {
    std::string id;
    bool isShown = false;
    FIELDS(id, isShown)
};

struct InAppMessagingProgressData : persistence::SyncableData {
    /// In the order of the answers; only ever appended to.
    std::vector<AnnouncementProgressData> announcementProgressData;
    FIELDS_WITH_BASE(SyncableData, announcementProgressData)
};

inline constexpr char kAnnouncementDataKey[] = "AnnouncementData";
extern const persistence::SyncedRecord<InAppMessagingProgressData> announcementRecord;

/// Which announcements are live and not yet answered.
class InAppMessagingDataEvaluator {
public:
    InAppMessagingDataEvaluator(const std::vector<AnnouncementData>& announcements,
                                const std::vector<AnnouncementProgressData>& answers)
        : announcements(announcements), answers(answers) {}

    /// In the configuration's order.
    std::vector<AnnouncementData> GetAvailableAnnouncements(engine::DateTime nowUtc) const;
    bool IsAnnouncementValid(const AnnouncementData& announcement, engine::DateTime nowUtc) const;
    bool HasAnnouncementBeenShown(const std::string& announcementId) const;
    static std::optional<engine::DateTime> TryParseStartDate(std::string_view text);

private:
    const std::vector<AnnouncementData>& announcements;
    const std::vector<AnnouncementProgressData>& answers;
};

/// The announcements live now for this player.
std::vector<AnnouncementData> AvailableAnnouncements();
/// Appends the answer and saves.
void SetShownAnnouncementData(const std::string& id, bool isShown);

}  // namespace corvane::social
