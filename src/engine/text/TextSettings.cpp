/*
 * Finds the one TextSettings asset on first use, holds on to it for later calls, and checks the
 * content for a "body" font and for each picture listed.
 */
#include "engine/text/TextSettings.h"

#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"

namespace corvane::engine {

REGISTER(TextSettings);
REGISTER(TextMaterial);

const TextSettings& TextSettings::Get() {
    // Shared by all callers; the search runs again only while this is empty.
    static Ref<TextSettings> settings;
    if (!settings) settings = Resources::Only<TextSettings>();
    return *settings;
}

void TextSettings::Check(ContentReport& report) {
    report.Require(fonts.contains("body"), "There must be a font called \"body\"");
    for (const std::string& name : sprites) {
        report.Require(bool(Sprite::LoadByName(name)), "There is no picture \"" + name + "\"");
    }
}

}  // namespace corvane::engine
