#pragma once

#include "core/date.h"

#include <QSet>

#include <random>

namespace zan::install {

enum class Sex { Man, Woman };

struct MadeUpPerson {
    QString id;
    QString name;
    QString mothersName;
    Date born;
    QString birthplace;
    int postcode = 0;
    QString address;
    QString taj;
    QString taxId;
};

/// Invents people whose identifiers are valid and distinct. The same calls give the same people on every machine.
class MadeUpPeople {
public:
    MadeUpPerson person(Sex sex, Date born);
    /// Of a child who bears the parent's surname.
    MadeUpPerson child(const MadeUpPerson& parent, Date born);
    /// Sixteen digits.
    QString bankAccount();
    Date dayIn(int year);

    /// From `first` to `last`, both included.
    int between(int first, int last);
    template <class T, size_t N>
    const T& oneOf(const T (&choices)[N])
    {
        return choices[between(0, N - 1)];
    }

private:
    QString givenName(Sex sex);
    /// Adds random digits to the prefix, and a check digit, until the result is valid and new.
    QString newNumber(const QString& prefix, int randomDigits, bool (*isValid)(const QString&));

    std::mt19937 m_random;
    QSet<QString> m_numbers;
};

} // namespace zan::install
