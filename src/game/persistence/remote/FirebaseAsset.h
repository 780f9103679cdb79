#pragma once

#include <string>

#include "engine/Engine.h"

namespace corvane::persistence {

/// On the bus when every remote setting should be read again.
struct OnFirebaseRemoteConfigDataFetchedSignal {
    bool target = false;  ///< the values were fetched and activated in this run
};

/// On the bus when content that the checks of remote values rely on has changed, as the reward
/// catalogue: a value refused before is tried again.
struct RemoteValuesRecheckSignal {};

/// On the bus each time a remote value that is part of an experiment is applied.
struct ExperimentAnalyticsValues {
    std::string expName;
    std::string variantName;
};

/// Settings with authored defaults, which the remote value of `key` overwrites member by member.
class FirebaseAsset : public Asset {
    ASSET(FirebaseAsset, Asset, key, experimentName, variantName, overrideDefaults, isExperimentOn)

public:
    /// Whether the service holds a value for the key.
    bool IsSyncedWithServer() const;
    /// Applies the current remote value. One that does not fit, is not usable or fails the content
    /// check of the shipped values is logged and changes nothing.
    void OnFirebaseDataFetched();

    std::string key;
    std::string experimentName;
    std::string variantName;
    bool overrideDefaults = true;
    bool isExperimentOn = false;

protected:
    void OnEnable() override;

    virtual void OnUpdatedValues() {}
    /// Whether the values just applied can be used; if not, the earlier ones return.
    virtual bool AreValuesUsable() const { return true; }

private:
    void HandleFirebaseDataFetched(const OnFirebaseRemoteConfigDataFetchedSignal&);
    void HandleRecheck(const RemoteValuesRecheckSignal&);
    void Deserialize(const std::string& text);

    bool wasRemoteValueRefused = false;
};

}  // namespace corvane::persistence
