#pragma once

namespace zan::test {

/// The four certificate cursors of 10,000 persons over a year and the year before, against reading those persons'
/// rows alone.
double certificatesVsRead();

} // namespace zan::test
