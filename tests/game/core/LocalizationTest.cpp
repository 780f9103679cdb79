/*
 * Checks how texts are looked up by key and language, from the choice of language to the plural
 * form of a count. Tests install small JSON files, switch the language with ChangeLanguage, and
 * read either open Text components or the results of Localize and LocalizeCount. A missing
 * translation falls back to English, and an unknown key to the key itself. The last tests cover
 * the content check, which reports absent plural forms, and the spacing of Japanese marks.
 */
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
    // Two texts share one key, so a change of language has to reach every user of a key and not
    // just one.
    const auto sameKey = test::Spawn<Text>(R"(<Text text="@Bye"/>)");
    const auto hidden = test::Spawn<Text>(R"(<Text text="@Bye"/>)");
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
    EXPECT_EQ(text->GetText(), "Bye");
    // An inactive text misses the change and must pick up the current language when it is switched
    // on again.
    hidden->Object()->SetActive(false);

    core::LocalizationManager::ChangeLanguage(core::Languages::German);

    EXPECT_EQ(text->GetText(), "Tschüss");
    EXPECT_EQ(sameKey->GetText(), "Tschüss");
    hidden->Object()->SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Tschüss");
    EXPECT_EQ(core::Localize("Hello", 3), "Hallo 3");
    // The key has no German entry, so the English text is used.
    EXPECT_EQ(core::Localize("Only"), "English only");
    // Has to come before the lookup: an unknown key raises an exception that is caught and
    // reported, and the caller gets the key as its text.
    test::ExpectCaughtExceptions();
    EXPECT_EQ(core::Localize("Missing"), "Missing");
    EXPECT_EQ(Preferences::GetString("LocalSavedLanguage"), "German");
}

TEST(LocalizationTest, TheRecordWinsOverTheDevicesChoice) {
    // A stored name that matches no language counts as English.
    Preferences::SetString("LocalSavedLanguage", "Klingon");
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::English);
    Preferences::SetString("LocalSavedLanguage", "French");
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::French);
    // The record holds a number and the preference a name. Here 3 means Italian, and it wins
    // although the preference still says French.
    persistence::gameDataRecord->selectedLanguage = 3;
    EXPECT_EQ(core::LocalizationManager::CurrentLanguage(), core::Languages::Italian);
}

// Russian goes by the last digits: 21 ends in 1 and is "one", 104 ends in 4 and is "few", but 11
// and 112 fall in the 11 to 14 exception and are "many". French and Portuguese count 0 as "one",
// and French and Spanish use "many" for whole millions. Japanese has a single form.
TEST(LocalizationTest, EachLanguageCountsInItsOwnForms) {
    using core::Languages;
    const struct {
        Languages language;
        long long count;
        std::string_view form;
    } cases[] = {
        {Languages::English, 1, "one"},        {Languages::English, 0, "other"},
        {Languages::German, 1, "one"},         {Languages::French, 0, "one"},
        {Languages::French, 2, "other"},       {Languages::French, 3000000, "many"},
        {Languages::Portuguese, 0, "one"},     {Languages::Italian, 0, "other"},
        {Languages::Spanish, 1000000, "many"}, {Languages::Russian, 21, "one"},
        {Languages::Russian, 11, "many"},      {Languages::Russian, 104, "few"},
        {Languages::Russian, 112, "many"},     {Languages::Japanese, 1, "other"},
    };
    for (const auto& [language, count, form] : cases) {
        // The language and count are added to the message because the loop would otherwise not
        // tell which row failed.
        EXPECT_EQ(core::PluralFormOf(language, count), form) << EnumName(language) << count;
    }
}

TEST(LocalizationTest, CountedTextsTakeTheFormOfTheCount) {
    test::UseContent({{"q/q.en.json", R"({"Win#one": "Win {0} level", "Win#other": "Win {0} levels",
                                           "Plain": "Cook {0}"})"},
                      {"q/q.ru.json", R"({"Win#one": "Пройдите {0} уровень",
                                           "Win#few": "Пройдите {0} уровня",
                                           "Win#many": "Пройдите {0} уровней",
                                           "Plain": "Готовьте {0}"})"},
                      {"q/q.ja.json", R"({"Win#other": "{0}回クリア", "Plain": "{0}"})"}});
    core::LocalizationManager::ChangeLanguage(core::Languages::English);
    EXPECT_EQ(core::LocalizeCount("Win", 1), "Win 1 level");
    EXPECT_EQ(core::LocalizeCount("Win", 0), "Win 0 levels");
    // A key without forms is used as it is, whatever the count.
    EXPECT_EQ(core::LocalizeCount("Plain", 1), "Cook 1");
    core::LocalizationManager::ChangeLanguage(core::Languages::Russian);
    // 22 ends in 2 and takes "few"; 25 takes "many".
    EXPECT_EQ(core::LocalizeCount("Win", 22), "Пройдите 22 уровня");
    EXPECT_EQ(core::LocalizeCount("Win", 25), "Пройдите 25 уровней");
    core::LocalizationManager::ChangeLanguage(core::Languages::French);  // no French file
    EXPECT_EQ(core::LocalizeCount("Win", 1), "Win 1 level");
}

TEST(LocalizationTest, TheContentCheckAsksForEveryFormThatALanguageCounts) {
    // English has only some of the forms, yet each language is measured by its own rules: Russian
    // needs one, few and many, Japanese just other. Lose has a counted form but no "other", which
    // is reported separately with its line.
    test::UseContent({{"q/q.en.json", R"({"Win#other": "Win {0} levels", "Lose#one": "Lose {0}"})"},
                      {"q/q.ru.json", "{}"},
                      {"q/q.ja.json", "{}"}});
    const auto problems = ContentReport::CheckEverything().Problems();
    for (const char* problem : {"q.ru.json: lacks \"Win#one\"", "q.ru.json: lacks \"Win#few\"",
                                "q.ru.json: lacks \"Win#many\"", "q.ja.json: lacks \"Win#other\"",
                                "q.en.json: lacks \"Win#one\"",
                                "q.en.json:1: counts \"Lose#one\" but lacks \"Lose#other\""}) {
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(problem)));
    }
    // Asking Japanese for "one" would be wrong, since no count ever selects it.
    EXPECT_THAT(problems, Not(testing::Contains(testing::HasSubstr("q.ja.json: lacks \"Win#one"))));
}

TEST(LocalizationTest, JapaneseMarksGetExactlyOneSpace) {
    // The first mark gains a space, the second already has one and gets no other, and the last
    // gains one even at the end of the text.
    EXPECT_EQ(core::LocalizationManager::AddLineBreaks("はい。いいえ、 さあ！"),
              "はい。 いいえ、 さあ！ ");
}

}  // namespace
}  // namespace corvane
