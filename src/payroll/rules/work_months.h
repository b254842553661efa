#pragma once

#include <QString>

namespace zan {

class Database;

/// The months that one form works on. Each form has its own, so that no other form can change them under it.
struct WorkMonths {
    int ho = 1;       ///< The subject month.
    int felho = 1;    ///< The posting month of what is made now.
    int minfelho = 1; ///< The first open month; 13 when there is none.

    WorkMonths() = default;
    WorkMonths(const Database& db, int subjectMonth);

    int lowestPosting() const;
    /// Whether a row of this posting month is frozen. One without a posting month never is.
    bool isClosed(const QString& postingMonth) const;

    /// The user's choice: a closed subject month is posted to the first open one.
    void choose(int subjectMonth);
    /// A change that comes with something else: a closed subject month leaves the posting month alone.
    void follow(int subjectMonth);
    /// Takes note of the months that were closed or reopened meanwhile.
    void catchUp(const Database& db);
};

} // namespace zan
