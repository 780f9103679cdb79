#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/Core.h"

namespace corvane::backend {

/// Turns a `ReportScoreSignal` into a call. `onComplete` also hears of a call that was refused.
class ScoreReporter : public Component {
    COMPONENT(ScoreReporter, Component, reportScore)

    void OnEnable() override { Subscribe(&ScoreReporter::OnScoreReported); }

    void OnScoreReported(const ReportScoreSignal& signal) {
        const Json data = Json::Object({{"scoreId", signal.scoreId},
                                        {"score", signal.scoreDelta},
                                        {"canPostNegativeScore", true},
                                        {"canStoreNegativeScore", false}});
        const auto answered = [done = signal.onComplete](bool status, const ApiAnswer&) {
            done(status);
        };
        const Result result = ApiEventInvoker::Invoke(reportScore, answered, data);
        if (result.IsOk()) return;
        Log::Info("ScoreReporter",
                  "Report Score did not execute due to Error Code: " + result.Name());
        Frame::Post([done = signal.onComplete] { done(false); });
    }

    Ref<ApiEvent> reportScore;
};
REGISTER(ScoreReporter);

}  // namespace corvane::backend
