/*
 * Sends a signalled score to the backend and tells the sender how it ended. The signal's request
 * id goes with the call, and ScoreSentOf sorts the answer into counted, too old, unanswered or
 * refused, so a repeat under an id that the server has already taken comes back as counted.
 * onComplete is called both from the answer and when Invoke declines the call, so the sender hears
 * either way.
 */
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/Core.h"

namespace corvane::backend {

ScoreSent ScoreSentOf(bool status, const ApiAnswer& answer) {
    if (status) return ScoreSent::Counted;
    const auto* error = std::get_if<platform::CloudError>(&answer);
    using enum platform::CloudErrorCode;
    // An id that another request took was this report's, sent before and counted then.
    if (!error) return ScoreSent::Refused;
    if (error->Error == RequestIdTaken) return ScoreSent::Counted;
    if (error->Error == RequestTooOld) return ScoreSent::TooOld;
    // These say nothing about the score itself, so they are kept apart from a refusal.
    const bool isUnanswered = error->Error == ConnectionError ||
                              error->Error == ServiceUnavailable ||
                              error->Error == NotAuthenticated;
    return isUnanswered ? ScoreSent::NoAnswer : ScoreSent::Refused;
}

/// Turns a `ReportScoreSignal` into a call. `onComplete` also hears of a call that was refused or
/// never sent.
class ScoreReporter : public Component {
    COMPONENT(ScoreReporter, Component, reportScore)

    void OnEnable() override { Subscribe(&ScoreReporter::OnScoreReported); }

    void OnScoreReported(const ReportScoreSignal& signal) {
        const Json data = Json::Object({{"scoreId", signal.scoreId},
                                        {"score", signal.scoreDelta},
                                        {"canPostNegativeScore", true},
                                        {"canStoreNegativeScore", false}});
        // done is a copy, since the answer can arrive after the signal is gone.
        const auto answered = [done = signal.onComplete](bool status, const ApiAnswer& answer) {
            done(ScoreSentOf(status, answer));
        };
        const Result result =
            ApiEventInvoker::Invoke(reportScore, answered, data, signal.requestId);
        if (result.IsOk()) return;
        Log::Info("ScoreReporter",
                  "Report Score did not execute due to Error Code: " + result.Name());
        // Posted instead of called here, so that onComplete does not run inside the handling of
        // the signal.
        Frame::Post([done = signal.onComplete] { done(ScoreSent::NoAnswer); });
    }

    Ref<ApiEvent> reportScore;
};
REGISTER(ScoreReporter);

}  // namespace corvane::backend
