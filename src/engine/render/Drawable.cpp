/*
 * Registers `Drawable` once, apart from the header that many include.
 */
#include "engine/render/Drawable.h"

#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(Drawable);

}  // namespace corvane::engine
