#pragma once

#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

/// Lists the appliances below its object, in the order in which they are offered items.
class ApplianceProvider : public Component {
    COMPONENT(ApplianceProvider, Component)

public:
    template <class T>
    std::vector<Ref<T>> GetAppliancesHavingComponent() {
        std::vector<Ref<T>> found;
        for (const auto& appliance : GetAllAppliances()) {
            if (const auto component = appliance->GetComponent<T>()) found.push_back(component);
        }
        return found;
    }

private:
    const std::vector<Ref<Appliance>>& GetAllAppliances();

    std::vector<Ref<Appliance>> applianceList;
};

}  // namespace corvane::kitchen
