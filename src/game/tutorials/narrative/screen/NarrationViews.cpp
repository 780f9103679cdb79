/*
 * Draws the parts of the narration screen around the cast: the bubble with its name plate, the
 * picture in the middle and the background. `NarrationHandler` sets the first two for each line,
 * while the background is chosen once, on waking.
 */
#include "game/tutorials/narrative/screen/NarrationViews.h"

#include "game/core/localization/Localize.h"
#include "game/persistence/worldmap/WorldMapData.h"
#include "game/tutorials/narrative/NarrativeDataController.h"
#include "game/tutorials/narrative/screen/NarrationCharacter.h"

namespace corvane::tutorials {

namespace {

constexpr char kNamePlaceHolder[] = "<PlayerName>";

}  // namespace

REGISTER(NarrationDialogueUi);
REGISTER(NarrationImageHandler);
REGISTER(NarrativeBgView);

void NarrationDialogueUi::OnEnable() {
    // The line is kept in `line`, so its text can be looked up again in the new language.
    Subscribe<core::OnLanguageChanged>(&NarrationDialogueUi::ShowText);
}

void NarrationDialogueUi::Set(const DialogueData& shown, const std::string& speakerName) {
    line = shown;
    SetActive(true);
    // The bubble is reused from line to line, so the last speaker's plate has to go first.
    for (const Ref<GameObject>& plate : characterNames) plate->SetActive(false);
    const Ref<GameObject> plate = characterNames.at(line.Speaker());
    plate->SetActive(true);
    plate->GetComponentInChildren<Text>()->SetText(speakerName);
    ShowText();
}

void NarrationDialogueUi::ShowText() {
    const std::string text = core::LocalizeOr(line.dialogueKey, line.dialogue);
    dialogueWidget->SetText(Replace(text, kNamePlaceHolder, PlayerStoryName()));
}

void NarrationImageHandler::Set(const std::string& imageName) {
    // No name and an unknown name both end as null, which hides the picture.
    const Ref<Sprite> picture = imageName.empty() ? nullptr : Resources::Load<Sprite>(imageName);
    // The same picture on consecutive lines stays without replaying its entry, and hiding nothing
    // plays no exit.
    if (picture == shown) return;
    shown = picture;
    // On hiding, the old sprite is left in place so that the exit animation still has something to
    // show.
    if (picture) narrationImage->SetSprite(picture);
    narrationAnimator->Play(picture ? "Entry" : "Exit");
}

void NarrativeBgView::Awake() {
    const auto* restaurant =
        worldmap::WorldMapDataSO::FindRestaurant(worldmap::Place::Current().Id());
    // `NeedBackground` is read once here, so it has to be set before the screen opens. An unknown
    // restaurant gets the veil too.
    const bool showsRestaurant = restaurant && NarrationDataResolver::Me().NeedBackground;
    restaurantBg->SetActive(showsRestaurant);
    alphaBg->SetActive(!showsRestaurant);
    if (!showsRestaurant) return;
    restaurantBg->SetSprite(restaurant->SpriteRestaurant);
    building->SetSprite(restaurant->building);
}

}  // namespace corvane::tutorials
