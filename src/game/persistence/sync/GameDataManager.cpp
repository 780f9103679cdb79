/*
 * Puts static getters and setters over four stored records that say whose progress the device
 * holds. The two ids carry a check that tells a fit text from an unfit one. The login type is kept
 * twice, in its record and in `Preferences`, and the preference wins when it is there.
 */
#include "game/persistence/sync/GameDataManager.h"

#include <algorithm>
#include <cctype>

#include "engine/support/Preferences.h"
#include "game/persistence/Record.h"

namespace corvane::persistence {

using engine::Preferences;

namespace {

/// An id as the services hand it out; empty before the first one.
bool IsIdentifier(const std::string& text) {
    // True for an empty text as well, which stands for no id yet. The cast matters because
    // `isalnum` is undefined for negative values.
    return std::ranges::all_of(text, [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_';
    });
}

/// A player's id is sixteen hex digits; empty before the first login.
bool IsPlayerId(const std::string& text) {
    return text.empty() || (text.size() == 16 && std::ranges::all_of(text, [](char digit) {
                                return std::isxdigit(static_cast<unsigned char>(digit));
                            }));
}

// The lambda names the owner key before the record is constructed.
const Record<std::string> playerIdRecord = [] {
    LocalDataStore::NameOwnerKey("playerId");  // the id that every record's file carries
    return Record<std::string>{"playerId", &IsPlayerId};
}();
const Record<bool> localProgressRecord{"hasLocalProgress"};
const Record<AuthenticationType> lastLoginRecord{"lastSessionLoginWith"};
const Record<std::string> restoredUploadRecord{"restoredUpload", &IsIdentifier};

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
    // The record answers only while the preference has not been set.
    if (!Preferences::HasKey(lastLoginRecord.Key())) return *lastLoginRecord;
    return static_cast<AuthenticationType>(Preferences::GetInt(lastLoginRecord.Key()));
}

void GameDataManager::SetLastSessionLoginWith(AuthenticationType type) {
    // Stored as a number, so reordering `AuthenticationType` would change what the preferences
    // already on devices mean.
    Preferences::SetInt(lastLoginRecord.Key(), static_cast<int>(type));
    lastLoginRecord.Set(type);
}

}  // namespace corvane::persistence
