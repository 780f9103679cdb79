/*
 * Answers questions about the screen: whether a name or a text is showing, what lies over an
 * object and where a tap on it would land. Names are looked up in the scene tree, while visibility
 * is worked out from the current draw order, and the answers about named objects join the two.
 * Nothing is kept between calls but the list of probes, which can make a name count as showing
 * without any object of that name.
 */
#include "game/core/drive/Sight.h"

#include <algorithm>
#include <unordered_set>

#include "engine/input/EventSystem.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Screen.h"
#include "engine/support/Regex.h"
#include "engine/ui/Text.h"
#include "game/core/drive/Command.h"

namespace corvane::drive {

namespace {

using ObjectSet = std::unordered_set<const GameObject*>;

// The least opacity, own alpha times inherited tint, at which a drawable still counts as visible:
// 0.1 under a tint of 0.1 gives 0.01 and is left out.
constexpr float kFaintest = 0.02f;

// A static inside the function, so that the list exists by the time a `Probe` in another source
// file registers itself during static initialisation, whatever the order of the files.
auto& Probes() {
    static std::vector<bool (*)(std::string_view)> probes;
    return probes;
}

Rect ScreenRect(const GameObject& object) {
    const Rect world = object.RawTransform().WorldRect();
    return Rect::FromCorners(EventSystem::ToScreen(world.Min(), &object),
                             EventSystem::ToScreen(world.Max(), &object));
}

// Keeps the draw order, which `CoverOf` relies on to tell what lies on top. A drawable must
// overlap both the view and its own clip, so one scrolled out of its clip is left out.
std::vector<Drawable*> VisibleDrawables() {
    std::vector<Drawable*> visible;
    for (const auto& [drawable, state] : DrawOrder::Current()) {
        const Vec2 scale = drawable->RawObject().RawTransform().WorldScale();
        if (drawable->Alpha() * state->tint.a < kFaintest || scale.x * scale.y == 0) continue;
        // Some things, such as skeletons, draw round a rectangle that has no size.
        const Rect rect = Insets{-1, -1, -1, -1}.Shrink(ScreenRect(drawable->RawObject()));
        if (rect.Overlaps(Screen::ViewRect().Intersection(state->clip)))
            visible.push_back(drawable);
    }
    return visible;
}

ObjectSet VisibleObjects() {
    ObjectSet objects;
    for (const Drawable* drawable : VisibleDrawables()) {
        // Ancestors count as visible along with what they hold. The climb stops at the first
        // object already in the set, since its own ancestors went in with it.
        const GameObject* object = &drawable->RawObject();
        while (object && objects.insert(object).second) object = object->RawParent();
    }
    return objects;
}

// Makes a text comparable with one line of a script: "<b>Play</b>" and "now" on two lines become
// "Play now".
std::string Plain(const Text& text) {
    return Replace(Regex::Replace(text.GetText(), "<[^>]*>", ""), "\n", " ");
}

// An inactive object hides its whole subtree from the search. In "Shop/Buy", "Buy" may lie at any
// depth below "Shop"; under objects of other names the search goes on for the full "Shop/Buy".
void Collect(const std::vector<GameObject*>& objects, std::string_view name,
             std::vector<Ref<GameObject>>& found) {
    const std::size_t slash = name.find('/');
    for (GameObject* object : objects) {
        if (!object->IsActive()) continue;
        if (object->Name() == name) found.push_back(object);
        const bool isOuter = slash != name.npos && object->Name() == name.substr(0, slash);
        Collect(object->RawChildren(), isOuter ? name.substr(slash + 1) : name, found);
    }
}

void Outline(const std::vector<GameObject*>& objects, const ObjectSet& visible, int depth,
             std::string& out) {
    for (const GameObject* object : objects) {
        // Skipping the subtree loses nothing, because `VisibleObjects` holds every ancestor of
        // what is drawn.
        if (!visible.contains(object)) continue;
        const Rect rect = ScreenRect(*object);
        const Vec2 corner = Screen::ToPixels(rect.Min());
        const Vec2 size = rect.Size() * Screen::Scale();
        out += std::string(2 * depth, ' ') + object->Name();
        if (const auto text = object->GetComponent<Text>()) out += " \"" + Plain(*text) + "\"";
        out += Format(" [{0:0} {1:0} {2:0}x{3:0}]\n", corner.x, corner.y, size.x, size.y);
        Outline(object->RawChildren(), visible, depth + 1, out);
    }
}

}  // namespace

Sight::Probe::Probe(bool (*holds)(std::string_view)) { Probes().push_back(holds); }

std::vector<Ref<GameObject>> Sight::Named(std::string_view name) {
    std::vector<Ref<GameObject>> found;
    Collect(Scenes::Roots(), name, found);
    return found;
}

bool Sight::IsVisible(AnyObject object) { return VisibleObjects().contains(object.Get()); }

bool Sight::Shows(std::string_view name) {
    // Probes are asked first, and one that holds is enough, so the tree is then not searched.
    return std::ranges::any_of(Probes(), [&](auto holds) { return holds(name); }) ||
           std::ranges::any_of(Named(name), &IsVisible);
}

// The wanted words must stand within one text; they are not matched across two neighbouring ones.
bool Sight::ShowsText(std::string_view wanted) {
    return std::ranges::any_of(VisibleDrawables(), [&](const Drawable* drawable) {
        const auto* text = dynamic_cast<const Text*>(drawable);
        return text && Contains(Plain(*text), wanted);
    });
}

// Follows the draw order, gathering the rectangles of the object and its descendants, and returns
// the path of the first other drawable that comes later and overlaps one of them. What was drawn
// before the object meets an empty list and so is no cover. Empty means uncovered; an object that
// is not showing is a failure instead, so the two cannot be confused.
std::string Sight::CoverOf(std::string_view name) {
    const auto found = Named(name);
    const auto shown = std::ranges::find_if(found, &IsVisible);
    if (shown == found.end()) throw Failure(std::string(name) + " is not showing");
    const auto isInside = [&](const GameObject* object) {
        for (; object; object = object->RawParent()) {
            if (object == shown->Get()) return true;
        }
        return false;
    };
    std::vector<Rect> own;
    for (const Drawable* drawable : VisibleDrawables()) {
        const GameObject& object = drawable->RawObject();
        const Rect rect = ScreenRect(object);
        if (isInside(&object)) {
            if (!rect.IsEmpty()) own.push_back(rect);
            continue;
        }
        if (std::ranges::any_of(own, [&](const Rect& mine) { return rect.Overlaps(mine); }))
            return object.Path();
    }
    return {};
}

// Passes over matches that have no tap point, so a later object of the same name can still be
// tapped.
std::optional<Vec2> Sight::TapPoint(std::string_view name) {
    for (const auto& object : Named(name)) {
        if (auto point = EventSystem::TapPointOf(object)) return point;
    }
    return std::nullopt;
}

std::string Sight::Tree() {
    std::string out;
    Outline(Scenes::Roots(), VisibleObjects(), 0, out);
    return out;
}

}  // namespace corvane::drive
