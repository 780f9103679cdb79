#pragma once

// The object model and the everyday support types. Drawing, UI, animation and audio are included
// one header at a time.

#include "engine/assets/ContentReport.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/reflect/Serialize.h"
#include "engine/scene/Component.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/support/Clock.h"
#include "engine/support/Format.h"
#include "engine/support/Log.h"
#include "engine/support/MathUtil.h"
#include "engine/support/OrderedMap.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"

namespace corvane {
using namespace engine;
}
