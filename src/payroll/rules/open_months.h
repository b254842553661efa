#pragma once

namespace zan {

class Database;

/// minfelho: the first open month after the first closed one; 1 when none is closed, 13 when none after it is open.
/// Every month before it counts as closed. It is read afresh, since any workstation may close a month.
int firstOpenMonth(const Database& db);

} // namespace zan
