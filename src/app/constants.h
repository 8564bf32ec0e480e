#pragma once

// Built-in keys shared by every writer and reader. Changing any of them makes
// existing account lists, site records or databases unreadable.
namespace Keys {
// Written in front of the account list before scrambling, skipped on reading.
inline constexpr char AccountKey[] = "k7m2vd9q4xr1s8pzt3w6yb";
// Written in front of each site credential before scrambling.
inline constexpr char SiteKey[] = "vdrsl";
// Default database password suffix; the program-wide setting "store/passwordSuffix" overrides it.
inline constexpr char DatabasePasswordSuffix[] = "q8r3vn5k";
// Nine lower-case letters and digits standing in for a host when an address has none;
// chosen so that no real address contains it.
inline constexpr char NoMatchMarker[] = "zq9x7nm0k";
}

static_assert(sizeof(Keys::AccountKey) - 1 == 22);
static_assert(sizeof(Keys::SiteKey) - 1 == 5);
static_assert(sizeof(Keys::DatabasePasswordSuffix) - 1 == 8);
static_assert(sizeof(Keys::NoMatchMarker) - 1 == 9);
