/*
 * Builds a button for each language and switches the language on a tap. The buttons do not mark
 * themselves when tapped: each enabled one hears the change signal and compares its own language
 * with the current one.
 */
#include "game/ui/settings/LanguageSettingsScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/Localize.h"

namespace corvane::ui {

REGISTER(LanguageButtonsView);
REGISTER(LanguageSettingsScreen);

void LanguageButtonsView::SetView(core::Languages value) {
    language = value;
    Object()->SetName("btn" + EnumName(language));
    // The keys count from 1, so the language with enum value 0 takes the key ending in 1.
    label->SetKey(Format(languageKey, static_cast<int>(language) + 1));
    // Drawn again because any earlier mark was judged by the previous language.
    ShowMark();
}

void LanguageButtonsView::OnEnable() {
    Subscribe<core::OnLanguageChanged>(&LanguageButtonsView::ShowMark);
    ShowMark();
}

void LanguageButtonsView::OnClicked() { core::LocalizationManager::ChangeLanguage(language); }

void LanguageButtonsView::ShowMark() {
    mark->SetActive(language == core::LocalizationManager::CurrentLanguage());
}

void LanguageSettingsScreen::OnInitialize() {
    for (const core::Languages language : EnumValues<core::Languages>()) {
        if (language != core::Languages::None)
            languageButtonView.Instantiate(languages)->SetView(language);
    }
}

void LanguageSettingsScreen::OnClick(Ref<UIWidget> widget) {
    // Replaces the base panel's rule that any button closes it.
    if (widget == backButton) Close();
}

}  // namespace corvane::ui
