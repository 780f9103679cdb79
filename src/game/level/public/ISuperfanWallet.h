#pragma once

#include "game/core/level/LevelTypes.h"
#include "game/persistence/records/SuperfanData.h"

namespace corvane::level {

/// The superfans that clan mates have sent, as the screens before a level need them. The clans
/// register it; without it those screens say nothing of superfans.
class ISuperfanWallet {
public:
    virtual ~ISuperfanWallet() = default;

    /// Switched on, for a player who has an id.
    virtual bool IsFeatureAvailable() const = 0;
    virtual bool IsClanUnlocked() const = 0;
    virtual int ClanUnlockLevel() const = 0;

    virtual persistence::SuperfanData& Data() = 0;
    virtual void SaveData() = 0;
    /// The unused gifts of one character.
    virtual int GetSuperfanWalletCount(SuperfanType type) = 0;
    /// Who the starter gifts come from.
    virtual std::array<std::string, 4> BotIds() const = 0;
    /// Brings in new gifts, and says whether that worked.
    virtual void Fetch(engine::Action<bool> onComplete) = 0;

    /// Zero or less when the player may ask for more.
    virtual engine::TimeSpan InviteCooldown() const = 0;
    /// Opens the clan board on the request for superfans.
    virtual void OpenInvite(const Component& from) = 0;
};

}  // namespace corvane::level
