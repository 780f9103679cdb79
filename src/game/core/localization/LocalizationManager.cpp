#include "game/core/localization/LocalizationManager.h"

#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/support/Preferences.h"
#include "engine/text/Paragraph.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/localization/LanguageChoice.h"
#include "game/core/localization/LocalizationDataController.h"
#include "platform/device/Device.h"

namespace corvane::core {
namespace {

LanguageChoiceStore& Store() {
    static LanguageChoiceStore store;
    return store;
}

constexpr char kLocalLanguageKey[] = "LocalSavedLanguage";
/// How many made texts each of the two generations keeps: a text made long ago, and shown
/// still, outlives many countdowns that are made anew each second.
constexpr std::size_t kMadeTextsKept = 4096;
constexpr std::string_view kJapanesePunctuation[] = {"？", "。", "、", "！"};

[[maybe_unused]] const bool isResolverSet = [] {
    Text::SetKeyResolver([](std::string_view key) { return Localize(key); });
    return true;
}();

Languages ChosenLanguage() { return Store().read ? Store().read() : Languages::None; }

/// How the player's language groups the digits of a number and marks its decimals, and where
/// its lines may break: Japanese between phrases and Korean between words, not inside a word.
void UseConventionsOf(Languages language) {
    static Languages used = Languages::None;
    if (language == used) return;
    used = language;
    const std::string code(CodeOf(language));
    Paragraph::SetLineBreakLocale(language == Languages::Japanese ? code + "@lw=phrase"
                                  : language == Languages::Korean ? code + "@lw=keepall"
                                                                  : code);
    constexpr std::string_view kNoBreakSpace = "\u00a0";
    switch (language) {
        case Languages::German:
        case Languages::Spanish:
        case Languages::Italian:
        case Languages::Portuguese: SetNumberSeparators(".", ","); break;
        case Languages::French:
        case Languages::Russian: SetNumberSeparators(kNoBreakSpace, ","); break;
        default: SetNumberSeparators(",", ".");
    }
}

/// The texts that `Localize` made lately and how to make each again. When the newer generation
/// is full it becomes the older one, so what a screen shows now is found.
struct MadeTexts {
    using Generation = std::unordered_map<std::string, std::function<std::string()>>;
    Generation newer, older;

    const std::function<std::string()>* Find(const std::string& text) const {
        for (const Generation* generation : {&newer, &older}) {
            if (const auto at = generation->find(text); at != generation->end()) return &at->second;
        }
        return nullptr;
    }
};

MadeTexts& Made() {
    static auto& made = *new MadeTexts;
    return made;
}

/// Every text on the scene that `Localize` made, in the language now in force.
void RemakeShownTexts() {
    for (const Ref<Text>& text : FindObjectsOfType<Text>(true)) {
        if (!text->GetKey().empty()) continue;
        const auto* remake = Made().Find(text->GetText());
        // A copy: making the text again remembers it, which may turn the generations over.
        if (remake) text->SetText(std::function<std::string()>(*remake)());
    }
}

}  // namespace

void detail::RememberMade(const std::string& text, std::function<std::string()> remake) {
    MadeTexts& made = Made();
    if (made.newer.size() >= kMadeTextsKept) made.older = std::exchange(made.newer, {});
    made.newer.insert_or_assign(text, std::move(remake));
}

Languages LocalizationManager::CurrentLanguage() {
    if (const Languages chosen = ChosenLanguage(); !CodeOf(chosen).empty()) return chosen;
    const std::string saved = Preferences::GetString(kLocalLanguageKey);
    const auto language = saved.empty() ? LanguageOfCode(platform::Device::LanguageCode())
                                        : ParseEnum<Languages>(saved);
    return language && !CodeOf(*language).empty() ? *language : Languages::English;
}

namespace {

/// The language in force, its number conventions set.
Languages CurrentLanguageInUse() {
    const Languages language = LocalizationManager::CurrentLanguage();
    UseConventionsOf(language);
    return language;
}

}  // namespace

void KeepLanguageChoiceIn(LanguageChoiceStore store) { Store() = store; }

void LocalizationManager::ChangeLanguage(Languages language) {
    if (Store().write) Store().write(language);
    Preferences::SetString(kLocalLanguageKey, EnumName(language));
    UseConventionsOf(language);
    Text::RefreshAll();
    RemakeShownTexts();
    Fire<OnLanguageChanged>();
}

std::string LocalizationManager::Get(std::string_view key, std::string_view defaultValue) {
    if (IsBlank(key)) return std::string(defaultValue);
    for (const Languages language : {CurrentLanguageInUse(), Languages::English}) {
        const TextTable& table = LocalizationDataController::GetLocalizationData(language);
        if (const auto text = table.find(key); text != table.end())
            return AddLineBreaks(text->second);
    }
    return std::string(defaultValue);
}

std::string LocalizationManager::AddLineBreaks(std::string text) {
    for (const std::string_view mark : kJapanesePunctuation) {
        if (!Contains(text, mark)) continue;
        const std::string spaced = std::string(mark) + ' ';
        text = Replace(Replace(text, spaced, mark), mark, spaced);
    }
    return text;
}

std::string Localize(std::string_view key) {
    std::string text = LocalizationManager::Get(key, "");
    if (!text.empty()) {
        detail::RememberMade(text, [key = std::string(key)] { return Localize(key); });
        return text;
    }
    if (IsBlank(key)) return text;
    // Once, and counted, so that a journey which meets a raw key fails.
    static std::set<std::string, std::less<>> missing;
    if (missing.emplace(key).second) {
        ContentReport::Complain(
            ContentError({}, Format("no *.en.json file has the text \"{0}\"", key)));
    }
    return std::string(key);
}

namespace {

std::optional<std::string> CountedForm(std::string_view key, long long count) {
    const Languages current = CurrentLanguageInUse();
    for (const Languages language : {current, Languages::English}) {
        const TextTable& table = LocalizationDataController::GetLocalizationData(language);
        for (const std::string_view form :
             {PluralFormOf(language, count), std::string_view("other")}) {
            const auto text = table.find(Format("{0}#{1}", key, form));
            if (text != table.end()) return LocalizationManager::AddLineBreaks(text->second);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string CountedText(std::string_view key, long long count) {
    if (auto text = CountedForm(key, count)) return *text;
    return Localize(key);
}

std::string CountedText(std::string_view key, long long count, std::string_view fallback) {
    if (auto text = CountedForm(key, count)) return *text;
    return LocalizationManager::Get(key, fallback);
}

std::string Localize(const LocalizedString& text) {
    return LocalizationManager::Get(text.Key, text.Text);
}

std::string LocalizeOr(std::string_view key, std::string_view fallback) {
    std::string text = LocalizationManager::Get(key, fallback);
    detail::RememberMade(text, [key = std::string(key), fallback = std::string(fallback)] {
        return LocalizeOr(key, fallback);
    });
    return text;
}

}  // namespace corvane::core
