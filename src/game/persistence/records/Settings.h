/*
 * Groups the player's audio, language, advertising and haptics choices into one syncable record,
 * which is declared here and defined in a single source file.
 */
#pragma once

#include "game/persistence/Record.h"

namespace corvane::persistence {

struct AudioSettings {
    // Switches and levels are separate fields, so turning sound off leaves the chosen level
    // intact.
    bool isSFXOn = true;
    bool isMusicOn = true;
    float sfxLevel = 0.5f;
    float musicLevel = 0.5f;
    FIELDS(isSFXOn, isMusicOn, sfxLevel, musicLevel)
};

struct LocalizationSetting {
    bool isSystemLanguage = true;
    std::string language = "English";
    FIELDS(isSystemLanguage, language)
};

/// What the player chose on the settings screens.
struct Settings : SyncableData {
    AudioSettings audio;
    LocalizationSetting localization;
    bool personalisedAdsStatus = true;
    bool isHapticsOn = false;
    FIELDS_WITH_BASE(SyncableData, audio, localization, personalisedAdsStatus, isHapticsOn)
};

extern const SyncedRecord<Settings> settingsRecord;

}  // namespace corvane::persistence
