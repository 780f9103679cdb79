#pragma once

#include <functional>
#include <string_view>

#include "game/economy/public/Grant.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::economy {

/// One change of the player's balance, stock or claim: a purchase, a reward, a level's coins, a
/// claim, an event's prize. `Run` makes it and the mark that it was made one step on disk, so that
/// a kill at any moment pays it exactly once:
///
///     economy::Run({.name = "postcard",
///                   .Query = [&] { return !box->claimed.contains(card); },
///                   .Execute = [&] {
///                       economy::ClaimRewards({.rewardId = Reward(card), .source = "postcards"});
///                       box->claimed.insert(card);  // the mark
///                       box.Save();
///                   },
///                   .Tell = [&] { Fire(PostcardSignal{card}); },  // its reporters
///                   .Report = [self = Ref(this)] {  // the screen may have closed since
///                       if (self) flow::Raise(*self, economy::kShowRewardsEvent);
///                   }});
///
/// A purchase names its `price`, so that the balance is checked and taken in the same step.
struct Grant {
    /// Names it in the log and in the driver's count of grants.
    std::string_view name;
    /// Taken from the wallet first, in the same step; a shortfall stops the grant. No currency, no
    /// price.
    CurrencyConsumer price{};
    /// Whether it may happen now. It changes nothing; none means that it always may.
    std::function<bool()> Query{};
    /// The goods, the claim and the mark that they were given, after the price is paid.
    std::function<void()> Execute{};
    /// What analytics hears of it, in its step after `Execute`: it is kept with the grant and
    /// leaves once that is on disk, exactly once, even if a kill comes in between.
    std::function<void()> Tell{};
    /// At the first frame that finds the grant on the disk (`persistence::OnceSaved`): popups and
    /// the outside world. That is after this call has returned, inside another grant once the
    /// outermost one is written, and never if a kill or a failure cuts it off; so it captures what
    /// it needs by value, and a screen by `Ref`, which may have closed by then.
    std::function<void()> Report{};
    /// Once, at the first frame that finds the grant handed to a disk that refused it (a full
    /// disk): `Report` then waits for a retry that writes it, which may never come, and what must
    /// not wait so long (the popup chain's hold on the map) lets go here.
    std::function<void()> Refused{};
};

enum class GrantResult {
    Done,
    Refused,  ///< `Query` said no: nothing changed
    Short,    ///< the wallet could not pay the price: nothing changed
};

/// Asks `Query`, then opens the transaction, takes the price and runs `Execute` and `Tell` in it;
/// once the transaction is on the disk, it counts the grant and runs `Report`. An exception from
/// `Execute` leaves the player as before, and goes on up. A run inside another grant (or an open
/// `persistence::Transaction`) joins its step: `Done` then says that it is made in that step, and
/// it is counted and reported once the outermost step is written, or never if that one fails.
GrantResult Run(const Grant& grant);

/// How many grants of this name have been made since the launch.
int GrantsMade(std::string_view name);

}  // namespace corvane::economy
