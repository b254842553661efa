/*
 * Makes up persons and bank accounts from one random engine and one set of numbers already given
 * out. person() draws its fields in a fixed order, and child() starts from such a person and
 * replaces what comes from the parent. Each draw moves the engine on, so adding, dropping or
 * reordering one changes whatever is made after it.
 */
#include "payroll/install/made_up_people.h"

#include "core/identifiers.h"
#include "core/text.h"

namespace zan::install {

namespace {

// Each surname is a single word, because child() takes the part before the first space as the
// surname. Changing the length of a list also changes which items the same random numbers pick.
const char* const surnames[] = {"Antal",    "Bakos",  "Balogh", "Bíró",    "Bognár", "Csonka", "Czakó",   "Dudás",
                                "Erdős",    "Farkas", "Fehér",  "Fodor",   "Gál",    "Gulyás", "Győri",   "Hegedűs",
                                "Horváth",  "Illés",  "Juhász", "Katona",  "Kiss",   "Kovács", "Lakatos", "Lukács",
                                "Mészáros", "Molnár", "Nagy",   "Németh",  "Nyári",  "Oláh",   "Orsós",   "Ördög",
                                "Papp",     "Rácz",   "Simon",  "Somogyi", "Szabó",  "Szűcs",  "Takács",  "Tóth",
                                "Újvári",   "Ürmös",  "Varga",  "Vörös",   "Zelei",  "Zsoldos"};
const char* const mensNames[] = {"Ádám",    "András", "Attila", "Balázs", "Bence",  "Csaba", "Dániel", "Ferenc",
                                 "Gábor",   "Gergő",  "György", "Imre",   "István", "János", "József", "László",
                                 "Levente", "Máté",   "Péter",  "Sándor", "Tamás",  "Tibor", "Zoltán", "Zsolt"};
const char* const womensNames[] = {"Ágnes",   "Andrea", "Anikó", "Anna",     "Boglárka", "Csilla",
                                   "Dóra",    "Edit",   "Enikő", "Erzsébet", "Eszter",   "Éva",
                                   "Gyöngyi", "Ildikó", "Judit", "Júlia",    "Katalin",  "Krisztina",
                                   "Mária",   "Nóra",   "Réka",  "Tünde",    "Zsófia",   "Zsuzsanna"};
const char* const streets[] = {"Akácfa utca", "Árpád út",           "Béke tér",  "Fő utca",
                               "Hársfa utca", "Iskola utca",        "Kert utca", "Kossuth Lajos utca",
                               "Malom köz",   "Petőfi Sándor utca", "Rákóczi út"};
const char* const bankBranches[] = {"1177301", "1040000", "1070002", "1091800", "1160000", "1201000"};

struct Town {
    int postcode;
    const char* name;
};

const Town towns[] = {{1117, "Budapest"}, {1134, "Budapest"}, {1173, "Budapest"},  {2030, "Érd"},
                      {2040, "Budaörs"},  {2100, "Gödöllő"},  {2120, "Dunakeszi"}, {2600, "Vác"},
                      {2700, "Cegléd"},   {6000, "Kecskemét"}};

/// Empty where no digit will do, as happens under the rules that divide by eleven.
QString withCheckDigit(const QString& digits, bool (*isValid)(const QString&))
{
    for (char last = '0'; last <= '9'; ++last) {
        if (isValid(digits + last))
            return digits + last;
    }
    return {};
}

} // namespace

MadeUpPerson MadeUpPeople::person(Sex sex, Date born)
{
    // Before 2000 a man gets 1 and a woman 2, from 2000 on 3 and 4. A woman born in 2003 has 3 + 1
    // = 4.
    const int sexAndCentury = (born.year() < 2000 ? 1 : 3) + (sex == Sex::Woman ? 1 : 0);
    const Town& home = oneOf(towns);

    // One draw in each statement, since the order within an expression is the compiler's.
    MadeUpPerson person;
    // The first digit is followed by the birth date without its century, so the number of a man
    // born on 17 May 1980 begins with 1800517. Three random digits and the check digit complete
    // it.
    person.id = newNumber(QString::number(sexAndCentury) + born.toDigits().mid(2), 3, zanszem_);
    person.name = oneOf(surnames);
    person.name += ' ' + givenName(sex);
    person.mothersName = oneOf(surnames);
    person.mothersName += ' ' + givenName(Sex::Woman);
    person.born = born;
    person.birthplace = oneOf(towns).name;
    person.postcode = home.postcode;
    person.address = QString("%1, %2").arg(home.name, oneOf(streets));
    person.address += QString(" %1.").arg(between(1, 98));
    person.taj = newNumber("0", 7, isValidTaj);
    person.taxId = newNumber(taxIdBeginning(born), 3, isValidTaxId);
    return person;
}

MadeUpPerson MadeUpPeople::child(const MadeUpPerson& parent, Date born)
{
    MadeUpPerson child = person(between(0, 1) ? Sex::Woman : Sex::Man, born);
    child.name = parent.name.section(' ', 0, 0) + ' ' + child.name.section(' ', 1);
    // The child of a man keeps the mother's name that person() drew.
    if (!isMan(parent.id))
        child.mothersName = parent.name;
    child.postcode = parent.postcode;
    child.address = parent.address;
    return child;
}

QString MadeUpPeople::bankAccount()
{
    // Seven digits of the branch with their check digit, then seven random ones with theirs, make
    // 8 + 8 = 16. Only the second half goes into m_numbers, so it differs between accounts even
    // when the branches do.
    const QString branch = withCheckDigit(oneOf(bankBranches), checkcdv);
    return branch + newNumber({}, 7, checkcdv);
}

Date MadeUpPeople::dayIn(int year)
{
    // In a leap year the last day never comes up: 1 January 2024 plus 364 is 30 December.
    return Date(year, 1, 1) + between(0, 364);
}

// The standard distributions differ between libraries; the engine's own numbers do not.
int MadeUpPeople::between(int first, int last)
{
    // For between(1, 98) the remainder runs from 0 to 97, and adding 1 gives 1 to 98. `last` must
    // not be below `first`, as a `last` of first - 1 would make the divisor zero.
    return first + static_cast<int>(m_random() % static_cast<unsigned>(last - first + 1));
}

QString MadeUpPeople::givenName(Sex sex)
{
    return sex == Sex::Man ? oneOf(mensNames) : oneOf(womensNames);
}

QString MadeUpPeople::newNumber(const QString& prefix, int randomDigits, bool (*isValid)(const QString&))
{
    // Tries again when no check digit fits or the number was already given out. Three random
    // digits allow at most 1000 numbers for one prefix, and the loop ends only if one of them is
    // still free.
    for (;;) {
        QString digits = prefix;
        for (int i = 0; i < randomDigits; ++i)
            digits += QString::number(between(0, 9));
        const QString number = withCheckDigit(digits, isValid);
        if (!number.isEmpty() && !m_numbers.contains(number))
            return *m_numbers.insert(number);
    }
}

} // namespace zan::install
