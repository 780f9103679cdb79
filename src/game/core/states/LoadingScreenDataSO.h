#pragma once

#include "game/core/Core.h"

namespace corvane::flow {

/// How far the current load is: written by whoever loads, shown by the loading screen.
class LoadingScreenDataSO : public Singleton<LoadingScreenDataSO> {
public:
    void UpdateData(float newProgress);
    /// From 0 to 1.
    float Progress() const { return progress; }

private:
    float progress = 0;
};

}  // namespace corvane::flow
