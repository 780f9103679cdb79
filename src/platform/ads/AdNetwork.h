#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace corvane::platform {

ENUM(AdType, Banner, Interstitials, RewardVideos, Offerwall);

struct AdInfo {
    AdType type = AdType::RewardVideos;
    std::string adUnit{};
    std::string network{};
    std::string placement{};
    double revenue = 0;  ///< US dollars for this one impression
};

/// What happens to a shown ad. It ends with exactly one of `Closed` and `Failed`.
enum class AdEvent { Opened, Clicked, Rewarded, Closed, Failed };

/// A simulated ad network: it holds one ad of each type, and shows it on a sheet. While an ad is
/// up, the game is out of focus.
class AdNetwork : public engine::Tracked {
public:
    using Listener = engine::Action<AdEvent, const AdInfo&>;

    /// Its ads pay these prices per thousand impressions, in turn.
    AdNetwork(std::string name, std::vector<double> prices)
        : name(std::move(name)), prices(std::move(prices)) {}

    /// Until then it loads nothing.
    void Initialize(const std::string& appKey) { key = appKey; }
    bool IsInitialized() const { return !key.empty(); }

    /// Fetches an ad once the device is online; none comes unless it pays at least `bidPrice`.
    void Load(AdType type, double bidPrice = 0);
    bool IsReady(AdType type) const { return Slot(type).has_value(); }
    /// Uses up the loaded ad.
    void Show(AdType type, const std::string& placement, Listener listener);

    /// What ad partners know this device by.
    static std::string AdvertisingId();

    engine::Event<const AdInfo&> loaded;
    engine::Event<const AdInfo&> impression;

private:
    void Fill(AdType type, double bidPrice);
    std::optional<AdInfo>& Slot(AdType type) { return ads[static_cast<int>(type)]; }
    const std::optional<AdInfo>& Slot(AdType type) const { return ads[static_cast<int>(type)]; }

    std::string name;
    std::vector<double> prices;
    std::string key;
    std::array<std::optional<AdInfo>, 4> ads;
    std::size_t shownCount = 0;
};

}  // namespace corvane::platform
