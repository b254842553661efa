#pragma once

// The files under a company database. Private to the store.

namespace zan {

/// The name of the SQLite file layer that company databases are opened through. It hands everything to the
/// system's own layer, with two savings on a commit:
/// - the rollback journal is written in one piece up to each sync, not as three writes a page;
/// - a journal that stays beside the database is opened again without syncing its folder, once this process has
///   synced the folder while that same file stood there; a journal made anew is synced as ever.
const char* fileLayerName();

} // namespace zan
