/*
 * Turns a player's message into the body, tags and subject of a support ticket. The body is the
 * player's own words followed by labelled lines, which `TicketWriter` takes from its `provider`
 * and from the device. The provider keeps no copies: it reads the saved records, level progress,
 * wallet and settings at each call, so a ticket shows their state when it is written. The one
 * thing the writer remembers between calls is the last article's labels, which must be saved
 * before the tags are asked for and are used up by that.
 */
#include "game/support/SupportTickets.h"

#include <thread>

#include "engine/render/Bitmap.h"
#include "engine/support/EmailAddress.h"
#include "engine/support/Settings.h"
#include "engine/support/Strings.h"
#include "game/backend/public/ApiCatalog.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/localization/Localize.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/Settings.h"
#include "game/support/public/SupportSignals.h"
#include "platform/device/Device.h"

namespace corvane::support {

namespace {

/// In letters: a topic longer than this is cut at a word, and ends in an ellipsis.
constexpr std::size_t kLongestTopic = 40;

/// The first line of the player's words, as much of it as a title holds.
std::string TopicOf(const std::string& body) {
    std::string line = Trim(Split(Trim(body), '\n').front());
    // Length is counted in decoded letters, not bytes, so the cut cannot fall inside a letter that
    // takes several bytes.
    const std::u32string letters = DecodeUtf8(line);
    if (letters.size() <= kLongestTopic) return line;
    // The view points into `letters`, which has to live until the cut is encoded again.
    std::u32string_view cut = std::u32string_view(letters).substr(0, kLongestTopic);
    // The cut goes back to the last space among the first 40 letters: if that is at index 36,
    // letters 0 to 35 stay. With no space there, all 40 stay and a long word is broken. The
    // ellipsis comes on top of the limit.
    if (const auto space = cut.rfind(U' '); space != std::u32string_view::npos && space > 0)
        cut = cut.substr(0, space);
    return EncodeUtf8(cut) + "\u2026";
}

}  // namespace

bool MetaDataProviderForCustomerSupport::HasUserUpdatedLanguage() const {
    return !persistence::settingsRecord->localization.isSystemLanguage;
}

// While the language still follows the system, the answer is English whatever the system's
// language is.
std::string MetaDataProviderForCustomerSupport::UserLanguage() const {
    return HasUserUpdatedLanguage() ? persistence::settingsRecord->localization.language
                                    : std::string("English");
}

std::string MetaDataProviderForCustomerSupport::PlayerId() const {
    return backend::LoggedInPlayer().CurrentPlayerId;
}

std::string MetaDataProviderForCustomerSupport::GameData() const {
    using Progress = level::LevelProgressManager;
    // The level and the coin balance below belong to this last unlocked world, which need not be
    // the one being played; only "Current Restaurant" uses the current place.
    const unsigned lastWorld = Progress::GetLastUnlockedWorld();
    const unsigned lastRestaurant = Progress::GetLastUnlockedRestaurantByWorld(lastWorld);
    const persistence::AnalyticsData& counters = persistence::gameDataRecord->analyticsData;
    // An install date that can't be parsed leaves its line in the ticket with nothing after the
    // label.
    const auto installed = DateTime::TryParse(counters.str_InstallDate);
    // Restaurants are shown as one number, 1000 + 100 * world + restaurant, so restaurant 3 of
    // world 2 reads 1203. "Payer" goes by the count of completed purchases, not by the amount
    // spent.
    return Format(
        "\n- Current Level: {0}\n- Current Restaurant: {1}\n- Highest Restaurant: {2}"
        "\n- Gems Wallet: {3}\n- Coin Wallet: {4}\n- Payer: {5}\n- Life Time Value: {6}"
        "\n- Installed On: {7}",
        Progress::GetLevel(lastWorld, lastRestaurant),
        1000 + 100 * Progress::GetCurrentWorld() + Progress::GetCurrentRestaurant(),
        1000 + 100 * lastWorld + lastRestaurant,
        economy::Balance(persistence::CurrencyTypes::PremiumCurrency),
        economy::Balance(persistence::CurrencyTypes::GrindCurrency, lastWorld),
        counters.totalPurchaseCompleted > 0 ? "True" : "False",
        counters.totalPurchaseAmountInDollars,
        installed ? installed->ToString("dd-MMM-yyyy") : std::string());
}

std::string MetaDataProviderForCustomerSupport::AwsConfig() const {
    const Ref<persistence::AWSConfig> config = persistence::AWSConfig::GetInstance();
    return config ? EnumName(config->DeploymentEnvironment) : "NONE";
}

std::string MetaDataProviderForCustomerSupport::AzureEnvironment() const {
    return backend::BackendEnvironment();
}

std::string MetaDataProviderForCustomerSupport::FirebaseProjectId() const {
    return engine::Settings::Get("Cloud_TitleId", "ZIVODUV");
}

// Works on its own copy of the words and only appends, so the player's text stays whole at the
// top.
std::string TicketWriter::AddPreFilledInfoInTicketBody(std::string body) const {
    body += "\n\n==============";
    if (const std::string id = provider.PlayerId(); !id.empty()) body += "\n- Player ID: " + id;
    body += Format("\n- Game Version: {0}", platform::Device::kAppVersion);
    // The technical lines sit inside this condition too: without game data, the ticket leaves out
    // both sections and goes on with the device.
    if (const std::string game = provider.GameData(); !game.empty()) {
        body += "\n\n\n**Game Data**\n" + game;
        body += "\n\n\n**Tech Information**\n- Game Environment: " + provider.Environment();
        body += "\n- Azure Environment: " + provider.AzureEnvironment();
        body += "\n- Aws Config: " + provider.AwsConfig();
        body += "\n- Firebase Id: " + provider.FirebaseProjectId();
        // The content comes whole with the game and its bundles, under no profile of its own.
        body += "\n- Addressable Profile: ";
    }
    body += "\n\n\n**Device Information**";
    body += "\n- Device Model: " + platform::Device::Model();
    body += "\n- Device Name: " + platform::Device::Name();
    body += Format("\n- RAM: {0}", platform::Device::TotalMemoryMegabytes());
    body += "\n- OS: " + platform::Device::OperatingSystem();
    body += "\n- Device/Ad Id: " + platform::Device::UniqueIdentifier();
    body += "\n\n\n**CPU Information**\n- Type: " + platform::Device::ProcessorType();
    // The standard library may give 0 here when it can't tell the number of threads.
    body += Format("\n- Count: {0}\n- Frequency: {1}", std::thread::hardware_concurrency(),
                   platform::Device::ProcessorFrequencyMegahertz());
    // The game draws every frame itself, on the processor, into the window's picture.
    body += "\n\n\n**Graphic Support Information**\n- GPU ID: 0\n- GPU Name: Zivoduv rasterizer";
    // The rasterizer is part of the game, so it carries the game's version.
    body += Format("\n- GPU Version: {0}", platform::Device::kAppVersion);
    body += "\n- GPU Vender: Corvane\n- GPU Vender Id: 0\n- GPU Type: Software\n- GPU RAM: 0";
    body += Format("\n- Max Texture Size: {0}", engine::kLongestPictureSide);
    body += "\n- NP^2 Texture Support: Full";
    body += "\n\n\n**Other Info**\n- Mip Max Level: False\n- HDR Support: None";
    return body;
}

// Replaces what an earlier article left. Labels must hold no comma, because a comma is what parts
// them when they are split again.
void TicketWriter::SaveTagsFromCurrentArticleForTicket(const std::vector<std::string>& labels) {
    tagsFromLastArticle = Join(labels, ",");
}

std::vector<std::string> TicketWriter::AddTagsInTicketFromLastArticle(
    std::vector<std::string> tags) {
    // The new labels go behind the tags passed in, and duplicates are kept.
    if (!tagsFromLastArticle.empty()) {
        for (std::string& tag : Split(tagsFromLastArticle, ',')) tags.push_back(std::move(tag));
    }
    // Forgetting them here keeps the next ticket from carrying the labels of an article read
    // before this one.
    tagsFromLastArticle.clear();
    return tags;
}

std::string TicketWriter::GetSubjectOfTicket(const std::string& body, const std::string& userName,
                                             const std::string& email,
                                             const std::string& subjectField) const {
    // A filled-in subject field ends the work here: the full name is used, the words are not
    // looked at and no address is announced.
    if (!subjectField.empty()) return core::Localize("SupportTicketFor", userName, subjectField);
    const auto names = Split(Trim(userName), ' ');
    const std::string name = names.empty() ? std::string() : names.front();
    if (!email.empty()) {
        // The lambda holds its own copy of the address, since it runs after this call has returned
        // and the caller's string may be gone.
        core::CoroutineScheduler::RunInNextFrame(
            {[email] { Fire(UserEmailReceivedSignal{email}); }});
    }
    return core::Localize("SupportTicketAbout", name, TopicOf(body));
}

bool TicketWriter::ValidateEmail(std::string_view email) { return engine::IsEmailAddress(email); }

// Cuts at each comma outside quotes: a,"b,c",d gives a, then "b,c" with its quotes, then d. Fields
// are not trimmed.
std::vector<std::string> SplitCsv(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool isQuoted = false;
    for (const char c : line) {
        if (c == '"') {
            field += c;
            // A doubled quote flips this twice and so changes nothing, while a quote that is never
            // closed keeps the rest of the line in one field.
            isQuoted = !isQuoted;
        } else if (c == ',' && !isQuoted) {
            fields.push_back(std::exchange(field, {}));
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here. An empty line therefore gives one
    // empty field, and a line ending in a comma gives an empty last one.
    fields.push_back(field);
    return fields;
}

}  // namespace corvane::support
