/*
 * Adds gifts to the player's wallet and reads the superfan type back out of one. AddItems stamps
 * each gift with UTC times and stores the type in its report under "characterId", the key under
 * which TryGetSuperfanType finds it.
 */
#include "game/persistence/records/SuperfanData.h"

#include "engine/support/Clock.h"
#include "engine/support/Strings.h"

namespace corvane::persistence {

using namespace engine;

namespace {

constexpr int kGiftLifeDays = 7;
// Matched to the sender ids by index, so it needs an entry for each of the four.
constexpr std::array kDefaultSuperfanTypes{1, 1, 2, 2};

}  // namespace

std::optional<int> GiftData::TryGetSuperfanType(const std::string& key) const {
    const Json& value = report[key];
    // A string is parsed as it stands and other values through their JSON text, so "2" and 2 both
    // give 2.
    return ParseInt(value.IsString() ? value.AsString() : value.Dump());
}

void SuperfanData::GiveDefaultSuperFan(const std::string& playerId,
                                       const std::array<std::string, 4>& senderIds) {
    // The flag is only read here: each call made before it is set appends four more gifts.
    if (playedUnlockSequence) return;
    for (std::size_t i = 0; i < senderIds.size(); ++i) {
        AddItems(playerId, senderIds[i], kDefaultSuperfanTypes[i]);
    }
}

void SuperfanData::AddItems(const std::string& receiver, const std::string& sender,
                            int superfanType) {
    const DateTime now = Clock::UtcNow();
    superfanWallet.push_back({
        .sender = sender,
        .receiver = receiver,
        .action = 1,
        .source = "SUPER_FAN",
        // Gifts are told apart by this time, so those of one second must differ.
        .sentTime = now.UnixSeconds() + std::ssize(superfanWallet),
        .expireTime = now.AddDays(kGiftLifeDays).UnixSeconds(),
        .meta = Meta{.isLocalizedKeys = true,
                     .title = "locKeyHelpTitle",
                     .description = "locKeyHelpDescription"},
        .report = Json::Object({{"characterId", superfanType}}),
    });
}

}  // namespace corvane::persistence
