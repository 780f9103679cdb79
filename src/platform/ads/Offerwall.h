#pragma once

#include <string>

#include "platform/ads/Consent.h"

namespace corvane::platform {

/// The simulated offerwall: a few offers, each of which pays once a day.
class Offerwall : public engine::Tracked {
public:
    struct Privacy {
        ConsentStatus consent = ConsentStatus::Unknown;
        bool isBelowConsentAge = true;
    };

    /// Connects once the device is online.
    void Connect(const std::string& sdkKey, Privacy given);
    bool IsConnected() const { return isConnected; }
    const Privacy& GetPrivacy() const { return privacy; }

    void Show();

    /// The credits of a completed offer, which counts as paid when this returns.
    engine::Event<int> earned;

private:
    void TakeAnswer(const std::string& answer);

    Privacy privacy;
    bool isConnected = false;
};

}  // namespace corvane::platform
