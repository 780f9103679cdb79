/*
 * Registers the list handlers, whose caching is written in the header.
 */
#include "game/backend/tenant/ReferenceData.h"

namespace corvane::backend {

REGISTER(RetrieveDataKeyMappings);
REGISTER(RetrieveLocation);
REGISTER(RetrieveMessages);
REGISTER(RetrieveMessageTypes);

}  // namespace corvane::backend
