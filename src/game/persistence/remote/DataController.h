#pragma once

#include "engine/assets/Resources.h"

namespace corvane::persistence {

/// The one asset of a settings type, loaded on first use and again after an unload:
/// `DataController<SmartPlatingDataVariables>::Data()->isSmartPlating`.
template <class T>
class DataController {
public:
    static engine::Ref<T> Data() {
        static engine::Ref<T> data;
        if (!data) data = engine::Resources::Only<T>();
        return data;
    }
};

}  // namespace corvane::persistence
