#pragma once

#include <string>

#include "engine/reflect/Enum.h"

namespace corvane::persistence {

ENUM(AuthenticationType, None, Frictionless, Facebook, AppleId, CorvaneId);

/// What the device remembers of whose progress it holds. The progress is `gameDataRecord`.
class GameDataManager {
public:
    /// Empty before the first login.
    static std::string PlayerId();
    static void SetPlayerId(const std::string& playerId);
    static bool HasLocalProgress();
    static void SetHasLocalProgress(bool hasProgress);
    /// The cloud upload that the device's save was last restored from; empty if none.
    static std::string RestoredUpload();
    static void SetRestoredUpload(const std::string& uploadId);
    /// Survives a wipe of the local store.
    static AuthenticationType LastSessionLoginWith();
    static void SetLastSessionLoginWith(AuthenticationType type);
};

}  // namespace corvane::persistence
