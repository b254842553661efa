/*
 * Prepares the printing of an employee's documents, from the choices offered to the values
 * printed. startingTerms proposes the contract terms, isOffered and layoutLanguages tell what can
 * be chosen, documentRuns turns the choice into a list of layouts, and documentData gathers the
 * values that those read. The table `declarations` drives the layout names and the order of the
 * declaration runs, and `fullCounts` their pages. The two store functions write a single column
 * through storeColumn and keep the caller's row in step with the database.
 */
#include "payroll/employees/employee_documents.h"

#include "core/format.h"
#include "core/identifiers.h"
#include "core/text.h"
#include "payroll/employees/employee_list.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/rulebook.h"
#include "report/layout_folder.h"
#include "rows/alkalmazo.h"
#include "rows/zanpot.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QLocale>

namespace zan::employees {
namespace {

/// Item 1 of a dictionary stands for no value.
QString jobOf(const Dictionaries& dictionaries, const Zantovar& employee)
{
    // Numbers below 1, such as 0, give an empty job as well.
    return employee.zan49 > 1 ? dictionaries.szoertek(employee.zan49, "ZAN49") : QString();
}

// A time of nothing but spaces becomes an empty string; any other goes on untouched.
QString fixedTime(const QString& hhmm)
{
    return hhmm.trimmed().isEmpty() ? QString() : hhmm;
}

/// Writes one column of the person, unless another user has changed it since `known` was read.
Verdict storeColumn(Database& db, Zantovar& known, ColumnRef column, const Value& value)
{
    // A missing column or a person not yet stored is no refusal: nothing is written, and `known`
    // stays as it is.
    if (!db.has(column) || !known.isStored())
        return {};
    Transaction transaction(db);
    const std::optional<Zantovar> stored = db.from<Zantovar>().whereRecno(known.recno).first();
    if (!stored)
        return Refusal{"A dolgozót időközben törölték, a változás nem menthető!"};
    // Only this column is compared, so changes to others do not refuse the write. `known` takes
    // over the stored value; a second attempt then finds both equal and goes through, unless the
    // column has changed once more.
    if (column.get(*stored) != column.get(known)) {
        column.set(known, column.get(*stored));
        return Refusal{"Más felhasználó időközben megváltoztatta: " + column.declared().caption
                       + "\nAz ő változtatása maradt érvényben."};
    }
    // The change starts from the row just read, not from `known`, whose other columns may be out
    // of date.
    Zantovar changed = *stored;
    column.set(changed, value);
    db.save(*stored, changed);
    transaction.commit();
    // Follows the commit, so that `known` never holds the new value before it is stored.
    column.set(known, value);
    return {};
}

// A declaration with the stem of its layout's name, to which declarationLayout appends the year.
struct Declaration {
    Document document;
    const char* layout;
};
// documentRuns follows this order, which is that of the enum. Each document listed here needs rows
// in `fullCounts` too.
constexpr Declaration declarations[] = {
    {Document::Bejelent, "bejelent"},   {Document::Nyilat, "nyilat"},     {Document::Gy4nyil, "gy4nyil"},
    {Document::Anya30ny, "anya30nyil"}, {Document::Am25nyil, "am25nyil"}, {Document::Ktgnyil, "ktgnyilat"},
    {Document::Potnyil, "cspnyil"},     {Document::Szjael, "enyilat"},    {Document::Ekhonyil, "ekhonyil"},
};

/// The pages of a declaration with the guide and two copies, from the year on which that count holds.
struct FullCount {
    Document document;
    int fromYear;
    int pages;
};
// The years of one document must descend, since declarationPages stops at the first row that fits:
// Nyilat in 2022 passes over 2024 and takes 8 pages from 2021. The row with year 0 catches all
// earlier years.
constexpr FullCount fullCounts[] = {
    {Document::Nyilat, 2024, 10}, {Document::Nyilat, 2021, 8},  {Document::Nyilat, 2016, 6},
    {Document::Nyilat, 2014, 5},  {Document::Nyilat, 0, 4},     {Document::Gy4nyil, 2024, 7},
    {Document::Gy4nyil, 2022, 6}, {Document::Gy4nyil, 0, 5},    {Document::Anya30ny, 2024, 8},
    {Document::Anya30ny, 0, 6},   {Document::Am25nyil, 0, 5},   {Document::Ktgnyil, 2022, 5},
    {Document::Ktgnyil, 0, 4},    {Document::Potnyil, 2022, 5}, {Document::Potnyil, 0, 4},
    {Document::Szjael, 2024, 6},  {Document::Szjael, 2022, 5},  {Document::Szjael, 0, 4},
    {Document::Ekhonyil, 0, 3},   {Document::Bejelent, 0, 3},
};

} // namespace

QString weeklyScheduleCaption(const Value& hetirend)
{
    // Null is a choice of its own here, so it is tested before the value is read as a logical.
    if (hetirend.isNull())
        return "egyedi beosztással";
    return hetirend.logical() ? "bármely napra" : "beosztás nélküli napokkal";
}

QString scheduleEnd(const Number& dailyHours)
{
    // 8 hours give 16 and "1600"; 0 hours give "0800", for which the padding is needed. The
    // minutes are always 00.
    return zeroPadded(round(8 + dailyHours).toInt(), 2) + "00";
}

bool isValidTime(const QString& hhmm)
{
    // Length and digits come first, so that the two halves below can be read as numbers: "800"
    // fails here, "2400" and "1260" fail on their range, "2359" passes.
    if (hhmm.size() != 4 || !isDigits(hhmm))
        return false;
    return hhmm.left(2).toInt() <= 23 && hhmm.mid(2).toInt() <= 59;
}

Date lastChangeOfEmployment(const Zantovar& employee)
{
    return std::max(employee.zan43, employee.zan115);
}

Date documentsDate(const Zantovar& employee)
{
    // Someone hired on 2020-03-01, with a pay change on 2025-01-01 and an exit on 2025-06-30, gets
    // the last of these dates.
    return std::max(lastChangeOfEmployment(employee), employee.zan44);
}

QString employerAddress(const Alkalmazo& employer)
{
    return trim(employer.hely) + " " + trim(employer.cim);
}

// Fields not set here keep the defaults of ContractTerms. `hat_ido` and `eddig` are among them, so
// the caller has to fill them before documentData passes them on.
ContractTerms startingTerms(const Database& db, const Zantovar& employee, const Alkalmazo& employer)
{
    ContractTerms terms;
    // A pay change on another day than the start of the employment makes the contract an
    // amendment.
    terms.modosit = employee.zan43 != employee.zan115;
    terms.vege = scheduleEnd(employee.zan53);
    // Counts five working days: 8 hours a day give 40 a week.
    terms.hetiora = employee.zan53 * 5;
    terms.hetibeo = weeklyScheduleCaption(terms.hetirend);
    terms.thelycim = employerAddress(employer);
    terms.thelycim1 = terms.thelycim;
    // A database may lack `zan74` or `zan75`; then the defaults stand, a permanent workplace and
    // an indefinite term.
    if (db.has(&Zantovar::zan74))
        terms.thely = employee.zan74;
    if (db.has(&Zantovar::zan75)) {
        terms.idohat = employee.zan75.isEmpty();
        terms.veg = employee.zan75;
    }
    return terms;
}

std::optional<Representative> proposedRepresentative(const Database& db, const Dictionaries& dictionaries,
                                                     const StatusFilter& filter, int ev, const Zantovar& current,
                                                     const QString& employerName)
{
    std::vector<Zantovar> listed = db.from<Zantovar>().orderBy(&Zantovar::zan138).all();
    std::erase_if(listed, [&](const Zantovar& e) { return !filter.shows(e, ev); });
    const QString me = trim(current.zan12);
    // Blank names are left out because every text begins with an empty one, so the employer's name
    // would match them.
    const auto other = [&](const Zantovar& e) { return trim(e.zan12) != me && !trim(e.zan12).isEmpty(); };
    // Points into `listed`, which must not change from here on.
    const Zantovar* found = nullptr;
    // This pass does not exclude the current person, unlike the two below, which run only while
    // nothing is found.
    for (const Zantovar& e : listed) {
        const QString job = jobOf(dictionaries, e);
        // Stems, so that "igazgat" also finds "vezérigazgató" and "ügyvezet" finds "ügyvezető".
        if (job.contains("igazgat") || job.contains("ügyvezet") || job.contains("főnök")) {
            found = &e;
            break;
        }
    }
    const QString employer = employerName.trimmed().toUpper();
    // An employer "Kovács Béla e.v." leads to the employee "Kovács Béla"; upper case on both sides
    // makes the comparison ignore case.
    for (auto at = listed.begin(); !found && at != listed.end(); ++at)
        if (other(*at) && employer.startsWith(trim(at->zan12).toUpper()))
            found = &*at;
    for (auto at = listed.begin(); !found && at != listed.end(); ++at)
        if (other(*at) && at->zan123)
            found = &*at;
    if (!found)
        return std::nullopt;
    const QString name = trim(found->zan12);
    // The job is looked up by name among all employees, not just the listed ones. A blank name
    // finds nobody and leaves the job empty.
    return Representative{name, jobOfEmployee(db, dictionaries, name).value_or(QString())};
}

std::optional<QString> jobOfEmployee(const Database& db, const Dictionaries& dictionaries, const QString& name)
{
    const QString wanted = trim(name);
    // Otherwise a blank name would find the first employee without a name.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const Zantovar& e : db.from<Zantovar>().only(&Zantovar::zan12, &Zantovar::zan49).all())
        if (trim(e.zan12) == wanted)
            return jobOf(dictionaries, e);
    return std::nullopt;
}

Verdict storeWorkplaceKind(Database& db, Zantovar& known, bool permanent)
{
    return storeColumn(db, known, &Zantovar::zan74, permanent);
}

Verdict storeTermEnd(Database& db, Zantovar& known, Date end)
{
    return storeColumn(db, known, &Zantovar::zan75, end);
}

QString declarationLayout(Document document, int ev)
{
    // Goes by the exact year and does not fall back on an earlier one; whether the layout exists
    // is for the caller to ask.
    for (const Declaration& d : declarations)
        if (d.document == document)
            return d.layout + QString::number(ev);
    return {};
}

bool mayDeclareUnder25(const QString& personId, int ev)
{
    return isUnderAllowanceAge(personId, 25, Month(ev, 1));
}

bool mayDeclareMotherUnder30(const QString& personId, int ev)
{
    // An empty identifier gives a null character, which is not among the digits 2, 4, 6 and 8 and
    // so yields false.
    const QChar sex = personId.isEmpty() ? QChar() : personId[0];
    return QStringView(u"2468").contains(sex) && isUnderAllowanceAge(personId, 30, Month(ev, 1));
}

bool isOffered(Document document, const LayoutFolder& layouts, int ev, const QString& personId)
{
    switch (document) {
    case Document::Karton:
    case Document::Szerz:
    case Document::Migazol: return true;
    case Document::Gdpr: return layouts.exists("mugdpr");
    // `tajekoz` alone decides the offer, though documentRuns prefers `tajekoz2` where that exists.
    case Document::Emma: return layouts.exists("tajekoz");
    case Document::Ekhojov: return layouts.exists("zanekhojov2");
    case Document::Jeliv: return layouts.exists("jelhavia");
    case Document::Anya30ny:
        return layouts.exists(declarationLayout(document, ev)) && mayDeclareMotherUnder30(personId, ev);
    case Document::Am25nyil: return layouts.exists(declarationLayout(document, ev)) && mayDeclareUnder25(personId, ev);
    // Leaves the declarations without an age limit; a new document that is none needs its own case
    // above.
    default: return layouts.exists(declarationLayout(document, ev));
    }
}

bool declarationsOffered(const LayoutFolder& layouts, int ev)
{
    return std::ranges::any_of(declarations, [&](const Declaration& d) {
        // The costs declaration does not count: a year for which only its layout exists gives
        // false.
        return d.document != Document::Ktgnyil && layouts.exists(declarationLayout(d.document, ev));
    });
}

QStringList layoutLanguages(const LayoutFolder& layouts, const QString& layout, const QString& nyelv)
{
    if (nyelv.trimmed().isEmpty())
        return {};
    QStringList words;
    for (const QString& name : layouts.names(layout)) {
        // The layout itself is handled first, because its name has no character at the position
        // that the next branch reads. There "muszerz_német" has "_" at position 7 and gives
        // "német", while "muszerz2" is passed over.
        if (name.compare(layout, Qt::CaseInsensitive) == 0)
            words << QString();
        else if (name.at(layout.size()) == u'_')
            words << name.mid(name.indexOf(u'_') + 1).toLower();
    }
    // A single entry leaves nothing to choose between, so it counts as none.
    return words.size() > 1 ? words : QStringList();
}

bool DocumentChoice::choosesAny() const
{
    // The attendance sheet is chosen by its month and not by its flag; documentRuns goes by the
    // month too.
    return nJeliv > 0 || std::ranges::any_of(chosen, std::identity());
}

int declarationPages(Document document, int ev, bool guide, bool twoCopies, bool withLanguage)
{
    // Without the guide each copy is one page.
    if (!guide)
        return twoCopies ? 2 : 1;
    int full = 0;
    for (const FullCount& count : fullCounts)
        if (count.document == document && ev >= count.fromYear) {
            full = count.pages;
            break;
        }
    // The foreign person's declaration with guide and two copies has 2 pages in a language
    // variant, else 3.
    if (document == Document::Bejelent && twoCopies)
        return withLanguage ? 2 : 3;
    // The second copy accounts for one page of the full count: Nyilat in 2025 has 10 pages with
    // two copies and 9 with one.
    return twoCopies ? full : full - 1;
}

std::vector<DocumentRun> documentRuns(const DocumentChoice& choice, const LayoutFolder& layouts, int ev)
{
    std::vector<DocumentRun> runs;
    // Only the declarations pass a page count; the other runs keep 0.
    const auto add = [&](Document document, const QString& layout, bool summaryOnly = false, int pages = 0) {
        runs.push_back({document, layout, summaryOnly, pages});
    };
    if (choice[Document::Karton])
        add(Document::Karton, "zantovar");
    // For the contract the summary switch depends on the two copies, for the declarations below on
    // the guide.
    if (choice[Document::Szerz])
        add(Document::Szerz, choice.msznyelv.isEmpty() ? "muszerz" : "muszerz_" + choice.msznyelv, !choice.lKetlapos);
    if (choice[Document::Migazol])
        add(Document::Migazol, "migazol");
    if (choice[Document::Gdpr]) {
        add(Document::Gdpr, "mugdpr");
        // The second copy is a run of its own here, not a switch of the layout.
        if (choice.lKetlapos)
            add(Document::Gdpr, "mugdpr");
    }
    if (choice[Document::Emma]) {
        // `tajekoz2` runs once per copy, whereas `tajekoz` runs once whatever the number of
        // copies.
        if (layouts.exists("tajekoz2")) {
            add(Document::Emma, "tajekoz2");
            if (choice.lKetlapos)
                add(Document::Emma, "tajekoz2");
        } else {
            add(Document::Emma, "tajekoz");
        }
    }
    for (const Declaration& d : declarations) {
        if (!choice[d.document])
            continue;
        QString layout = declarationLayout(d.document, ev);
        // Only this declaration has language variants, such as "bejelent2025_német"; the language
        // also changes its page count.
        const bool language = d.document == Document::Bejelent && !choice.bejnyelv.isEmpty();
        if (language)
            layout += "_" + choice.bejnyelv;
        add(d.document, layout, !choice.lKitutmut,
            declarationPages(d.document, ev, choice.lKitutmut, choice.lKetlapos, language));
    }
    if (choice[Document::Ekhojov])
        add(Document::Ekhojov, "zanekhojov2");
    if (choice.nJeliv > 0)
        add(Document::Jeliv, "jelhavia");
    return runs;
}

std::pair<QString, QString> allowanceTexts(const Rulebook& rules, const QString& zan11)
{
    std::pair<QString, QString> texts;
    // Counts printed allowances only, so one skipped for having no value does not use up one of
    // the first two places: of three with a value, two go to the first text and one to the second.
    int entries = 0;
    for (const Zanpot& allowance : rules.db().from<Zanpot>().where(&Zanpot::zan11, zan11).all()) {
        // `pot12` is an amount and `pot14` a percentage. One with neither is skipped; where both
        // are set, only the percentage is printed.
        if (allowance.pot12 + allowance.pot14 <= Number())
            continue;
        // Six places are the least: a million forints or more keeps every digit.
        const QString entry = szoertek(rules, allowance.pot11, "berjogcm").trimmed()
                              + (allowance.pot14.isZero() ? formatPlain(allowance.pot12, 0, 6) + "Ft"
                                                          : formatPlain(allowance.pot14, 2, 6) + "%")
                              + "  ";
        (++entries <= 2 ? texts.first : texts.second) += entry;
    }
    return texts;
}

QString payUnit(int zan134)
{
    // The space after "hó" makes both units six characters long.
    return zan134 >= 4 && zan134 <= 6 ? "Ft/óra" : "Ft/hó ";
}

ReportData documentData(const Rulebook& rules, const Zantovar& employee, const DocumentChoice& choice,
                        const ContractTerms& terms)
{
    ReportData data("zantovar", std::vector<Zantovar>{employee});
    // The birth date comes from the identifier; when none results, `cszuldat` is printed empty.
    const Date born = szuldate(employee.zan11);
    const auto [allowances2, allowances3] = allowanceTexts(rules, employee.zan11);
    data.set("datum", choice.datum)
        .set("datumig", employee.zan44)
        .set("berdat", employee.zan115)
        .set("msznyelv", choice.msznyelv)
        .set("bejnyelv", choice.bejnyelv)
        .set("cszuldat",
             born.isEmpty() ? QString() : QLocale(QLocale::Hungarian).toString(born.toQDate(), QLocale::ShortFormat))
        .set("cberido", payUnit(employee.zan134))
        .set("pótlékok2", allowances2)
        .set("pótlékok3", allowances3)
        .set("npld", 1);
    // The layouts read these values by the names in quotes, which differ from some fields by their
    // accents: `hetiora` goes out as "hetióra" and `szunet` as "szünet". Renaming a field must
    // leave them alone.
    data.set("modosit", terms.modosit)
        .set("idohat", terms.idohat)
        .set("hat_ido", terms.hat_ido)
        .set("eddig", terms.eddig)
        .set("pri", terms.pri)
        .set("munkarend", terms.munkarend)
        .set("kezd", fixedTime(terms.kezd))
        .set("vege", fixedTime(terms.vege))
        .set("napirend", terms.napirend)
        .set("hetirend", terms.hetirend)
        .set("hetibeo", terms.hetibeo)
        .set("hetióra", terms.hetiora)
        .set("szünet", terms.szunet)
        .set("rkivrend", terms.rkivrend)
        .set("rkkezd", fixedTime(terms.rkkezd))
        .set("rkvege", fixedTime(terms.rkvege))
        .set("rkivora", terms.rkivora)
        .set("fiznap", terms.fiznap)
        .set("fizutal", terms.fizutal)
        .set("kollszerz", terms.kollszerz)
        .set("kötképzés", terms.kotkepzes)
        .set("thely", terms.thely)
        .set("thelycim", terms.thelycim)
        .set("thelycim1", terms.thelycim1)
        .set("fonokneve", terms.fonokneve)
        .set("fonokbeo", terms.fonokbeo)
        .set("cegyeb", terms.cegyeb)
        .set("mkeng", terms.mkeng);
    return data;
}

master::IncomeList ekhoCertificate(const Rulebook& rules, const Zantovar& employee)
{
    // `zan49` goes out as the text of the job, not as its number; the other columns go as they are
    // stored.
    return master::ekhoIncomeList(rules, employee.zan11,
                                  {{"zan12", employee.zan12},
                                   {"zan15", employee.zan15},
                                   {"zan16", employee.zan16},
                                   {"zan49", jobOf(rules.dictionaries(), employee)},
                                   {"zan51", employee.zan51},
                                   {"zan138", employee.zan138}});
}

} // namespace zan::employees
