/*
 * Offers the player, on arriving at the map, the first announcement that has started, has not run
 * out and is not yet answered. The evaluator filters the remote configuration against the saved
 * answers; the auto popup step uses the result to decide whether to open the popup, and the popup
 * works the list out again and acts on its front. An answer is appended to the record and saved,
 * which takes that announcement off the list, so the next one in the configuration's order comes
 * to the front.
 */
#include "game/social/announcements/Announcements.h"

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/MapArrivalTurn.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/UI.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "platform/device/UrlOpener.h"

namespace corvane::social {

REGISTER(InAppMessagingConfigData);

const persistence::SyncedRecord<InAppMessagingProgressData> announcementRecord{
    kAnnouncementDataKey};

namespace {

constexpr char kTag[] = "Announcements";
const flow::Event kOpenEvent{"OpenAnnouncement"};

/// One announcement an arrival on the map; the next waits for the next arrival.
flow::MapArrivalTurn& ThisArrival() {
    static flow::MapArrivalTurn arrival;
    return arrival;
}

const persistence::GameModule module({.name = "Announcements",
                                      .forceResolve = [] { ThisArrival(); }});

const flow::AutoPopupStep step("Announcement", [](flow::WorldMapStateManager& map) {
    if (!InAppMessagingConfigData::Me().IsFeatureUnlocked() ||
        !core::NetworkUtility::HasInternetConnectivity() || AvailableAnnouncements().empty()) {
        return flow::AutoPopupResult::Pass;
    }
    // The other checks come before Take, so an arrival with no connection or nothing to offer does
    // not use up its one turn.
    if (!ThisArrival().Take()) return flow::AutoPopupResult::Pass;
    map.Raise(kOpenEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

const InAppMessagingConfigData& InAppMessagingConfigData::Me() {
    // Returned while there is no remote data: its list is empty, so nothing is offered, and being
    // static it outlives the call.
    static const InAppMessagingConfigData none;
    const auto config = persistence::DataController<InAppMessagingConfigData>::Data();
    return config ? *config : none;
}

bool InAppMessagingConfigData::IsFeatureUnlocked() const {
    return level::IsConditionMet(unlockCondition);
}

void InAppMessagingConfigData::Check(ContentReport& report) {
    std::set<std::string> ids;
    for (const AnnouncementData& announcement : announcementDatas) {
        // Answers are kept by id, so of two announcements with the same one, an answer to either
        // would silence both.
        report.Require(ids.insert(announcement.id).second,
                       Format("the announcement '{0}' is there twice", announcement.id));
        // IsAnnouncementValid turns down a start that does not parse, so such an announcement
        // would never be offered.
        report.Require(
            InAppMessagingDataEvaluator::TryParseStartDate(announcement.startDate).has_value(),
            Format("the announcement '{0}' has no start that reads as a date", announcement.id));
        report.Require(announcement.url.empty() || announcement.url.starts_with("https://"),
                       Format("the announcement '{0}' links to no https address", announcement.id));
    }
}

std::optional<engine::DateTime> InAppMessagingDataEvaluator::TryParseStartDate(
    std::string_view text) {
    return engine::DateTime::TryParse(text);
}

bool InAppMessagingDataEvaluator::IsAnnouncementValid(const AnnouncementData& announcement,
                                                      engine::DateTime nowUtc) const {
    const auto start = TryParseStartDate(announcement.startDate);
    if (!start || nowUtc < *start) return false;
    // Both ends count as live: with a start at 12:00:00 and a duration of 3600, it is live from
    // 12:00:00 up to and including 13:00:00. A duration of 0 or less skips the end check.
    return announcement.duration <= 0 || nowUtc <= start->AddSeconds(announcement.duration);
}

bool InAppMessagingDataEvaluator::HasAnnouncementBeenShown(const std::string& id) const {
    const auto found = std::ranges::find(answers, id, &AnnouncementProgressData::id);
    return found != answers.end() && found->isShown;
}

std::vector<AnnouncementData> InAppMessagingDataEvaluator::GetAvailableAnnouncements(
    engine::DateTime nowUtc) const {
    std::vector<AnnouncementData> available;
    for (const AnnouncementData& announcement : announcements) {
        if (IsAnnouncementValid(announcement, nowUtc) &&
            !HasAnnouncementBeenShown(announcement.id)) {
            available.push_back(announcement);
        }
    }
    return available;
}

std::vector<AnnouncementData> AvailableAnnouncements() {
    // The evaluator holds references to both lists, so it is used up within this call; what goes
    // back is copies.
    const InAppMessagingDataEvaluator evaluator(InAppMessagingConfigData::Me().announcementDatas,
                                                announcementRecord->announcementProgressData);
    return evaluator.GetAvailableAnnouncements(core::ServerTime::DeviceTime());
}

void SetShownAnnouncementData(const std::string& id, bool isShown) {
    announcementRecord->announcementProgressData.push_back({id, isShown});
    announcementRecord.Save();
}

/// The announcement popup: Continue opens the announcement's link, Close dismisses it. Either
/// answer keeps it from coming back, but Continue only where there was a link to open.
class AnnouncementPopupView : public ui::UI {
    COMPONENT(AnnouncementPopupView, UI, continueButton, closeButton, Optional(messageText))

    // The announcement's own words, a text key or plain text; without any, the template's.
    void OnEnable() override {
        // The event that opens the popup names no announcement, so the popup finds it again as the
        // front of the list.
        const auto available = AvailableAnnouncements();
        if (!messageText || available.empty() || available.front().message.empty()) return;
        const std::string& message = available.front().message;
        messageText->SetText(core::LocalizeOr(message, message));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == continueButton) return OnClickContinueButton();
        if (widget == closeButton) OnClickCloseButton();
    }

    void OnClickContinueButton() {
        const auto available = AvailableAnnouncements();
        if (!available.empty() && !available.front().url.empty()) {
            // The answer is saved before the link is tried, so a link that is refused still does
            // not bring the announcement back. With an empty url nothing is saved and the popup
            // just closes, so it can be offered on a later arrival.
            SetShownAnnouncementData(available.front().id, true);
            // The opener takes only web links; anything else is refused, never run.
            if (!platform::UrlOpener::Open(available.front().url)) {
                Log::Warning(kTag, "The announcement's link is not a web address");
            }
        }
        flow::Close(*this);
    }

    void OnClickCloseButton() {
        const auto available = AvailableAnnouncements();
        // By now the list may be empty, as when the duration ran out while the popup was open;
        // then there is nothing to mark.
        if (!available.empty()) SetShownAnnouncementData(available.front().id, true);
        flow::Close(*this);
    }

    Ref<ui::UIWidget> continueButton;
    Ref<ui::UIWidget> closeButton;
    Ref<Text> messageText;
};
REGISTER(AnnouncementPopupView);

}  // namespace corvane::social
