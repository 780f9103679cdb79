/*
 * Writes sprite entries as lines of text and reads them back, with one shared list of fields that
 * keeps both directions in the same order.
 */
#include "engine/render/SpriteIndex.h"

#include <iomanip>
#include <sstream>

namespace corvane::engine {

namespace {

// Being generic, it passes const fields to `Write` and writable ones to `Read`. A field added here
// changes the format for both.
void ForEachNumber(auto& entry, auto visit) {
    visit(entry.pageWidth, entry.pageHeight, entry.area.x, entry.area.y, entry.area.width,
          entry.area.height, entry.width, entry.height, entry.slice[0], entry.slice[1],
          entry.slice[2], entry.slice[3], entry.hasPivot, entry.pivotX, entry.pivotY);
}

}  // namespace

std::string SpriteIndex::Write(const std::vector<SpriteEntry>& entries) {
    std::ostringstream out;
    for (const SpriteEntry& entry : entries) {
        // Only the name is quoted and may hold spaces; a page name must have none.
        out << std::quoted(entry.name) << ' ' << entry.page;
        ForEachNumber(entry, [&](const auto&... numbers) { ((out << ' ' << numbers), ...); });
        out << '\n';
    }
    return out.str();
}

std::vector<SpriteEntry> SpriteIndex::Read(const std::string& text) {
    std::istringstream in(text);
    std::vector<SpriteEntry> entries;
    for (SpriteEntry entry; in >> std::quoted(entry.name) >> entry.page;) {
        ForEachNumber(entry, [&](auto&... numbers) { (in >> ... >> numbers); });
        // An entry cut short is dropped and ends the loop, while those before it are kept.
        if (in) entries.push_back(entry);
    }
    return entries;
}

}  // namespace corvane::engine
