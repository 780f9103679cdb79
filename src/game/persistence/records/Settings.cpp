/*
 * Defines the one settings record, constructed with the name "Settings".
 */
#include "game/persistence/records/Settings.h"

namespace corvane::persistence {

const SyncedRecord<Settings> settingsRecord{"Settings"};

}  // namespace corvane::persistence
