#pragma once

#include "services/Services.h"

namespace corvane::services {

/// The operator's `remote-config.json`. Unless that names the account ciphers' keys
/// ("EncryptionData"), they are this installation's own, made on first use.
Json RemoteValues(Services& services);

}  // namespace corvane::services
