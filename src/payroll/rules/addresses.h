#pragma once

#include "core/value.h"

#include <QString>

// An address split into the parts that the registration files ask for apart. The address is the street address without
// the town ("Petőfi u. 12. 3/14"), or, with the town flag, one that begins with the town's name ("Pécs Pécsi út 3").
// Every part comes trimmed, and empty where the address has none.
namespace zan {

enum class Town { Absent, First };

/// The postcode where one is given, else the address's first word where that is a number above 0.
QString cim_irsz(const Value& postcode, const QString& address);

/// The first word that is a number above 0, counting a point as the end of a word ("u.12" is two words). It is sought
/// from the second word, or from the third when the address has more than three; with the town one word later.
QString cim_hazszam(const QString& address, Town town = Town::Absent);
/// The street's name: the words before a street-type word that stands just before the house number, else the first
/// word.
QString cim_utca(const QString& address, Town town = Town::Absent);
/// The street-type word before the house number: "utca", "körút", "útja", "út", "köz", "tér" or "park".
QString cim_utjel(const QString& address, Town town = Town::Absent);
/// What follows the house number up to a letter "e" ("2. em.") or a "/" ("3/14").
QString cim_emelet(const QString& address, Town town = Town::Absent);
/// What follows the floor: after the "em." or after the "/".
QString cim_ajto(const QString& address, Town town = Town::Absent);

} // namespace zan
