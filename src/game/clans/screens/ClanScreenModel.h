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
    /// What the form has chosen so far; the choosers start from it and write their choice back.
    static EmblemObject& ChosenEmblem() {
        static EmblemObject emblem;
        return emblem;
    }
    static int& ChosenLocation() {
        static int location = 1;
        return location;
    }
};

/// A chooser has written its choice into the model.
struct ClanChoiceMadeSignal {};

}  // namespace corvane::clans
