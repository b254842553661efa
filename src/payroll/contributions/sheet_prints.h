#pragma once

#include "core/data_table.h"
#include "payroll/contributions/sheet_run.h"

namespace zan::contributions {

/// A person of the shown list, as the prints and their selection see him.
struct SheetPerson {
    QString azon;
    QString name;
    QString taxId; ///< zan138 of an employee, alk38 of a contractor: every sheet carries its own.
    QString taj;
    Date entry;
    Date exit;
    bool pensioner = false;
    bool privateFundMember = false; ///< Has a deduction of the private pension fund's kind.
    bool hasReturnRows = false;     ///< Has a row of the monthly return (adobev).
};

/// The persons of a list: employees or contractors by identifier, in the order given.
std::vector<SheetPerson> sheetPersons(const Rulebook& rules, PersonKind kind, const std::vector<QString>& ids,
                                      const FundKinds& funds);

/// The selection of "Mindenki": from 2019 no pensioner, and only a sheet that is for listing. "Egyedi" takes the one
/// person as he is.
bool isSelectedForAll(int ev, const SheetPerson& person, const returns::Jarlap& summary);

/// The settlement sheet's layout: from 2015 the one without fund fees unless the first person pays them.
QString settlementLayout(int ev, const SheetPerson& first);

/// The dates of issue of the contribution certificates. Unless the user changed the date offered, each employee who
/// left has his own exit date, and everyone else, contractors always, the date confirmed.
std::vector<Date> certificateDates(PersonKind kind, const std::vector<SheetPerson>& persons, Date offered,
                                   Date confirmed);

/// Whether the sheet's two fee columns show the person's private fund fees, as the month grid does: everyone's before
/// 2015, and from then a member's alone; the withheld contributions otherwise.
bool showsFundFees(int ev, const SheetPerson& person);

/// The persons as the layouts read them: azon, nev, adoazon, taj, belepes, kilepes, nyugdijas, mnyp, tagdij (the fee
/// columns show the fund fees), the date of issue kelte where given, and the name and tax identifier once more as
/// zan12 and zan138.
DataTable personTable(int ev, const std::vector<SheetPerson>& persons, const std::vector<Date>& dates = {});
/// The health-insurance base of the person's year as the certificates show it. Under the single social-security
/// contribution the sheet keeps no cumulative health base (the summary's halmeug stays 0), yet the months' health
/// bases were charged all the same: the year's base is then their sum, as on the K32 sheet.
Number yearHealthBase(const SheetCursor& sheets, const QString& azon);
/// The sheet lines of the persons, of the kinds given, with every column, azon first, and last eualap: the month's
/// health base on a month line, the year's (yearHealthBase) on the summary line.
DataTable lineTable(const SheetCursor& sheets, const std::vector<SheetPerson>& persons, const QStringList& kinds);

} // namespace zan::contributions
