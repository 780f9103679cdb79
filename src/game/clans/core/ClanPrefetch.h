#pragma once

namespace corvane::clans {

class ClanSystem;

/// Once the login is done, the clan screen's reads are fetched ahead and kept fresh by the
/// backend's prefetch: the settings, roles and locations once, the player's clan and its members
/// on the live ops' period. The screen then opens on the last good answers while it asks again.
void PrefetchClanReads(ClanSystem& system);

}  // namespace corvane::clans
