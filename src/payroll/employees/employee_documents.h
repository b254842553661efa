#pragma once

#include "core/error.h"
#include "core/value.h"
#include "payroll/master/contractor_documents.h"
#include "report/report_data.h"
#include "rows/zantovar.h"

#include <optional>
#include <vector>

namespace zan {
class Database;
class Dictionaries;
class LayoutFolder;
class Rulebook;
struct Alkalmazo;
} // namespace zan

// The documents that the employee form prints of its person: what is chosen, the values that the contracts and
// notices print, and which layout runs with which arguments.
namespace zan::employees {

struct StatusFilter;

/// What the contract, the employer's certificate, the information notice and the GDPR agreement print besides the
/// person's row. A three-state choice holds true, false or null.
struct ContractTerms {
    bool modosit = false; ///< The contract amends an earlier one.
    bool idohat = true;   ///< Indefinite term.
    Date veg;             ///< The end of a fixed term, as the box holds it.
    QString hat_ido;      ///< "határozatlan" or "határozott", set when the contract is printed.
    QString eddig;        ///< ": 2025.12.31-ig" for a fixed term, else empty.
    int pri = 0;          ///< Probation in days.
    int munkarend = 1;    ///< Daily (1) or weekly (2) schedule.
    QString kezd = "0800";
    QString vege;
    Value napirend = true; ///< Fixed, changing or (null) flexible daily schedule.
    Value hetirend;        ///< Any day, days without a roster or (null) an individual roster.
    QString hetibeo;       ///< The caption of `hetirend`.
    Number hetiora;
    int szunet = 20; ///< The daily break in minutes.
    Value rkivrend;  ///< Overtime by the schedule, changing with a limit, or (null) none ordered.
    QString rkkezd;
    QString rkvege;
    int rkivora = 0;
    QString fiznap = "1"; ///< Pay days a month.
    bool fizutal = true;  ///< By bank transfer, else in cash.
    bool kollszerz = false;
    Value kotkepzes;   ///< Training: obligatory, by agreement, or (null) none.
    bool thely = true; ///< A permanent workplace.
    QString thelycim;
    QString thelycim1;
    QString fonokneve;
    QString fonokbeo;
    QString cegyeb;
    QString mkeng;
};

/// The caption of the weekly schedule's kind, as `hetibeo` prints it.
QString weeklyScheduleCaption(const Value& hetirend);

/// The start of a daily schedule: 8 o'clock, and the end after the daily hours rounded to whole hours ("1600").
QString scheduleEnd(const Number& dailyHours);
/// A time typed as "hhmm": hours 0 to 23, minutes 0 to 59.
bool isValidTime(const QString& hhmm);

/// The later of the start of the employment and the last pay change: the earliest month of the attendance sheet.
Date lastChangeOfEmployment(const Zantovar& employee);
/// The date that the documents are offered with: the last change of the employment, and for a person who has left
/// never before the exit, since a certificate of an employment is not dated before its end.
Date documentsDate(const Zantovar& employee);

/// The terms as the dialog opens for this person: the daily hours, the stored kind of workplace and fixed term, and
/// the employer's address.
ContractTerms startingTerms(const Database& db, const Zantovar& employee, const Alkalmazo& employer);

/// The employer's seat and address, as a workplace's address.
QString employerAddress(const Alkalmazo& employer);

/// The person who exercises the employer's rights, with his job.
struct Representative {
    QString name;
    QString job;
};
/// Proposed among the employees that the list shows, in tax-identifier order: the first whose job speaks of a director,
/// a managing director or a boss; else the first other person with whose name the employer's name begins; else the
/// first other company member.
std::optional<Representative> proposedRepresentative(const Database& db, const Dictionaries& dictionaries,
                                                     const StatusFilter& filter, int ev, const Zantovar& current,
                                                     const QString& employerName);
/// The job of the employee of that name (the first in record order); nothing when there is none.
std::optional<QString> jobOfEmployee(const Database& db, const Dictionaries& dictionaries, const QString& name);

/// Stores the kind of workplace of the person, and nothing else. `known` is the row as the dialog last saw it; a
/// change of the same column by another user is refused and kept. Without the column nothing is stored.
Verdict storeWorkplaceKind(Database& db, Zantovar& known, bool permanent);
/// The same for the end of a fixed term.
Verdict storeTermEnd(Database& db, Zantovar& known, Date end);

/// The documents of the dialog, in the order in which they print.
enum class Document {
    Karton,   ///< The master card.
    Szerz,    ///< The employment contract.
    Migazol,  ///< The employer's certificate.
    Gdpr,     ///< The GDPR agreement.
    Emma,     ///< The information notice.
    Bejelent, ///< The foreign person's declaration (up to 2012 the tax credit declaration).
    Nyilat,   ///< The family allowance.
    Gy4nyil,  ///< Mother of four or more children.
    Anya30ny, ///< Mother under 30.
    Am25nyil, ///< Under 25.
    Ktgnyil,  ///< Costs.
    Potnyil,  ///< Individual allowance.
    Szjael,   ///< First married.
    Ekhonyil, ///< EKHO declaration.
    Ekhojov,  ///< The certificate of EKHO income.
    Jeliv,    ///< The monthly attendance sheet.
};
inline constexpr int documentCount = static_cast<int>(Document::Jeliv) + 1;

/// The year's layout of a declaration ("nyilat2025"); empty for a document that is no declaration.
QString declarationLayout(Document document, int ev);
/// Whether the document's box can be ticked: its layout ships, and for the two young persons' declarations the person
/// is young enough. The master card, the contract and the employer's certificate are always offered.
bool isOffered(Document document, const LayoutFolder& layouts, int ev, const QString& personId);
/// Whether the two options of the declarations apply: some declaration of the year ships.
bool declarationsOffered(const LayoutFolder& layouts, int ev);

/// Under 25 in January of the tax year; under 30 as well for a woman's identifier.
bool mayDeclareUnder25(const QString& personId, int ev);
bool mayDeclareMotherUnder30(const QString& personId, int ev);

/// The language words of a layout's variants ("muszerz_német" gives "német"), in the order of the files, with an empty
/// word for the layout itself. Empty unless the employer lists in other languages and there is a variant.
QStringList layoutLanguages(const LayoutFolder& layouts, const QString& layout, const QString& nyelv);

/// What the user chose in the dialog.
struct DocumentChoice {
    std::array<bool, documentCount> chosen{};
    int nJeliv = 0; ///< The month of the attendance sheet; 0 for none.
    bool lPreview = true;
    bool lKitutmut = false; ///< With the filling guide.
    bool lKetlapos = false; ///< Two copies.
    Date datum;
    QString msznyelv;
    QString bejnyelv;

