#include "engine/reflect/Fields.h"

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

/// Cuts the next member off a macro's spelling and returns its bare name.
std::string_view TakeName(std::string_view& spelling) {
    std::size_t end = 0;
    for (int depth = 0; end < spelling.size() && (depth > 0 || spelling[end] != ','); ++end) {
        depth += (spelling[end] == '(') - (spelling[end] == ')');
    }
    std::string_view name = spelling.substr(0, end);
    spelling.remove_prefix(std::min(end + 1, spelling.size()));
    name = name.substr(0, name.find_last_not_of(") ") + 1);
    return name.substr(name.find_last_of("( >.") + 1);
}

}  // namespace

void FieldList::Append(std::string_view& spelling, void* address, const Codec* codec,
                       const char* name, bool isOptional) {
    constexpr std::size_t kUsualCount = 12;
    if (fields.empty()) fields.reserve(kUsualCount);
    const std::string_view spelled = TakeName(spelling);
    fields.push_back({name ? name : spelled, address, codec, isOptional});
}

const Field* FieldList::Find(std::string_view name) const {
    const Field* similar = nullptr;
    for (const Field& field : fields) {
        if (field.name.size() != name.size()) continue;
        if (field.name == name) return &field;
        if (!similar && EqualsIgnoreCase(field.name, name)) similar = &field;
    }
    return similar;
}

}  // namespace corvane::engine
