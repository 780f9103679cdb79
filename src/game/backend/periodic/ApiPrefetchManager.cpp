/*
 * Works through the prefetch steps as a queue with one call under way at a time. `PrefetchCall`
 * sends the front step and returns; `ApiResponse` later drops or keeps that step and calls
 * `PrefetchCall` again, until the queue is empty and `PrefetchDoneSignal` fires. `runCount` ties
 * answers to their run, so a restart can't be disturbed by earlier calls.
 */
#include "game/backend/periodic/ApiPrefetchManager.h"

#include <algorithm>

#include "game/backend/public/DataPrefetch.h"
#include "game/core/signals/CommonSignals.h"

namespace corvane::backend {

REGISTER(ApiPrefetchInfo);
REGISTER(ApiPrefetchManager);

namespace {

constexpr const char* kTag = "PREFETCH_TO_CATCH_DATA";

bool IsTimeOut(const ApiAnswer& answer) {
    const auto* error = std::get_if<platform::CloudError>(&answer);
    return error && error->Error == platform::CloudErrorCode::FunctionTimeLimitExceeded;
}

}  // namespace

void RestartPrefetch() {
    if (const auto manager = ApiPrefetchManager::Instance()) manager->ForcePrefetch();
}

void ApiPrefetchManager::OnEnable() {
    Subscribe<ReadyToStartGame>(&ApiPrefetchManager::OnReadyToStartGame);
}

void ApiPrefetchManager::OnReadyToStartGame() {
    if (!IsPreConditionValid(startCheckers)) return;
    if (runCount == 0) return ForcePrefetch();
    // After the first run the steps are not loaded again: with an empty queue this only fires the
    // done signal once more, and with steps left the current run goes on.
    if (stepsLeft.empty()) PrefetchCall();
}

void ApiPrefetchManager::ForcePrefetch() {
    ++runCount;
    retriesUsed = 0;
    stepsLeft = Resources::LoadAll<ApiPrefetchInfo>();
    // A stable sort, so steps of equal `order` keep the order they were loaded in.
    std::ranges::stable_sort(stepsLeft, {}, [](const auto& step) { return step->order; });
    PrefetchCall();
}

void ApiPrefetchManager::PrefetchCall() {
    while (!stepsLeft.empty()) {
        // A step that was not sent is dropped at once, since otherwise only an answer moves the
        // queue on.
        if (TryCall(*stepsLeft.front())) return;
        stepsLeft.erase(stepsLeft.begin());
        retriesUsed = 0;
    }
    Log::Info(kTag, "All Prefetch Api Call is Completed");
    Fire<PrefetchDoneSignal>();
}

bool ApiPrefetchManager::TryCall(const ApiPrefetchInfo& step) {
    if (const auto failing = FirstFailing(step.preCallChecker)) {
        Log::Info(kTag, Format("Pre Checker {0} failed for Api: {1}", *failing, step.apiId));
        return false;
    }
    const auto answered = [this, run = runCount](bool status, const ApiAnswer& answer) {
        // If a restart raises `runCount` from 1 to 2, an answer still due from run 1 is ignored;
        // it would otherwise be applied to the front step of the new queue.
        if (run == runCount) ApiResponse(status, answer);
    };
    const Result result = ApiEventInvoker::Invoke(step.apiEvent, {this, answered});
    if (!result.IsOk())
        Log::Info(kTag, step.apiId + " did not execute due to Error Code: " + result.Name());
    return result.IsOk();
}

void ApiPrefetchManager::ApiResponse(bool status, const ApiAnswer& answer) {
    const auto step = stepsLeft.front();
    // Only a success starts the cooldown.
    if (status) cooldownHandler->RegisterApiCall(step->apiId);
    // Only a time-out is retried; other failures drop the step. With a `retryCount` of 2 the step
    // is called up to three times: time-outs at 0 and 1 used retries keep it in front, and the one
    // at 2 drops it.
    if (!IsTimeOut(answer) || retriesUsed++ >= step->retryCount) {
        stepsLeft.erase(stepsLeft.begin());
        retriesUsed = 0;
    }
    PrefetchCall();
}

}  // namespace corvane::backend
