/*
 * Three ways for an object to sound itself. `UISoundController` hooks a button or toggle and
 * leaves clip and switch to `SoundHandler`; `SFXSoundController` borrows a clip from it but plays
 * on a source that it adds itself; `UISoundChannelOld` uses neither.
 */
#include "game/ui/sound/categories/SoundControllers.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/ui/UIWidget.h"
#include "game/ui/sound/categories/SoundHandler.h"

namespace corvane::ui {

REGISTER(UISoundController);
REGISTER(SFXSoundController);
REGISTER(UISoundChannelOld);

void UISoundController::Start() {
    // The handler must exist by now: without it no listener is added, and this is the only place
    // that adds one.
    if (!SoundHandler::Instance()) return;
    if (const auto button = GetComponent<Button>()) {
        button->onClick.Add(this, &UISoundController::PlayUI);
    } else if (const auto toggle = GetComponent<Toggle>()) {
        toggle->onValueChanged.Add(this, &UISoundController::PlayUI);
    }
}

void UISoundController::PlayUI() const {
    if (const auto handler = SoundHandler::Instance()) handler->PlayUISound(sound);
}

void SFXSoundController::OnEnable() {
    const auto handler = SoundHandler::Instance();
    // The switch is read once per enabling, before a source is added.
    if (!handler || !handler->IsSoundOn()) return;
    const auto source = Object()->AddComponent<AudioSource>();
    source->clip = handler->ClipOf(SoundCategory::SFX, static_cast<int>(sound));
    source->volume = volume;
    AfterRealSeconds(delay, {source, &AudioSource::Play});
}

// Takes the source away again, so that the next enabling starts with a fresh one.
void SFXSoundController::OnDisable() { Destroy(GetComponent<AudioSource>()); }

void UISoundChannelOld::OnInitialize() {
    if (const auto toggle = toggleUIWidget ? toggleUIWidget->GetComponent<Toggle>() : nullptr) {
        toggle->onValueChanged.Add(this, &UISoundChannelOld::PlayClip);
    }
}

void UISoundChannelOld::OnClick(Ref<UIWidget> widget) {
    Log::Debug("Sound", "Onclick..." + widget->Name());
    if (widget == buttonUIWidget) PlayClip();
}

void UISoundChannelOld::PlayClip() {
    const auto source = Object()->GetOrAddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->Play();
}

}  // namespace corvane::ui
