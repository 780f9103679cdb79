#include "engine/reflect/Fields.h"

#include <unordered_map>

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

bool EndsName(char letter) { return letter == ')' || letter == ' '; }
bool StartsName(char before) {
    return before == '(' || before == ' ' || before == '>' || before == '.';
}

/// Cuts the next member off a macro's spelling and returns its bare name.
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

/// A bare name, and how much of the spelling it was cut from.
struct Cut {
    std::size_t spellingSize = 0;
    std::string_view name;
    std::size_t length = 0;
};

/// Cuts a name as `TakeName` does, once for each place in a macro's spelling: that text never
/// changes, and a type's fields are listed again for every object of it that is built, copied or
/// written. One table a thread, as the services answer on several.
std::string_view TakeNameOnce(std::string_view& spelling) {
    thread_local std::unordered_map<const char*, Cut> cuts;
    Cut& cut = cuts[spelling.data()];
    if (cut.spellingSize != spelling.size() || cut.length == 0) {
        std::string_view rest = spelling;
        cut = {spelling.size(), TakeName(rest), spelling.size() - rest.size()};
    }
    spelling.remove_prefix(cut.length);
    return cut.name;
}

}  // namespace

void FieldList::Append(std::string_view& spelling, void* address, const Codec* codec,
                       const char* name, bool isOptional) {
    constexpr std::size_t kUsualCount = 12;
    if (fields.empty()) fields.reserve(kUsualCount);
    const std::string_view spelled = TakeNameOnce(spelling);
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
