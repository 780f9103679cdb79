/*
 * Loads assets through a queue and lends out instances of loaded templates. The front of the queue
 * is the request being loaded, and it stays there until OnLoaded, so another ask for its key joins
 * it. The pool tracks lent instances in used and returned ones in avail.
 */
#include "game/content/loading/AddressableAssetLoader.h"

namespace corvane::content {

REGISTER(AddressablePool);

void AddressableAssetLoader::Load(const std::string& key, AssetLoad::Answer result) {
    const auto waiting = std::ranges::find(queue, key, &Request::key);
    if (waiting != queue.end()) return waiting->results.push_back(std::move(result));
    queue.push_back({key, {std::move(result)}});
    if (queue.size() == 1) LoadNext();
}

void AddressableAssetLoader::LoadNext() {
    running = AssetLoad::Start(queue.front().key, {this, &AddressableAssetLoader::OnLoaded});
}

void AddressableAssetLoader::OnLoaded(const AddressableLoadAssetResponse& response) {
    const Request request = std::move(queue.front());
    queue.pop_front();
    if (response.IsLoaded()) loaded[request.key] = running;
    running = nullptr;
    // This comes before the results are told: one that calls Load on an empty queue starts its
    // load there, and LoadNext after that would start it twice.
    if (!queue.empty()) LoadNext();
    for (const auto& result : request.results) result(response);
}

void AddressablePool::GetObject(const std::string& key, Action<Ref<GameObject>> result) {
    loader.Load(key, {this, [=, this](const AddressableLoadAssetResponse& response) {
                          const auto original = response.Object.As<GameObject>();
                          if (!original) return result({});
                          const auto spare = avail.extract(key);
                          // A spare may have been destroyed meanwhile, and then a new instance is
                          // made.
                          const auto instance =
                              spare && spare.mapped() ? spare.mapped() : Instantiate(original);
                          used[instance] = key;
                          instance->SetActive(true);
                          result(instance);
                      }});
}

void AddressablePool::ReleaseObject(Ref<GameObject> instance) {
    // A second release of the same instance finds no entry and does nothing.
    const auto entry = used.extract(instance);
    if (!entry || !instance) return;
    instance->SetActive(false);
    instance->SetParent(this);
    avail.emplace(entry.mapped(), instance);
}

void AddressablePool::ReleaseAll() {
    used.clear();
    avail.clear();
    Object()->DestroyChildren();
    loader.UnloadAll();
}

}  // namespace corvane::content
