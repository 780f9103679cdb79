/*
 * Turns skins and animation tracks into a pose that can be drawn. Dressing fills a list of parts
 * that runs parallel to the skeleton's bones. In a frame the offsets are cleared, animations write
 * over them, and the last step folds them down the bone tree into the matrices and alphas that
 * drawing reads. Dressing has to come first, and from the same skeleton that the later calls are
 * given.
 */
#include "engine/animation/SkeletonPose.h"

#include <cmath>
#include <sstream>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace corvane::engine {

bool SkeletonPose::Dress(const SkeletonData& data, std::string_view skins) {
    parts.resize(data.bones.size());
    for (Part& part : parts) {
        part.worn = {};
        // Cleared before the map, since it points into it and would dangle otherwise.
        part.variant = nullptr;
        part.variants.clear();
    }
    Wear(data, data.defaultSkin);

    bool isKnown = true;
    std::istringstream names{std::string(skins)};
    for (std::string name; names >> name;) {
        const auto skin = data.skins.find(name);
        if (skin != data.skins.end()) Wear(data, skin->second);
        // The default skin is already on, so its name counts as known even if `skins` has no such
        // entry.
        isKnown = isKnown && (skin != data.skins.end() || name == "default");
    }
    return isKnown;
}

void SkeletonPose::Wear(const SkeletonData& data, const SkeletonData::Skin& skin) {
    // The map is sorted, so "arm" comes before "arm.fist", and a variant's own color lands after
    // the one spread from its bone.
    for (const auto& [name, attachment] : skin) {
        const std::size_t dot = name.find('.');
        Part& part = parts[data.FindBone(name.substr(0, dot))];
        Look& look = dot == name.npos ? part.worn : part.variants[name.substr(dot + 1)];
        look.sprite = attachment.sprite.value_or(look.sprite);
        if (!attachment.color) continue;
        look.color = *attachment.color;
        if (dot != name.npos) continue;
        // Recolors the variants known so far: if the default skin has "arm.fist" and a later one
        // only makes "arm" red, the fist turns red too.
        for (auto& variant : part.variants) variant.second.color = look.color;
    }
}

void SkeletonPose::Reset() {
    for (Part& part : parts) {
        part.offset = {};
        part.variant = nullptr;
        part.tint = {1, 1, 1, 1};
        part.isHidden = false;
    }
}

// Writes only the channels that have tracks. Where two animations of a frame touch the same
// channel, the later one wins.
void SkeletonPose::Apply(const SkeletonData::Animation& animation, float time) {
    for (std::size_t i = 0; i < animation.clip.tracks.size(); ++i) {
        const Track& track = animation.clip.tracks[i];
        Part& part = parts[animation.boneOfTrack[i]];
        const Curve::Numbers value = track.curve.At(time);
        switch (track.channel) {
            case Channel::Move: part.offset.move = {value[0], value[1]}; break;
            case Channel::X: part.offset.move.x = value[0]; break;
            case Channel::Y: part.offset.move.y = value[0]; break;
            case Channel::Scale: part.offset.scale = {value[0], value[1]}; break;
            case Channel::Rotate: part.offset.rotation = value[0]; break;
            case Channel::Alpha: part.offset.alpha = value[0]; break;
            case Channel::Color: part.tint = {value[0], value[1], value[2], value[3]}; break;
            case Channel::Active:
                if (const auto* key = track.curve.KeyAt(time)) part.isHidden = key->numbers[0] == 0;
                break;
            case Channel::Sprite:
                if (const auto* key = track.curve.KeyAt(time)) {
                    const auto found = part.variants.find(key->text);
                    // An unknown name falls back to the worn look. The pointer holds until the
                    // next `Dress`, as map nodes do not move.
                    part.variant = found == part.variants.end() ? nullptr : &found->second;
                }
                break;
            case Channel::Field: break;
        }
    }
}

// Call it before `Reset`, while the offsets still hold the last pose. `Finish` writes blended
// values back into them, so a blend begun during another starts from the mixed pose. Tint, hiding
// and variants are not blended and switch at once.
void SkeletonPose::BeginBlend(float seconds) {
    blendLength = seconds;
    blendTime = 0;
    for (Part& part : parts) part.blendFrom = part.offset;
}

void SkeletonPose::Finish(const SkeletonData& data, float seconds) {
    blendTime += seconds;
    const float kept =
        blendTime < blendLength ? 1 - Eased(Ease::InOutSine, blendTime / blendLength) : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        Offset& offset = part.offset;
        if (kept > 0) {  // most frames lie past the blend, where nothing of the old pose is kept
            offset.move += (part.blendFrom.move - offset.move) * kept;
            offset.scale += (part.blendFrom.scale - offset.scale) * kept;
            // Takes the short way round: from 350 to 10 degrees the difference of 340 becomes -20,
            // so with half kept the bone stands at 0, not at 180.
            offset.rotation +=
                std::remainder(part.blendFrom.rotation - offset.rotation, 360.f) * kept;
            offset.alpha += (part.blendFrom.alpha - offset.alpha) * kept;
        }

        const SkeletonData::Bone& bone = data.bones[i];
        part.matrix = Matrix::Compose(bone.position + offset.move, bone.rotation + offset.rotation,
                                      bone.scale * offset.scale);
        part.shownAlpha = part.isHidden ? 0 : offset.alpha;
        if (bone.parent < 0) continue;
        // The parent comes earlier in the list, so its matrix and alpha are final here. A hidden
        // parent has alpha 0 and so hides its children too.
        part.matrix = parts[bone.parent].matrix * part.matrix;
        part.shownAlpha *= parts[bone.parent].shownAlpha;
    }
}

void SkeletonPose::Draw(const SkeletonData& data, DrawList& list) const {
    for (const int bone : data.drawOrder) {
        const Part& part = parts[bone];
        const Look& look = part.variant ? *part.variant : part.worn;
        if (!look.sprite || part.shownAlpha <= 0) continue;
        Color color = look.color * part.tint;
        color.a *= std::min(part.shownAlpha, 1.f);
        list.AddSprite(*look.sprite, look.sprite->Bounds(), part.matrix, color);
    }
}

}  // namespace corvane::engine
