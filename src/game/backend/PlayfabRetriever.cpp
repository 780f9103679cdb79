/*
 * Asks the backend for a single key; a failed call raises processCompleteEvent with false here,
 * while after an answer that is left to SuccessCallback().
 */
#include "game/backend/PlayfabRetriever.h"

#include "platform/cloud/Cloud.h"

namespace corvane::backend {

void PlayfabRetriever::Fetch() {
    Json request = Json::Object();
    request["Keys"] = Json::Array();
    request["Keys"].Push(key);
    platform::Cloud::Call("GetUserData", request, {this, &PlayfabRetriever::SuccessCallback},
                          {this, [this] { processCompleteEvent(false); }});
}

}  // namespace corvane::backend
