/*
 * Builds the catalogue of APIs from the MasterApi assets and lets JSON data switch its entries on
 * and off. Both the constructor and later additions go through TryAddNewApi(), which keeps ids and
 * events unique so that lookups have one answer.
 */
#include "game/backend/api/ApiConfigManager.h"

namespace corvane::backend {
namespace {

bool Refuse(const char* reason) {
    Log::Warning("Api", reason);
    return false;
}

// Works on one level of the list and calls itself for the dependent APIs, so a nested id is only
// looked for below its own parent.
template <class Entry>
void ApplyFlags(const Json& flags, std::vector<Entry>& entries) {
    for (const Json& flag : flags.Items()) {
        const auto entry =
            std::ranges::find(entries, flag["id"].AsString(), &ServerControlData::id);
        // Ids that are not in the catalogue are skipped; flags never add entries.
        if (entry == entries.end()) continue;
        // A flag without a usable "isEnabled" switches the entry on, even if its asset has it off.
        entry->isEnabled = flag["isEnabled"].AsBool(true);
        ApplyFlags(flag["autoApiList"], entry->autoApiList);
    }
}

}  // namespace

ApiConfigManager::ApiConfigManager() {
    for (const auto& api : Resources::LoadAll<MasterApi>()) {
        // The asset's name serves as the id, so renaming an asset changes which flag applies to
        // it.
        TryAddNewApi({{api->Name(), api->isEnabled}, api->apiEvent, api});
    }
}

const ApiInfo* ApiConfigManager::Find(Ref<ApiEvent> event) const {
    for (const ApiInfo& info : apiInfos) {
        if (info.apiEvent == event) return &info;
    }
    return nullptr;
}

bool ApiConfigManager::TryAddNewApi(ApiInfo info) {
    if (Find(info.apiEvent)) return Refuse("Api is already exists in collection.");
    if (info.id.empty()) return Refuse("Invalid Api Id.");
    if (std::ranges::count(apiInfos, info.id, &ApiInfo::id) > 0)
        return Refuse("Duplicate unique Id.");
    apiInfos.push_back(std::move(info));
    return true;
}

bool ApiConfigManager::UpdateEnableStatus(const std::string& liveOpsJsonData) {
    if (liveOpsJsonData.empty()) return Refuse("Invalid Json.");
    const auto data = Json::TryParse(liveOpsJsonData);
    if (!data || !data->IsObject()) return Refuse("No Data. Might be invalid Json.");
    ApplyFlags((*data)["apiInfos"], apiInfos);
    // True means that the data could be read, not that a flag matched an entry.
    return true;
}

}  // namespace corvane::backend
