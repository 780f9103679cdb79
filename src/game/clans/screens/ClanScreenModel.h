#pragma once

#include "game/clans/public/ClanRecords.h"

namespace corvane::clans {

/// What the clan's popups share: the clan that the card shows, and whether the form edits.
struct ClanScreenModel {
    static Clan& Inspected() {
        static Clan clan;
        return clan;
    }
    static bool& IsEditing() {
        static bool editing = false;
        return editing;
    }
};

}  // namespace corvane::clans
