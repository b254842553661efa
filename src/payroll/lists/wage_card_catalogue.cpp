/*
 * Lays down the rows a wage card can have for one year and one employer, and finds a row by its
 * text. The constructor picks the wordings that depend on the year and on the employer's tax type,
 * then appends the rows through add in a fixed order, with those of the titles and dictionary
 * items in between. That order stays in m_rows, where a row's index is its number. m_byText holds
 * the same indices sorted by text and serves both lookups, so it is built last, once the rows are
 * complete.
 */
#include "payroll/lists/wage_card_work.h"

#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

#include <algorithm>

namespace zan::lists {
namespace {

// The comparison in find is case-sensitive, so whoever asks for such a row has to put the text in
// lower case too.
QString lowerText(const QString& text)
{
    return text.trimmed().toLower();
}

/// The German texts of the titles and items have every word capitalised.
QString capitalised(const QString& text)
{
    QString result = text.trimmed().toLower();
    bool starts = true;
    for (QChar& c : result) {
        if (starts && c.isLetter())
            c = c.toUpper();
        // Set after the letter is handled, so the flag speaks for the next character. Only a space
        // starts a word: "netto-lohn steuer" becomes "Netto-lohn Steuer".
        starts = c.isSpace();
    }
    return result;
}

constexpr int kivaTaxation = 3;

} // namespace

CardCatalogue::CardCatalogue(const Rulebook& rules)
{
    const int ev = rules.ev();
    const Alkalmazo& employer = rules.employer();
    m_language = employer.nyelv.trimmed().toLower();
    m_german = m_language == u"német";
    if (ev < law::socialTaxFrom.year())
        m_tbjogcim = "tb. járulék";
    else
        m_tbjogcim = employer.adotipus == kivaTaxation ? "kisvállalati (KIVA) adó" : "szoc. hozzájárulási adó";
    m_healthRow = ev < law::labourMarketContributionFrom.year() ? "eg.ügyi járulék" : "eg.ügyi és m.piaci járulék";
    m_jogcim91 = "munkáltatói nyugdíjpénztári bef.";

    const Dictionaries& dictionaries = rules.dictionaries();
    // addPensionContribution names the fund's row by this code. If several items are of that kind,
    // the last one stays.
    for (const Zankodszo& item : dictionaries.items("LEV11")) {
        if (dictionaries.deductionKinds(item.kod2).has(DeductionKind::PrivatePensionFund))
            m_gnMnp = item.kod2;
    }
    // Decided by the year alone: in the year of the change the card carries both the old rows and
    // the new one, and the booking of a month picks between them.
    const bool singleContribution = ev >= law::singleContributionFrom.year();

    add("feladási hónap");
    add("fizetett ünnep", "bezahlter Feiertag");
    add("fiz. szabadság/keret/maradék", "bezahlter Urlaub/Rahmen");
    add("betegszabadság/keret", "Krankenurlaub/Rahmen");
    add("távolléti napok");
    add("besorolási bér", "Einordnungslohn");
    add("alapbér");
    add("eseti megbízás");
    add("kis összegű kif.");
    add("osztalék jövedelem");
    add("értékpapír jövedelem");
    add("ingatlan bérbeadás");
    add("természetbeni juttatás");
    add("egysz. foglalkoztatás");
    for (const Berjogcm& title : rules.titles().all()) {
        const QString text = lowerText(title.jog11);
        // A title without text would leave a bare "adóköt." row that belongs to no title.
        if (text.isEmpty())
            continue;
        add("adóköt." + text, capitalised(title.nemet) + ", steuerpflichtig");
        if (hasHoursRow(rules.titles().kindsOf(title)))
            add(text + " órák száma");
    }
    add("bruttó bér", "Bruttolohn");
    add("bruttó jövedelem", "Bruttoverdienst");
    add("nyugdíj");
    add("nettó adóalap", "Netto Steuerungsgrundlage");
    for (const Zankodszo& item : dictionaries.items("ADO12"))
        add("adókedv." + lowerText(item.kod3), "Steuervergünstigung, " + capitalised(item.nemet));
    add("szja előleg", "Einkommensteuervorzahlung");
    add("nyugdíjjárulék", "Pensionbeitrag");
    if (singleContribution)
        add("társ.bizt.járulék");
    add(m_healthRow, "Krankenkasse-und Arbeitsmarktbeitrag");
    add("m.váll. járulék");
    for (const Zankodszo& item : dictionaries.items("LEV11"))
        add(lowerText(item.kod3), capitalised(item.nemet));
    add("különadó");
    add("összes levonás", "Gesamtabzug");
    add("nettó jövedelem", "Nettoeinkommen");
    for (const Berjogcm& title : rules.titles().all()) {
        if (const QString text = lowerText(title.jog11); !text.isEmpty())
            add("adóment." + text, "Abgabefreie " + capitalised(title.nemet));
    }
    add("fizetés átutalás");
    add("kifizetés", "Auszahlung");
    add("nyugdíjbizt. járulék alap", "Grundlage des Pensionsbeitrags");
    if (singleContribution)
        add("társ.bizt. járulék alap");
    add("egészségbizt. járulék alap", "Grundlage des Krankenkassenbeitrags");
    add("munkált.ny.bizt.járulék", "Arbeitsrentnerversicherungsbeitrages");
    // The leading space is part of the text; addTaxFree asks for the row with it.
    add(" átváll.ny.bizt.járulék");
    add("munkált.eg.bizt.járulék", "Arbeitskrankenkassenversicherungsbeitrages");
    add(" átváll.eg.bizt.járulék");
    // The row exists only when LEV19 has item 91, so addPayout looks for it before booking. The
    // text is cut here as add cuts it, which keeps the two equal.
    if (const Zankodszo* fund = dictionaries.find("LEV19", 91)) {
        m_jogcim91 = fund->kod3.left(cardTextWidth);
        add(fund->kod3);
    }
    if (ev >= law::socialTaxFrom.year()) {
        // These three texts begin with the whole text of the tax's own row, so find must prefer
        // the exact text to a longer one.
        add(m_tbjogcim + "alap");
        add(m_tbjogcim + "kedvezmény");
        add(m_tbjogcim + "mentesség");
    }
    add(m_tbjogcim, "Sozialversicherungsbeitrag");
    add("bb. járulék");
    add("eü. szolg. járulék");
    add("m.adói járulék");
    add("vállalkozói járulék");
    add("eü. hozzájárulás");
    add("szja kötelezettség");
    add("egysz. fogl. közterhe");
    add("tb. napok száma", "Zahl der Tage der Sozialversicherung");
    add("átlagkereset alapja", "Grundlage des Durchschnittsgehaltes");
    add("ledolgozott órák száma");
    add("ledolgozott napok száma", "Zahl der abgearbeiteten Tage");
    add("egy órai átlagkereset");
    add("egy napi átlagkereset", "Durchschnittsgehalt pro Tag");
    add("egy havi átlagkereset", "Durchschnittsgehalt pro Monat");
    add("negyedévi átlagkereset", "Durchschnittsgehalt pro Quartal");

    // The indices are sorted and not the rows, so the order of the card is untouched. Among rows
    // of equal text the stable sort keeps the one added first in front, and find returns that one.
    m_byText.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_byText[i] = static_cast<int>(i);
    std::ranges::stable_sort(m_byText, [this](int a, int b) { return m_rows[a].jogcim < m_rows[b].jogcim; });
}

// Texts are cut to cardTextWidth, and the lookups cut the sought text alike, so an overlong title
// still meets its row. Two titles that agree up to that width are the same to them.
void CardCatalogue::add(const QString& text, const QString& foreign)
{
    CardRow row;
    row.jogcim = text.left(cardTextWidth);
    if (m_german)
        row.foreign = foreign.trimmed().left(cardTextWidth);
    m_rows.push_back(std::move(row));
}

// A binary search gives the first text not below the sought one, which counts if it begins with
// it. So "fiz. szabadság" can find "fiz. szabadság/keret/maradék". The result is an index into
// m_rows, or -1.
int CardCatalogue::find(const QString& text) const
{
    const QString sought = text.left(cardTextWidth);
    const auto byText = [this](int row) -> const QString& { return m_rows[row].jogcim; };
    const auto first = std::ranges::lower_bound(m_byText, sought, {}, byText);
    if (first == m_byText.end() || !byText(*first).startsWith(sought))
        return -1;
    return *first; // the exact text sorts before every longer one that begins with it
}

// Turns down a row that merely begins with the text, which find would accept.
int CardCatalogue::findExact(const QString& text) const
{
    const int row = find(text);
    return row >= 0 && m_rows[row].jogcim == text.left(cardTextWidth) ? row : -1;
}

} // namespace zan::lists
