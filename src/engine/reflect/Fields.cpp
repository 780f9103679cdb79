#include "engine/reflect/Fields.h"

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

bool EndsName(char letter) { return letter == ')' || letter == ' '; }
bool StartsName(char before) {
    return before == '(' || before == ' ' || before == '>' || before == '.';
}

/// Cuts the next member off a macro's spelling and returns its bare name. Every listing of an
/// object's fields comes through here, so it scans by hand rather than search for sets of letters.
std::string_view TakeName(std::string_view& spelling) {
    std::size_t end = 0;
    for (int depth = 0; end < spelling.size() && (depth > 0 || spelling[end] != ','); ++end) {
        depth += (spelling[end] == '(') - (spelling[end] == ')');
    }
    std::string_view name = spelling.substr(0, end);
    spelling.remove_prefix(std::min(end + 1, spelling.size()));
    while (!name.empty() && EndsName(name.back())) name.remove_suffix(1);
    std::size_t start = name.size();
    while (start > 0 && !StartsName(name[start - 1])) --start;
    return name.substr(start);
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
