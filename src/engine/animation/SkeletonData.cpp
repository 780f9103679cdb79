/*
 * Reads skeleton files into bones, skins and animations, and finds bones and animations by name. A
 * file can start from another skeleton, whose parts are copied in before its own elements are read
 * from top to bottom; a bone or clip with a known name then changes or replaces the earlier one.
 * Bones are referred to by index, so reading only ever appends to them, and whatever names a bone
 * must come after it. The draw order is worked out last, when each z is final.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "engine/animation/MotionFile.h"
#include "engine/assets/FileAssets.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/Sprite.h"

namespace corvane::engine {

REGISTER(SkeletonData);

namespace {

class SkeletonReader {
public:
    SkeletonReader(const MotionFile& file, SkeletonData& data) : file(file), data(data) {}

    void ReadAll() {
        Inherit(file.Root());
        for (const pugi::xml_node element : file.Root().children()) {
            const ReadingContent reading(file.PlaceOf(element));
            const std::string_view tag = element.name();
            if (tag == "Bone") {
                ReadBone(element, -1);
            } else if (tag == "Skin") {
                ReadSkin(element);
            } else if (tag == "Clip") {
                ReadAnimation(element);
            } else {
                file.Fail(element, "Expected Bone, Skin or Clip");
            }
        }
        data.drawOrder.resize(data.bones.size());
        std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
        // Bones of equal z keep the order in which they were read: z values of 0, 2 and 0 give the
        // order 0, 2, 1.
        std::ranges::stable_sort(data.drawOrder, {}, [&](int bone) { return data.bones[bone].z; });
    }

private:
    void Inherit(pugi::xml_node root) {
        file.AllowOnly(root, {"like"});
        if (!root.attribute("like")) return;
        const auto model = SkeletonData::LoadByName(root.attribute("like").value());
        if (!model) file.Fail(root, "There is no such skeleton");
        // Copies, so that changes made by this file don't reach the model. The draw order is left
        // out because ReadAll builds it anew.
        data.bones = model->bones;
        data.defaultSkin = model->defaultSkin;
        data.skins = model->skins;
        data.animations = model->animations;
    }

    int RequireBone(pugi::xml_node element, std::string_view name) const {
        const int bone = data.FindBone(name);
        if (bone < 0) file.Fail(element, "There is no bone \"" + std::string(name) + "\"");
        // The callers use the result as an index unchecked, so they count on Fail not returning.
        return bone;
    }

    Vec2 PairOf(pugi::xml_node element, const char* attribute, Vec2 fallback) const {
        if (!element.attribute(attribute)) return fallback;
        const std::string_view text = element.attribute(attribute).value();
        // The pair is parsed as a curve and read at time 0. Empty text becomes an empty curve, so
        // that it gets the same message as other bad input.
        const Curve curve = text.empty() ? Curve() : Curve(text, 0);
        if (curve.IsEmpty() || !curve.IsNumeric()) file.Fail(element, "Expected \"x,y\"");
        return {curve.At(0)[0], curve.At(0)[1]};
    }

    /// Reads a sprite's name, a colour, both, or "none".
    void Attach(pugi::xml_node element, const std::string& text,
                SkeletonData::Attachment& attachment) const {
        // Changes only what the text names: a colour alone keeps the sprite, and empty text keeps
        // both. "none" differs from saying nothing, as it sets a sprite that is empty.
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            if (word.starts_with('#')) {
                attachment.color = Color::Parse(word);
                if (!attachment.color) file.Fail(element, word + " is not a colour");
            } else if (word == "none") {
                attachment.sprite = Ref<Sprite>();
            } else {
                attachment.sprite = Sprite::LoadByName(word);
                if (!*attachment.sprite) file.Fail(element, "There is no picture " + word);
            }
        }
    }

    /// A bone that exists already is changed instead.
    void ReadBone(pugi::xml_node element, int parent) {
        file.AllowOnly(element,
                       {"name", "parent", "pos", "scale", "rotation", "z", "sprite", "color"});
        const std::string name = element.attribute("name").value();
        if (name.empty()) file.Fail(element, "A bone needs a name");
        // A named parent wins over the element that this one is nested in. It must have been read
        // already, so a parent's index is always lower than its child's.
        if (const auto named = element.attribute("parent"))
            parent = RequireBone(element, named.value());
        if (data.FindBone(name) < 0) {
            // A new bone starts with its parent's z, so under a parent at 3 it is drawn at 3
            // unless it has a `z` of its own.
            data.bones.push_back(
                {.name = name, .parent = parent, .z = parent < 0 ? 0 : data.bones[parent].z});
        }
        const int index = data.FindBone(name);
        // Valid only until the children are read, since they may grow `bones` and move it. That is
        // why they are handed `index`.
        SkeletonData::Bone& bone = data.bones[index];
        bone.position = PairOf(element, "pos", bone.position);
        bone.scale = PairOf(element, "scale", bone.scale);
        bone.rotation = element.attribute("rotation").as_float(bone.rotation);
        bone.z = element.attribute("z").as_int(bone.z);
        // Both attributes go to one attachment in the default skin, so a bone can have a picture,
        // a tint or both.
        Attach(element, element.attribute("sprite").value(), data.defaultSkin[name]);
        Attach(element, element.attribute("color").value(), data.defaultSkin[name]);
        for (const pugi::xml_node child : element.children()) {
            if (child.name() != std::string_view("Bone")) file.Fail(child, "Expected Bone");
            ReadBone(child, index);
        }
    }

    void ReadSkin(pugi::xml_node element) {
        const std::string name = element.attribute("name").value();
        SkeletonData::Skin& skin = name.empty() ? data.defaultSkin : data.skins[name];
        if (const pugi::xml_attribute like = element.attribute("like")) {
            if (!data.skins.contains(like.value())) file.Fail(element, "There is no such skin");
            // A copy of a skin that was read earlier or inherited. It comes before the other
            // attributes, so that they override it.
            skin = data.skins.at(like.value());
        }
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string part = attribute.name();
            if (part == "name" || part == "like") continue;
            // Only the part before the first dot has to be a bone, while the whole name is the
            // key: "hand.2" needs a bone "hand" and is stored as "hand.2". Without a dot the whole
            // name is the bone.
            RequireBone(element, part.substr(0, part.find('.')));
            Attach(element, attribute.value(), skin[part]);
        }
    }

    void ReadAnimation(pugi::xml_node element) {
        SkeletonData::Animation animation;
        // Lets the clip look up those read before it. The pointer leads into `data.animations`, so
        // it holds only until that list changes.
        animation.clip = file.ReadClip(element, [&](std::string_view name) {
            const auto* model = data.FindAnimation(name);
            return model ? &model->clip : nullptr;
        });
        for (const Track& track : animation.clip.tracks) {
            if (track.channel == Channel::Field)
                file.Fail(element, "A bone has no " + track.property);
            if (data.bones.empty()) file.Fail(element, "Bones come before clips");
            const bool isRoot = track.target.empty();
            // Runs parallel to `clip.tracks`, one index for each. A track without a target moves
            // bone 0, which the check above makes sure exists.
            animation.boneOfTrack.push_back(isRoot ? 0 : RequireBone(element, track.target));
        }
        // Done only after reading, so that a clip can still look up the one of the same name that
        // it replaces.
        std::erase_if(data.animations,
                      [&](const auto& other) { return other.clip.name == animation.clip.name; });
        data.animations.push_back(std::move(animation));
    }

    const MotionFile& file;
    SkeletonData& data;
};

std::unique_ptr<SkeletonData> Read(const std::string& path, std::string text) {
    auto data = std::make_unique<SkeletonData>();
    // The file is a temporary that lasts to the end of this statement, and the reader only refers
    // to it, so both must be used up here.
    SkeletonReader(MotionFile(path, std::move(text)), *data).ReadAll();
    return data;
}

FileAssets<SkeletonData> files(".skeleton.xml", Read);
const ContentRule rule([](ContentReport&) { files.CheckAll(); });

}  // namespace

Ref<SkeletonData> SkeletonData::LoadByName(std::string_view name) { return files.Load(name); }

Ref<SkeletonData> SkeletonData::Parse(std::string_view xml) {
    return Resources::Adopt("", Read("text", std::string(xml)));
}

// Null for an unknown name. The pointer leads into `animations` and holds only while that list
// stays as it is.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& animation : animations) {
        if (animation.clip.name == animationName) return &animation;
    }
    return nullptr;
}

// The index, or -1 for an unknown name, is what `parent`, `drawOrder` and `boneOfTrack` hold too.
int SkeletonData::FindBone(std::string_view boneName) const {
    const auto found = std::ranges::find(bones, boneName, &Bone::name);
    return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

}  // namespace corvane::engine
