#include "game/economy/followers/FollowersReport.h"

#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/Core.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/KeptRequest.h"

namespace corvane::economy {

namespace {

constexpr char kTag[] = "Subscribers";

struct FollowersReportOut {
    std::int64_t unreported = 0;  ///< changes made since the report out was made
    /// Where an older version kept the report out's id; it now waits among the kept requests.
    std::string id;
    std::int64_t change = 0;  ///< what the report out carries; none while none is out
    FIELDS(unreported, id, change)
};
const persistence::Record<FollowersReportOut> reportOut{"FollowersReportOut"};
constexpr const char* kReportKind = FollowersReport::kKind;

bool isSending = false;
std::string sentUnder;  ///< the id of the report out, while it is

void OnSent(backend::ScoreSent sent) {
    isSending = false;
    using enum backend::ScoreSent;
    if (sent == NoAnswer) return Log::Info(kTag, "The followers' report waits for an answer");
    if (sent != Counted) {
        // Refused, it counted nothing; too old, it may have counted, and will not again. Either
        // way it is not sent again, which could only fail again or count it twice.
        Log::Warning(kTag, Format("The followers' report of {0} is dropped: {1}", reportOut->change,
                                  sent == TooOld ? "it waited too long" : "it was refused"));
    }
    {
        // Its id leaves with it, or a report of the same change would go under it.
        const persistence::Transaction answered;
        FollowersReportOut out = *reportOut;
        out.change = 0;
        reportOut.Set(out);
        platform::KeptRequest::Answered(kReportKind, sentUnder);
    }
    // After the step that took a late answer in, so that the next report's id is on the disk as
    // it leaves.
    persistence::AfterCommit([] { FollowersReport::Send(); });
}

}  // namespace

void FollowersReport::Add(std::int64_t change) {
    if (change == 0) return;
    FollowersReportOut out = *reportOut;
    out.unreported += change;
    reportOut.Set(out);
    // It leaves once the step that made it is on disk; one that fails takes it back.
    persistence::AfterCommit([] { Send(); });
}

void FollowersReport::Send() {
    if (isSending || !platform::Cloud::IsClientLoggedIn()) return;
    if (reportOut->change == 0 && reportOut->id.empty()) {
        if (reportOut->unreported == 0) return;
        reportOut.Set({.change = reportOut->unreported});
    }
    sentUnder =
        platform::KeptRequest::IdFor(kReportKind, std::to_string(reportOut->change), reportOut->id);
    if (!reportOut->id.empty()) {
        FollowersReportOut moved = *reportOut;
        moved.id.clear();
        reportOut.Set(moved);
    }
    // Once it has gone, it goes again with every other kept call, and its answer comes back here.
    if (platform::KeptRequest::GoesAgain(sentUnder)) return;
    isSending = true;
    Fire(backend::ReportScoreSignal{SubscriberDataManager::kScoreId, reportOut->change, OnSent,
                                    sentUnder});
}

void FollowersReport::TakeLateAnswer(const platform::Cloud::LateAnswer& late) {
    if (isSending || reportOut->change == 0) return;
    sentUnder = late.id;
    const backend::ApiAnswer answer = backend::LateAnswerOf(late);
    OnSent(backend::ScoreSentOf(std::holds_alternative<Json>(answer), answer));
}

std::int64_t FollowersReport::Waiting() { return reportOut->unreported + reportOut->change; }

}  // namespace corvane::economy
