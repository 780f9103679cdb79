/*
 * Loads scenes and searches the tree of the current one. Both ways of loading build the new scene
 * asleep beside the old one and then hand it to Activate, which destroys the old scene, links the
 * new objects in and wakes them. LoadAsync spreads this over frames in a routine and reports
 * through a shared SceneLoad.
 */
#include "engine/scene/Scenes.h"

#include "engine/assets/ContentIndex.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

constexpr std::string_view kSceneExtension = ".scene.xml";
constexpr float kReadyToActivate = 0.9f;

std::string activeName;
int loadsUnderWay = 0;

GameObject* BuildScene(std::string_view name) {
    const auto file = ContentIndex::Find(name, kSceneExtension);
    if (!file) throw ContentError("There is no scene \"" + std::string(name) + "\"");
    return BuildTemplate(ExpandTemplateFile(*file));
}

// The name is held by value because activeName is overwritten here, and a caller may have passed
// ActiveName() to reload the scene.
void Activate(GameObject* scene, std::string name) {
    Lifecycle::DestroyScene();
    const std::string previous = std::exchange(activeName, name);
    // Everything is in the scene before any of it wakes, so that it can find its neighbours.
    const auto objects = scene->Children();
    for (const Ref<GameObject>& object : objects) Lifecycle::Link(*object, nullptr);
    // Only the emptied container is left to destroy; its children are top-level objects by now.
    DestroyImmediate(scene);
    for (const Ref<GameObject>& object : objects) {
        // The hooks of an object woken earlier may have destroyed this one.
        if (object) Lifecycle::Sync(*object);
    }
    Scenes::Changed().Invoke(previous, name);
}

Routine LoadOverFrames(std::string name, Shared<SceneLoad> load) {
    // Counts in its destructor, so the load is also taken off if the routine ends by an exception.
    // IsLoading stays true while Changed and completed are raised.
    struct UnderWay {
        UnderWay() { ++loadsUnderWay; }
        UnderWay(const UnderWay&) = delete;
        ~UnderWay() { --loadsUnderWay; }
    } underWay;
    co_await NextFrame();
    GameObject* scene = nullptr;
    try {
        scene = BuildScene(name);
    } catch (const ContentError& error) {
        Log::Error("Scenes", error.what());
        load->hasFailed = true;
    }
    if (scene) {
        load->progress = kReadyToActivate;
        co_await NextFrame();
        co_await Until([&] { return load->allowActivation; });
        load->progress = 1;
    }
    // Set before Activate, so the new scene's hooks already see the load as done; completed
    // follows once they have run. After a failure progress stays 0.
    load->isDone = true;
    if (scene) Activate(scene, name);
    load->completed.Invoke();
}

}  // namespace

bool Scenes::Exists(std::string_view name) {
    return ContentIndex::Find(name, kSceneExtension).has_value();
}

// BuildScene finishes before Activate begins, so if it throws the old scene is untouched.
void Scenes::Load(std::string_view name) { Activate(BuildScene(name), std::string(name)); }

Shared<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    // The routine belongs to an owner outside the scene tree, so destroying the old scene does not
    // end the load.
    static const Tracked loader;
    auto load = MakeShared<SceneLoad>();
    RoutineRunner::Start(&loader, LoadOverFrames(std::string(name), load));
    return load;
}

bool Scenes::IsLoading() { return loadsUnderWay > 0; }

const std::string& Scenes::ActiveName() { return activeName; }

Event<const std::string&, const std::string&>& Scenes::Changed() {
    static Event<const std::string&, const std::string&> changed;
    return changed;
}

std::vector<EngineObject*> Scenes::FindAll(TypeQuery query, bool includeInactive) {
    std::vector<EngineObject*> all;
    for (const GameObject* root : Roots()) {
        if (!includeInactive && !root->IsActiveSelf()) continue;
        const auto found =
            root->FindAll(query, includeInactive ? Reach::AllChildren : Reach::ActiveChildren);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

EngineObject* Scenes::FindFirst(TypeQuery query, bool includeInactive) {
    const Reach reach = includeInactive ? Reach::AllChildren : Reach::ActiveChildren;
    for (const GameObject* root : Roots()) {
        if (!includeInactive && !root->IsActiveSelf()) continue;
        if (EngineObject* found = root->FindFirst(query, reach)) return found;
    }
    return nullptr;
}

// For "a/b/c" this looks for an active "a", then for "b/c" inside it. If the inner object is
// missing or inactive, the search goes on with the next "a".
Ref<GameObject> FindObject(std::string_view path) {
    const std::size_t slash = path.find('/');
    for (const Ref<GameObject>& object : FindObjectsOfType<GameObject>()) {
        if (object->Name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return object;
        const auto inner = object->Find(path.substr(slash + 1));
        if (inner && inner->IsActive()) return inner;
    }
    return {};
}

std::vector<Ref<GameObject>> FindObjectsWithTag(std::string_view tag) {
    auto objects = FindObjectsOfType<GameObject>();
    std::erase_if(objects, [&](const Ref<GameObject>& object) { return object->Tag() != tag; });
    return objects;
}

}  // namespace corvane::engine
