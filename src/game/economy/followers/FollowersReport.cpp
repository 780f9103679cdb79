#include "game/economy/followers/FollowersReport.h"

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
    std::string id;               ///< of the report out; empty while none is
    std::int64_t change = 0;      ///< what the report out carries
    FIELDS(unreported, id, change)
};
const persistence::Record<FollowersReportOut> reportOut{"FollowersReportOut"};

bool isSending = false;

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
    FollowersReportOut out = *reportOut;
    out.id.clear();
    out.change = 0;
    reportOut.Set(out);
    FollowersReport::Send();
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
    if (reportOut->id.empty()) {
        if (reportOut->unreported == 0) return;
        reportOut.Set({.id = platform::KeptRequest::NewId(), .change = reportOut->unreported});
    }
    isSending = true;
    Fire(backend::ReportScoreSignal{SubscriberDataManager::kScoreId, reportOut->change, OnSent,
                                    reportOut->id});
}

std::int64_t FollowersReport::Waiting() { return reportOut->unreported + reportOut->change; }

}  // namespace corvane::economy
