#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"

namespace corvane::engine {

class DrawList;

/// One figure as it stands now: what it wears, and where its animations have put its bones.
class SkeletonPose {
public:
    /// `skins` are names parted by spaces, the later over the earlier. False if one is unknown.
    bool Dress(const SkeletonData& data, std::string_view skins);

    /// A frame's pose is built in three steps: reset, each animation, finish.
    void Reset();
    void Apply(const SkeletonData::Animation& animation, float time);
    void Finish(const SkeletonData& data, float seconds);
    /// Lets the coming frames ease out of the present pose.
    void BeginBlend(float seconds);
    bool IsBlending() const { return blendTime < blendLength; }

    const Matrix& MatrixOf(int bone) const { return parts[bone].matrix; }
    void Draw(const SkeletonData& data, DrawList& list) const;

private:
    struct Look {
        Ref<Sprite> sprite;
        Color color{1, 1, 1, 1};
    };

    struct Offset {
        Vec2 move{0, 0};
        Vec2 scale{1, 1};
        float rotation = 0;
        float alpha = 1;
    };

    struct Part {
        Look worn;
        std::map<std::string, Look, std::less<>> variants;
        const Look* variant = nullptr;
        Color tint{1, 1, 1, 1};
        Offset offset;
        Offset blendFrom;
        Matrix matrix;
        float shownAlpha = 1;
        bool isHidden = false;
    };

    void Wear(const SkeletonData& data, const SkeletonData::Skin& skin);

    std::vector<Part> parts;
    float blendLength = 0;
    float blendTime = 0;
};

}  // namespace corvane::engine