    bool operator[](Document document) const { return chosen[static_cast<int>(document)]; }
    bool& operator[](Document document) { return chosen[static_cast<int>(document)]; }
    bool choosesAny() const;
};

/// One run of a layout in the print run.
struct DocumentRun {
    Document document;
    QString layout;
    bool summaryOnly = false;
    int pageCount = 0;

    bool operator==(const DocumentRun&) const = default;
};
/// The layouts to run, in their order, with their summary switch and page count.
std::vector<DocumentRun> documentRuns(const DocumentChoice& choice, const LayoutFolder& layouts, int ev);

/// The pages of one declaration: by its year and the two options, and for the foreign person's by the language.
int declarationPages(Document document, int ev, bool guide, bool twoCopies, bool withLanguage);

/// The person's allowances as the contract prints them: the first two, then the others.
std::pair<QString, QString> allowanceTexts(const Rulebook& rules, const QString& zan11);
/// "Ft/óra" for an hourly pay form, else "Ft/hó ".
QString payUnit(int zan134);

/// What every layout of the print run reads besides the person's row: the date and languages, the birth date, the
/// unit of pay, the allowances and the contract terms.
ReportData documentData(const Rulebook& rules, const Zantovar& employee, const DocumentChoice& choice,
                        const ContractTerms& terms);

/// The certificate of EKHO income `calkjov`: the person's EKHO payments by subject month; refused when there is none
/// or one is not yet on a payslip.
master::IncomeList ekhoCertificate(const Rulebook& rules, const Zantovar& employee);

} // namespace zan::employees
