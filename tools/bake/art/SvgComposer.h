#pragma once

#include <array>
#include <list>

#include "SvgFile.h"

namespace corvane::bake {

/// The x, y, width and height of a symbol or a root element.
std::array<float, 4> ViewBoxOf(const SvgFile& file, pugi::xml_node node);

/// Builds the stand-alone document of one sprite. It holds only what the sprite uses, of its own
/// file, other files and the palette, so that its hash changes only when its picture may.
class SvgComposer {
public:
    SvgComposer(const std::list<SvgFile>& files, const SvgFile* palette)
        : files(files), palette(palette) {}

    std::string Compose(const SvgFile& file, pugi::xml_node sprite);

private:
    struct Element {
        const SvgFile* file;
        pugi::xml_node node;
    };

    void Copy(Element source, pugi::xml_node parent);
    void CopyAttributes(Element source, pugi::xml_node copy);
    void ApplyClasses(Element source, pugi::xml_node copy);
    void FitSymbol(Element use, pugi::xml_node copy);
    Element Resolve(Element from, const std::string& reference) const;
    std::string Borrow(Element from, const std::string& reference);
    std::string BorrowUrls(Element from, std::string value);

    const std::list<SvgFile>& files;
    const SvgFile* palette;
    std::vector<Element> borrowed;
};

}  // namespace corvane::bake
