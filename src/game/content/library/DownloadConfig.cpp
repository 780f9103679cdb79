/*
 * Applies a tag's remote settings to a load, leaving alone what the tag does not set, and turns
 * priorities into waiting slots.
 */
#include "game/content/library/DownloadConfig.h"

namespace corvane::content {

REGISTER(DownloadConfig);

void DownloadConfig::SetProperties(const std::string& tag, AsyncOperation& operation) {
    const auto info = std::ranges::find(list, tag, &DownloadInfo::tag);
    if (info == list.end()) return;
    if (info->timeOutDuration > 0) operation.SetTimeOut(info->timeOutDuration);
    if (info->priority >= 0) operation.SetPriority(GetInternalPriority(info->priority));
    if (info->cacheToDisk) operation.CacheToDisk();
    if (info->loadFromDiskIfExists) operation.LoadFromDiskIfExists();
    operation.Unload(info->unloadMode);
}

int DownloadConfig::GetInternalPriority(int priority) {
    constexpr int kPriorityMultiplier = 1000;
    if (maxParallelDownloads <= 0) return priority;
    // With a maximum of 3, the first three loads of priority 2 get 2000 and the next three get
    // 2001, which wait for them.
    const int slot = loadsByPriority[priority]++ / maxParallelDownloads;
    return priority * kPriorityMultiplier + std::min(slot, kPriorityMultiplier);
}

}  // namespace corvane::content
