#include "core/identifiers.h"

#include "core/prompter.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace zan {
namespace {

constexpr int birthPartLength = 7;
constexpr int personIdLength = 11;
/// A tax identifier counts the days of the birth date from this one.
constexpr Date taxIdEpoch{1867, 1, 1};

/// Of every digit but the last; the weights repeat.
int weightedSum(QStringView digits, std::initializer_list<int> weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size() - 1; ++i)
        sum += digits[i].digitValue() * weights.begin()[i % std::ssize(weights)];
    return sum;
}

/// The check of a group of an account's digits: its last digit makes the weighted sum a whole ten.
bool passesGiroCheck(QStringView digits)
{
    return isDigits(digits) && (weightedSum(digits, {9, 7, 3, 1}) + digits.back().digitValue()) % 10 == 0;
}

bool isNumberOf(int length, const QString& text)
{
    return text.size() == length && isDigits(text);
}

int firstDigit(const QString& personId)
{
    return isDigits(personId.left(1)) ? personId.front().digitValue() : 0;
}

bool hasValidFirstDigit(const QString& personId)
{
    return firstDigit(personId) >= 1 && firstDigit(personId) <= 8;
}

int birthYear(int sexAndCentury, int twoDigitYear)
{
    // 3, 4, 7 and 8 stand for the 1800s and, since 2000, for the 2000s.
    if (sexAndCentury == 3 || sexAndCentury == 4 || sexAndCentury >= 7)
        return (twoDigitYear < 70 ? 2000 : 1800) + twoDigitYear;
    // The others stand for the 1900s, but clerks go on typing 1 and 2 for those born since.
    return (twoDigitYear < 20 ? 2000 : 1900) + twoDigitYear;
}

bool isValidWholePersonId(const QString& id)
{
    if (!isNumberOf(personIdLength, id))
        return false;
    // The weights were reversed for those born from 1997 on.
    const int sum = szuldate(id).year() >= 1997 ? weightedSum(id, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1})
                                                : weightedSum(id, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    return sum % 11 == id.back().digitValue();
}

Verdict contentFault(const QString& personId)
{
    const QString id = trimRight(personId);
    if (!hasValidFirstDigit(id))
        return Refusal{"A személyi azonosító érvénytelen (első jegye hibás) !"};
    if (szuldate(id).isEmpty())
        return Refusal{"A személyi azonosító érvénytelen (születési dátum hibás) !"};
    if (id.size() < personIdLength ? !isDigits(id) : !isValidWholePersonId(id))
        return Refusal{"A személyi azonosító érvénytelen !"};
    return {};
}

bool passes(const Verdict& fault, Prompter& prompter)
{
    if (fault && !fault->text.isEmpty())
        prompter.notice(fault->text);
    return !fault;
}

} // namespace

Date szuldate(const QString& personId)
{
    if (!isNumberOf(birthPartLength, personId.left(birthPartLength)) || !hasValidFirstDigit(personId))
        return {};
    const auto pairAt = [&](int position) { return QStringView(personId).mid(position, 2).toInt(); };
    return {birthYear(firstDigit(personId), pairAt(1)), pairAt(3), pairAt(5)};
}

bool isMan(const QString& personId)
{
    return hasValidFirstDigit(personId) && firstDigit(personId) % 2 == 1;
}

bool isWoman(const QString& personId)
{
    return hasValidFirstDigit(personId) && !isMan(personId);
}

Verdict personIdFault(const QString& personId)
{
    if (trim(personId).size() < birthPartLength)
        return Refusal{"A személyi azonosító (min. első 7 jegye) megadása kötelező !"};
    return contentFault(personId);
}

bool zanszem_(const QString& personId)
{
    return !personIdFault(personId);
}

bool zanszem_(const QString& personId, Prompter& prompter)
{
    return passes(personIdFault(personId), prompter);
}

bool szemell_(const QString& personId, Prompter& prompter)
{
    return passes(contentFault(personId), prompter);
}

bool isValidTaxId(const QString& taxId)
{
    const QString id = trimRight(taxId);
    return isNumberOf(10, id) && weightedSum(id, {1, 2, 3, 4, 5, 6, 7, 8, 9}) % 11 == id.back().digitValue();
}

QString taxIdBeginning(Date birth)
{
    return birth < taxIdEpoch ? QString() : '8' + zeroPadded(birth - taxIdEpoch, 5);
}

Date birthDateOfTaxId(const QString& taxId)
{
    return taxIdEpoch + taxId.mid(1, 5).toInt();
}

bool isValidTaj(const QString& taj)
{
    const QString number = trimRight(taj);
    return isNumberOf(9, number) && weightedSum(number, {3, 7}) % 10 == number.back().digitValue();
}

bool checksum(const QString& identifier, bool taxMode)
{
    return taxMode ? isValidTaxId(identifier) || isValidWholePersonId(trimRight(identifier)) : isValidTaj(identifier);
}

// Read without making a text, since a bank file checks every one of its items' accounts: the account without its
// dashes and the blanks around it, its first eight characters and the rest each ending in their check digit.
Verdict bankAccountFault(const QString& account)
{
    const auto isPadding = [](QChar c) { return c == u'-' || c == u' '; };
    qsizetype first = 0;
    qsizetype last = account.size();
    while (first < last && isPadding(account[first]))
        ++first;
    while (last > first && isPadding(account[last - 1]))
        --last;
    const QStringView kept = QStringView(account).sliced(first, last - first);
    const qsizetype length = kept.size() - kept.count(u'-');
    if (length == 0)
        return Refusal{};
    if (length != 16 && length != 24)
        return Refusal{"A bankszámla szám érvénytelen (hibás hossz) !"};
    std::array<QChar, 24> characters;
    std::ranges::copy_if(kept, characters.begin(), [](QChar c) { return c != u'-'; });
    const QStringView digits(characters.data(), length);
    if (!passesGiroCheck(digits.first(8)))
        return Refusal{"A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"};
    if (!passesGiroCheck(digits.sliced(8)))
        return Refusal{QString("A bankszámla szám érvénytelen (hiba a 9-%1. jegyben) !").arg(length)};
    return {};
}

bool bankell(const QString& account)
{
    return !bankAccountFault(account);
}

bool bankell(const QString& account, Prompter& prompter)
{
    return passes(bankAccountFault(account), prompter);
}

std::optional<QString> accountDigits(const QString& account)
{
    QString digits = QString(account).remove(u'-').remove(u' ');
    if (!bankell(digits))
        return std::nullopt;
    return digits;
}

bool checkcdv(const QString& digits)
{
    return passesGiroCheck(digits);
}

} // namespace zan
