#pragma once

#include "core/data_table.h"
#include "core/error.h"
#include "payroll/transfers/employee_transfers.h"

#include <QDateTime>

#include <functional>
#include <variant>

// The private pension fund's members of a month: the fund's summary list and transfer order, the member list of its
// return, and the return's three files in the fund data layout.
namespace zan {
class Prompter;
}

namespace zan::transfers {

/// One row of `magnyug`: an employee's fund deduction, or a contractor who pays into the fund.
struct FundRow {
    QString zan12, zan11, zan137;
    Date zan43, zan44;
    int zan46 = 1;
    Number blt25, blt18;
    Date blt35, blt36;
    int blt37 = 1;
    bool zan60 = false;
    QString zan138;
    int zan22 = 1;
    QString zan21, zan13, zan15, zan16;
    QString ekho = "N";
    Number tagdij;
    QString blt00, blt11, lev19;
    int lev11 = 1;
    Number lev16;
    Number blt191;
    QString atu12, alk28;
    bool owner = false; ///< The owner's name stands in the employer's name.
    bool struck = false;
};

/// The return types, by the first letter that the records carry.
enum class ReturnType { Normal, Supplementary, Correction, SelfRevision };
QString returnLetter(ReturnType type);

struct FundChoice {
    EmployeeChoice employees; ///< The membership fee chosen, the fund as the payee, the supplements as set.
    ReturnType type = ReturnType::Normal;
    QString
        ownerTaxId; ///< Of the owner among the employees; the records name him where the employer has no tax number.
};

/// The fund's rows of the month in name order. A member's payslip base, tax base and the fund contribution of his
/// occasional items count once, on his first row (the contribution on his membership fee row); the employer's
/// supplement of his payslip stands on each of his rows and counts on his membership fee rows alone. With a fee rate of
/// 0 occasional and contractor items add no base.
std::vector<FundRow> fundRows(const Rulebook& rules, const FundChoice& choice, const EmployeeSelection& selection);

/// The additional rows of the other-months mode: one per fund row, with its person and kind, no period, base or fee,
/// and the subject month "00", so that only the bases typed into them count; each one's rate by its kind.
std::vector<FundRow> otherMonthRows(const Rulebook& rules, const FundChoice& choice, const std::vector<FundRow>& rows);

/// Marks the rows struck in a review. A member's base and tax base of the month move from a struck row onto his first
/// kept row of the same month, so that they leave the return only together with the last of his rows.
void strike(std::vector<FundRow>& rows, const std::vector<bool>& struck);

/// The fund rows together with the additional rows that got a base, in TAJ order.
std::vector<FundRow> withOtherMonths(std::vector<FundRow> rows, const std::vector<FundRow>& additional);

/// `magnyugh`, the correction table of the correction and self-revision returns: the fund rows with the original
/// amounts and the corrections to make, at their start values, in name order.
DataTable correctionTable(const Rulebook& rules, const std::vector<FundRow>& rows, const FundKinds& kinds, Date today);

/// What the fund's lists and order add up: the membership fees, the employees' and the employer's supplements.
struct FundTotals {
    int members = 0;                                                ///< össztag
    Number bases, fees, employeesSupplements, employersSupplements; ///< összalap, mindosszes, mindkieg, mindmkieg
    Number payable() const { return fees + employeesSupplements + employersSupplements; }
};
/// The return's member list and summary sheet leave the owner out and count a row's amounts only where it has a payslip
/// of the month, as the return's files do. The fund summary and its transfer order pay what the summary lists: every
/// row's amount, the owner's too.
enum class FundTotalsFor { Return, Summary };
/// Over the rows not struck.
FundTotals fundTotals(const std::vector<FundRow>& rows, const FundKinds& kinds, FundTotalsFor use);

/// `magnyug` as the layouts see it.
DataTable fundTable(const Rulebook& rules, const std::vector<FundRow>& rows, bool withOwner);

/// The remark of the fund's transfer order: 1 the tax number where the payee has `atu29`, else 2 the registry number
/// where it has `atu30`, else 0. The payee's `atu28` is the wage posting's and does not count here.
int fundRemarkKind(const Database& db, const Zanatut& fund);

/// One turnover record of the return: the members' rows grouped by TAJ number, or by person key where it is empty.
struct TurnoverRecord {
    QString taj, name;
    Number base, fee, employers, employeesRate, employees, taxBase;
    Date start, end;
    QString relation, code, ekho;
    Number total() const { return fee + employers + employees; }
};
std::vector<TurnoverRecord> turnoverRecords(const Rulebook& rules, const std::vector<FundRow>& rows,
                                            const FundKinds& kinds, int month);

/// The owner's period of the return: the month alone, the quarter that a quarterly fund ends in March, June,
/// September and December, or the whole year of a yearly one; his rows totalled over it.
struct OwnerPeriod {
    bool yearly = false;
    std::vector<int> months;
    FundRow row;        ///< His last month's row, with the period's first and last day and largest absence reason.
    Number bases;       ///< összalap
    Number taxBases;    ///< adoalap
    Number fees;        ///< összdij
    Number supplements; ///< összkieg
    int quarter = 0;    ///< negyedev
};
std::optional<OwnerPeriod> ownerPeriod(const Rulebook& rules, const FundChoice& choice,
                                       const EmployeeSelection& selection, const std::vector<FundRow>& rows,
                                       const Zanatut& fund);
/// His turnover record, which the return's files carry after the members'.
TurnoverRecord ownerRecord(const Rulebook& rules, const OwnerPeriod& period, int month);
/// The sheet's one row; `negyedeves` tells a quarter's sheet from a month's.
DataTable ownerTable(const OwnerPeriod& period);

/// The three files of the return, and where they go.
struct FundFiles {
    QString controlPath, summaryPath, turnoverPath;
};
FundFiles fundFiles(const Rulebook& rules, const Zanatut& fund, int month, const QString& targetFolder);

/// The refusal of every return of an employer whose own account, which the summary file names, fails the account
/// check of a bank file; an employer without an account names none, and is not refused.
Verdict employersAccountRefusal(const Rulebook& rules);

/// Writes the return of the members into the target folder, which must exist: the turnover and the summary file, and
/// the control file in the fund folder, made once and then given the names of further summary files. The three are
/// written together or not at all, and not at all without a record. A summary file of another fund in the folder is
/// replaced only after the user's yes; a wider amount than its field is refused, naming the person.
std::variant<Refusal, FundFiles> writeFundReturn(const Rulebook& rules, const Zanatut& fund, const FundChoice& choice,
                                                 const std::vector<TurnoverRecord>& records,
                                                 const QString& targetFolder, Date today, Prompter& prompter);

} // namespace zan::transfers
