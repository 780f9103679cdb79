#include "engine/support/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/persistence/records/GameData.h"
#include "support/Scene.h"

namespace corvane {
namespace {

TEST(LocalizationTest, ChangingLanguageRewritesOpenTextsAndFallsBackToEnglish) {
    test::UseContent({{"a/a.en.json", R"({"Hello": "Hello {0}", "Bye": "Bye"})"},
                      {"b/b.en.json", R"({"Only": "English only"})"},
                      {"a/a.de.json", R"({"Hello": "Hallo {0}", "Bye": "Tschüss"})"}});
    const auto text = test::Spawn<Text>(R"(<Text text="@Bye"/>)");
    const auto sameKey = test::Spawn<Text>(R"(<Text text="@Bye"/>)");
    const auto hidden = test::Spawn<Text>(R"(<Text text="@Bye"/>)");
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
    EXPECT_EQ(text->GetText(), "Bye");
    hidden->Object()->SetActive(false);

    core::LocalizationManager::ChangeLanguage(core::Languages::German);

    EXPECT_EQ(text->GetText(), "Tschüss");
    EXPECT_EQ(sameKey->GetText(), "Tschüss");
    hidden->Object()->SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Tschüss");
    EXPECT_EQ(core::Localize("Hello", 3), "Hallo 3");
    EXPECT_EQ(core::Localize("Only"), "English only");
    test::ExpectCaughtExceptions();
    EXPECT_EQ(core::Localize("Missing"), "Missing");
    EXPECT_EQ(Preferences::GetString("LocalSavedLanguage"), "German");
}

TEST(LocalizationTest, TheRecordWinsOverTheDevicesChoice) {
    Preferences::SetString("LocalSavedLanguage", "Klingon");
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::English);
    Preferences::SetString("LocalSavedLanguage", "French");
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::French);
    persistence::gameDataRecord->selectedLanguage = 3;
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::Italian);
}

TEST(LocalizationTest, JapaneseMarksGetExactlyOneSpace) {
    EXPECT_EQ(core::LocalizationManager::AddLineBreaks("はい。いいえ、 さあ！"),
              "はい。 いいえ、 さあ！ ");
}

}  // namespace
}  // namespace corvane
