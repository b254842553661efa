#pragma once

// The files under a company database. Private to the store.

#include <optional>

struct sqlite3_file;

namespace zan {

/// The name of the SQLite file layer that company databases are opened through. It hands everything to the
/// system's own layer, with two savings on a commit:
/// - the rollback journal is written in one piece up to each sync, not as three writes a page;
/// - a journal that stays beside the database is opened again without syncing its folder, once this process has
///   synced the folder while that same file stood there; a journal made anew is synced as ever.
const char* fileLayerName();

/// The lock, as SQLite's levels count, that a connection holds on a file opened through the layer; none for another.
std::optional<int> lockHeld(sqlite3_file* file);

} // namespace zan
