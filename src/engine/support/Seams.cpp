/*
 * Keeps one list for the whole process, which `NoteSeam` appends to and `Seams` exposes by
 * reference.
 */
#include "engine/support/Seams.h"

namespace corvane::engine {

namespace {

// Built on first use, so that static constructors in other sources can call in at any time.
std::vector<SeamPlace>& Noted() {
    static std::vector<SeamPlace> seams;
    return seams;
}

}  // namespace

void NoteSeam(std::string kind, std::string name, const std::source_location& where) {
    std::string_view file = where.file_name();
    if (file.starts_with("./")) file.remove_prefix(2);
    Noted().push_back({std::move(kind), std::move(name), file, static_cast<int>(where.line())});
}

const std::vector<SeamPlace>& Seams() { return Noted(); }

}  // namespace corvane::engine
