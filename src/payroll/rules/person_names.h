#pragma once

#include <QString>

// A person's name as the returns and registration files want it: family name first, an optional title "Dr." or "Dr"
// in front, then the given names; a hyphen joins the parts of a double name.
namespace zan {

/// Proper case in which a hyphen parts words too: "horváth-kiss péter" gives "Horváth-Kiss Péter".
QString MProper(const QString& text);

/// The family name, in proper case and without the title: of one word that word, of two or three words the first, of
/// four or more the first two. An abbreviation that ends in a point ("Ifj.") takes the next word with it. A name that
/// holds a further "Dr." has everything but its last word as family name.
QString csaladnev(const QString& name);
/// All the given names: what follows the family name, without the title.
QString utonev(const QString& name);
/// The first and the second given name; empty where there is none.
QString utonev1(const QString& name);
QString utonev2(const QString& name);

} // namespace zan
