#include "game/persistence/Record.h"
#include "platform/http/KeptRequest.h"

namespace corvane::persistence {
namespace {

/// The device's one place for the ids of requests that wait for their answers, guarded as every
/// record is, so that a kill or a damaged file never gives a request that the services did a new
/// id. An id is on the disk before its request leaves, and an answer strikes it off with the
/// step that saves what the answer brings, never before; a request's id and what sends it again
/// wait in memory until a request leaves or a step is written, so that they share one writing.
const Record<platform::WaitingRequests> keptRequests{"KeptRequests", {.waitsForARequest = true}};

const bool kept = [] {
    platform::KeptRequest::KeepIn(
        {.read = [] { return *keptRequests; },
         .write = [](const platform::WaitingRequests& waiting) { keptRequests.Set(waiting); },
         .beforeNextStep =
             [](std::function<void()> action) {
                 LocalDataStore::Main().BeforeNextStep(std::move(action));
             }});
    return true;
}();

}  // namespace
}  // namespace corvane::persistence
