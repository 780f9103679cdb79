#include "game/persistence/store/StoredType.h"

#include "engine/reflect/ValueError.h"
#include "engine/support/Strings.h"

namespace corvane::persistence {

using namespace engine;

namespace {

constexpr const char* kDatePattern = "yyyy.MM.dd HH:mm:ss";

bool ParseFlag(const std::string& text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") throw ValueError("not True or False");
    return word == "true";
}

DateTime ParseDate(const std::string& text) {
    const auto date = DateTime::TryParseExact(text, kDatePattern);
    if (!date) throw ValueError("not a date");
    return *date;
}

}  // namespace

std::string StoredType::ToText(const void* value) const {
    if (form == Form::Json) return codec.write(value).Dump();
    if (form == Form::Bool) return *static_cast<const bool*>(value) ? "True" : "False";
    if (form == Form::Date) return static_cast<const DateTime*>(value)->ToString(kDatePattern);
    // Only whole characters can be told from damage when the text is read back.
    return EncodeUtf8(DecodeUtf8(*static_cast<const std::string*>(value)));
}

std::shared_ptr<void> StoredType::FromText(const std::string& text) const {
    if (form == Form::Text) return std::make_shared<std::string>(text);
    if (form == Form::Bool) return std::make_shared<bool>(ParseFlag(text));
    if (form == Form::Date) return std::make_shared<DateTime>(ParseDate(text));

    // The parser's own message could quote the value.
    const auto json = Json::TryParse(text);
    if (!json) throw ValueError("not JSON");
    auto value = make();
    const Json shape = codec.write(value.get());
    if (json->IsNull() && !shape.IsNull()) throw ValueError("no value");
    // A number where a record or a list was kept reads as its default, and would pass for it.
    const auto isSameKind = [](const Json& one, const Json& other) {
        return (one.IsNumber() && other.IsNumber()) || (one.IsBool() && other.IsBool()) ||
               (one.IsString() && other.IsString()) || (one.IsArray() && other.IsArray()) ||
               (one.IsObject() && other.IsObject());
    };
    if (!shape.IsNull() && !isSameKind(shape, *json)) throw ValueError("not of the record's shape");
    codec.read(value.get(), *json, Reader{});
    return value;
}

}  // namespace corvane::persistence
