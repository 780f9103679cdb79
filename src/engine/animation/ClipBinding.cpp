/*
 * Resolves the tracks of a clip to objects, components and fields once, in Bind, so that Show can
 * write the curves' values for a time without searching. Tracks on one object share a Pose, whose
 * offsets move, scale and turn the object relative to where other code puts it. Bound tracks point
 * into the clip, which must stay in place until the next Bind. ProblemOf makes the same lookups
 * without binding, to explain a track that cannot be played.
 */
#include "engine/animation/ClipBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Looks.h"
#include "engine/reflect/Serialize.h"
#include "engine/scene/Transform.h"

namespace corvane::engine {

namespace {

struct FoundField {
    Component* component = nullptr;
    Field field;
};

GameObject* TargetOf(const Track& track, GameObject& root, GameObject& self) {
    return track.target.empty() ? &self : root.Find(track.target).Get();
}

bool IsField(Channel channel) { return channel == Channel::Field || channel == Channel::Sprite; }

/// The property is "field" or "Type.field".
FoundField FindField(GameObject& object, std::string_view property) {
    const std::size_t dot = property.find('.');
    for (Component* component : object.RawComponents()) {
        if (dot != property.npos && component->GetType().name != property.substr(0, dot)) continue;
        const FieldList fields = component->GetFields();
        // With no dot, npos + 1 wraps to 0 and the whole property is the field name. The first
        // component that has the field wins.
        if (const Field* field = fields.Find(property.substr(dot + 1))) return {component, *field};
    }
    return {};
}

template <class T>
T* ValueOf(const Field& field) {
    // The codec stands for the field's type, so the cast is made only when the two codecs are the
    // same.
    return field.codec == CodecOf<T>() ? static_cast<T*>(field.address) : nullptr;
}

void ReadKey(const Field& field, const Curve::Key& key, const Track& track) {
    const ReadingContent reading(track.place);
    field.codec->read(field.address, Json(key.text), Reader{.isContent = true});
}

}  // namespace

void ClipBinding::Bind(const Clip* clip, GameObject& root, GameObject& self) {
    // Tells a Show further up the stack that its tracks are gone.
    ++generation;
    for (Pose& pose : poses) ReturnToRest(pose);
    poses.clear();
    tracks.clear();
    if (!clip) return;

    for (const Track& track : clip->tracks) {
        GameObject* target = TargetOf(track, root, self);
        if (!target) continue;
        BoundTrack bound;
        bound.track = &track;
        bound.pose = PoseOf(*target);
        if (IsField(track.channel)) {
            const FoundField found = FindField(*target, track.property);
            bound.component = found.component;
            bound.field = found.field;
        }
        tracks.push_back(bound);
    }
}

std::size_t ClipBinding::PoseOf(GameObject& object) {
    for (std::size_t i = 0; i < poses.size(); ++i) {
        if (poses[i].object.Get() == &object) return i;
    }
    poses.emplace_back().object = &object;
    // Tracks keep this index and not a pointer, because adding a pose may move the others.
    return poses.size() - 1;
}

void ClipBinding::ReturnToRest(Pose& pose) {
    if (!pose.object) return;
    Transform& at = pose.object->RawTransform();
    // RestOf gives back the present value if other code has changed it since the last Show. With
    // rest 10 and shown 15, a position still at 15 returns to 10, but one set to 40 stays at 40.
    at.SetPosition(pose.position.RestOf(at.Position()));
    at.SetScale(pose.scale.RestOf(at.Scale()));
    at.SetRotation(pose.rotation.RestOf(at.Rotation()));
    if (pose.isFaded) Looks::SetAlpha(*pose.object, 1);
}

void ClipBinding::Show(float time) {
    const int shownGeneration = generation;
    // Compared before each track, because activating an object may call Bind and replace the
    // vector being walked.
    for (std::size_t i = 0; generation == shownGeneration && i < tracks.size(); ++i) {
        Show(tracks[i], time);
    }
}

void ClipBinding::Show(BoundTrack& bound, float time) {
    Pose& pose = poses[bound.pose];
    GameObject* object = pose.object.Get();
    if (!object) return;
    Transform& at = object->RawTransform();
    const Curve::Numbers value = bound.track->curve.At(time);
    const auto moveTo = [&](Vec2 move) {
        pose.move = move;
        // Rest 10 and move 3 show 13. A later move of 5 shows 15, not 18, because 13 is recognised
        // as the clip's own value.
        at.SetPosition(pose.position.Show(pose.position.RestOf(at.Position()) + move));
    };

    switch (bound.track->channel) {
        case Channel::Move: return moveTo({value[0], value[1]});
        // X and Y each keep the other's last offset, so that both can run on one object.
        case Channel::X: return moveTo({value[0], pose.move.y});
        case Channel::Y: return moveTo({pose.move.x, value[0]});
        case Channel::Scale:
            return at.SetScale(
                pose.scale.Show(pose.scale.RestOf(at.Scale()) * Vec2{value[0], value[1]}));
        case Channel::Rotate:
            return at.SetRotation(
                pose.rotation.Show(pose.rotation.RestOf(at.Rotation()) + value[0]));
        case Channel::Alpha: pose.isFaded = true; return Looks::SetAlpha(*object, value[0]);
        case Channel::Color:
            return Looks::SetColor(*object, {value[0], value[1], value[2], value[3]});
        case Channel::Active: {
            const Curve::Key* key = bound.track->curve.KeyAt(time);
            // Stored before SetActive, which may lead to a Bind that destroys bound. Acting only
            // on a new key leaves the object to other code until the next one.
            const bool isNew = std::exchange(bound.shownKey, key) != key;
            if (isNew && key) object->SetActive(key->numbers[0] != 0);
            return;
        }
        case Channel::Sprite:
        case Channel::Field: return ShowField(bound, time);
    }
}

void ClipBinding::ShowField(BoundTrack& bound, float time) {
    if (!bound.component) return;
    const Field& field = bound.field;
    const Curve::Numbers value = bound.track->curve.At(time);
    const Curve::Key* key = bound.track->curve.KeyAt(time);
    // The exchange comes first, so that a time before the first key is remembered too and that key
    // counts as new when it is reached again.
    const bool isNewKey = std::exchange(bound.shownKey, key) != key && key;

    if (float* number = ValueOf<float>(field)) {
        *number = value[0];
    } else if (Vec2* pair = ValueOf<Vec2>(field)) {
        *pair = {value[0], value[1]};
    } else if (Color* color = ValueOf<Color>(field)) {
        *color = {value[0], value[1], value[2], value[3]};
    } else if (isNewKey && field.name == "enabled") {
        return bound.component->SetEnabled(key->numbers[0] != 0);
    } else if (isNewKey) {
        ReadKey(field, *key, *bound.track);
    }
    Transform& at = bound.component->RawObject().RawTransform();
    // The field was written through its address, past the setters, so the transform has to be
    // told.
    if (bound.component.Get() == &at) at.Invalidate();
}

std::string ClipBinding::ProblemOf(const Track& track, GameObject& root, GameObject& self) {
    GameObject* target = TargetOf(track, root, self);
    if (!target) return "There is no object \"" + track.target + "\" below " + root.Name();
    if (!IsField(track.channel)) return {};

    const FoundField found = FindField(*target, track.property);
    if (!found.component) return target->Name() + " has no field \"" + track.property + "\"";
    if (track.curve.IsNumeric()) return {};
    try {
        // Each word is read into the real field, which is left holding the last key's value when
        // the track passes.
        for (const Curve::Key& key : track.curve.Keys()) ReadKey(found.field, key, track);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

}  // namespace corvane::engine
