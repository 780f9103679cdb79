#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/assets/Asset.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

class Sprite;

/// The bones, skins and animations of a cut-out figure: a file `Name.skeleton.xml`.
class SkeletonData : public Asset {
    ASSET(SkeletonData, Asset)

public:
    /// What a skin says of one part; it leaves the rest as it was.
    struct Attachment {
        std::optional<Ref<Sprite>> sprite;
        std::optional<Color> color;
    };
    /// By "bone", or by "bone.variant" for a picture that an animation switches to.
    using Skin = std::map<std::string, Attachment, std::less<>>;

    struct Bone {
        std::string name;
        int parent = -1;
        Vec2 position{0, 0};
        Vec2 scale{1, 1};
        float rotation = 0;
        int z = 0;
    };

    struct Animation {
        Clip clip;
        std::vector<int> boneOfTrack;
    };

    static Ref<SkeletonData> LoadByName(std::string_view name);
    /// From text instead of a file, for tests.
    static Ref<SkeletonData> Parse(std::string_view xml);

    const Animation* FindAnimation(std::string_view animationName) const;
    /// -1 if there is none.
    int FindBone(std::string_view boneName) const;

    std::vector<Bone> bones;  ///< a parent comes before its children
    std::vector<int> drawOrder;
    Skin defaultSkin;
    std::map<std::string, Skin, std::less<>> skins;
    std::vector<Animation> animations;
};

}  // namespace corvane::engine
