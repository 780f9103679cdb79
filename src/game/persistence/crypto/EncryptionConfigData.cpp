/*
 * Registers the key asset through `REGISTER` and holds no logic itself.
 */
#include "game/persistence/crypto/EncryptionConfigData.h"

namespace corvane::persistence {

REGISTER(EncryptionConfigData);

}  // namespace corvane::persistence
