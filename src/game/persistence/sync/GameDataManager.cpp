#include "game/persistence/sync/GameDataManager.h"

#include "engine/support/Preferences.h"
#include "game/persistence/Record.h"

namespace corvane::persistence {

using engine::Preferences;

namespace {

const Record<std::string> playerIdRecord{"playerId"};
const Record<bool> localProgressRecord{"hasLocalProgress"};
const Record<AuthenticationType> lastLoginRecord{"lastSessionLoginWith"};
const Record<std::string> restoredUploadRecord{"restoredUpload"};

}  // namespace

std::string GameDataManager::PlayerId() { return *playerIdRecord; }

void GameDataManager::SetPlayerId(const std::string& playerId) { playerIdRecord.Set(playerId); }

bool GameDataManager::HasLocalProgress() { return *localProgressRecord; }

void GameDataManager::SetHasLocalProgress(bool hasProgress) {
    localProgressRecord.Set(hasProgress);
}

std::string GameDataManager::RestoredUpload() { return *restoredUploadRecord; }

void GameDataManager::SetRestoredUpload(const std::string& uploadId) {
    restoredUploadRecord.Set(uploadId);
}

AuthenticationType GameDataManager::LastSessionLoginWith() {
    if (!Preferences::HasKey(lastLoginRecord.Key())) return *lastLoginRecord;
    return static_cast<AuthenticationType>(Preferences::GetInt(lastLoginRecord.Key()));
}

void GameDataManager::SetLastSessionLoginWith(AuthenticationType type) {
    Preferences::SetInt(lastLoginRecord.Key(), static_cast<int>(type));
    lastLoginRecord.Set(type);
}

}  // namespace corvane::persistence
