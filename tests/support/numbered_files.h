#pragma once

#include "files/daily_numbering.h"

#include <QByteArray>

#include <vector>

namespace zan::test {

/// The series' files numbered 1 to `count`, each read whole. A missing one, or a file under the next number, fails the
/// test; a missing one is left out.
std::vector<QByteArray> numberedFiles(const DailySeries& series, int count);

/// How many of the files hold the text.
int holding(const std::vector<QByteArray>& files, const QByteArray& text);

} // namespace zan::test
