#pragma once

#include <string>

#include "engine/scene/EngineObject.h"

namespace corvane::engine {

/// Shared data: one instance per path, loaded on first use.
///
/// A data asset is a JSON file with a "$type", or a member of a file's "$assets". A type with a
/// format of its own has `static Ref<Type> LoadByName(std::string_view)` instead, which answers
/// empty for an unknown name and hands what it makes to `Resources::Adopt`.
class Asset : public EngineObject {
    ASSET(Asset, EngineObject)

public:
    /// The last piece of the path.
    const std::string& Name() const { return assetName; }
    /// Relative to the content folder, without extension.
    const std::string& Path() const { return assetPath; }

protected:
    /// After its fields are read.
    virtual void OnEnable() {}
    /// When it is destroyed.
    virtual void OnDisable() {}

private:
    friend class Resources;

    void Dismantle() override;

    std::string assetName;
    std::string assetPath;
};

}  // namespace corvane::engine
