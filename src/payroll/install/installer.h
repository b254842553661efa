#pragma once

#include "core/error.h"
#include "payroll/company/installation.h"
#include "rows/alkalmazo.h"

#include <QStringList>

namespace zan::install {

/// Passwords as they were typed. What is empty stays as it is.
struct NewPasswords {
    QString administrator = {};
    QString privileged = {};
    QStringList users = {};
    QStringList alternativeUsers = {};
};

struct Plan {
    /// The registry row of the year's main company; start from proposedEmployer().
    Alkalmazo employer;
    NewPasswords passwords = {};
    ClientPrefixes clientPrefixes = {};
    /// Made-up employees and contractors, in all.
    int samplePersons = 0;
    /// The months, from January, that the sample has computed and closed; see sampleMonthsClosed().
    int sampleMonthsClosed = 0;
    QString shareFolder = Installation::shareFolder();
    /// Without its own copies an installation uses the files of the build.
    bool copyShippedFiles = true;
};

/// A company under corporate tax that files monthly returns, with a name that asks to be replaced.
Alkalmazo proposedEmployer(int year);

Verdict checkYear(int year);

/// Makes the program folder, the registry and the year's main company. It never overwrites anything, and when it
/// throws it leaves nothing behind.
void install(const Installation& installation, const Plan& plan);

/// A registry that holds this one company.
void createRegistry(const Installation& installation, Alkalmazo employer);

void changePasswords(const Installation& installation, const NewPasswords& passwords);

} // namespace zan::install
