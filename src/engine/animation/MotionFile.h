#pragma once

#include <functional>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Clip.h"

namespace corvane::engine {

/// A clip or skeleton file being read. Every fault is a `ContentError` with its line.
class MotionFile {
public:
    /// Finds the clip that another says it is `like`; null if there is none.
    using ClipFinder = std::function<const Clip*(std::string_view name)>;

    MotionFile(std::string path, std::string text);

    pugi::xml_node Root() const { return document.document_element(); }
    ContentPlace PlaceOf(pugi::xml_node element) const;
    [[noreturn]] void Fail(pugi::xml_node element, const std::string& reason) const;
    void AllowOnly(pugi::xml_node element, std::initializer_list<std::string_view> names) const;

    Clip ReadClip(pugi::xml_node element, const ClipFinder& findClip) const;

private:
    void ReadTracks(pugi::xml_node element, pugi::xml_node clipElement, Clip& clip) const;

    std::string path;
    std::string text;
    pugi::xml_document document;
    std::vector<std::size_t> lineEnds;  ///< where each line's newline stands, found once
};

}  // namespace corvane::engine
