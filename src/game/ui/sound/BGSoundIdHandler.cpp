/*
 * Finds the background sound for a screen by building an enum name from the world's number. A
 * world without an entry of its own falls back to the first world's sound.
 */
#include "game/ui/public/BGSoundIdHandler.h"

#include "game/core/Core.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::ui {

using level::LevelProgressManager;

BGSoundID BGSoundIdHandler::GetLandingScreenBGSoundID() {
    return GetLandingScreenBGSoundID(LevelProgressManager::GetCurrentWorld());
}

BGSoundID BGSoundIdHandler::GetLandingScreenBGSoundID(std::uint32_t worldId) {
    return GetBGSoundID("LandingScreen", BGSoundID::World_1_LandingScreen, worldId);
}

BGSoundID BGSoundIdHandler::GetKitchenBGSoundID() {
    return GetBGSoundID("KitchenScreen", BGSoundID::World_1_KitchenScreen,
                        LevelProgressManager::GetCurrentWorld());
}

BGSoundID BGSoundIdHandler::GetBGSoundID(std::string_view screenName, BGSoundID defaultId,
                                         std::uint32_t worldId) {
    // World 3 with "LandingScreen" looks up "World_3_LandingScreen", so enum entries must keep
    // this pattern to be found.
    return ParseEnum<BGSoundID>(Format("World_{0}_{1}", worldId, screenName)).value_or(defaultId);
}

}  // namespace corvane::ui
