/*
 * Prepares the month's return to a private pension fund, from the members' deductions to the three
 * files written for the fund. Rows are gathered per deduction and per contractor, struck or
 * supplemented with other months' amounts, and then folded into one turnover record per person;
 * the owner's are folded separately over a month, a quarter or a year. What the steps share is the
 * row: its blt00 tells whether its amounts count in the return, its lev11 which kind of payment it
 * is. A person's monthly bases stand on one row alone, so that plain sums do not count them twice.
 */
#include "payroll/transfers/pension_fund.h"

#include "core/prompter.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/fixed_record.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/dictionaries.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/vocabulary.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "store/company_lock.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace zan::transfers {
namespace {

using Kind = FixedField::Kind;

// Only the month's first day is tested against zan61 and zan62: a period from 1 to 31 March gives
// "I" for March, one from 2 March gives "N". An empty zan62 gives "N" as well.
QString ekhoOf(const Zantovar& employee, Month month)
{
    const Date first = month.firstDay();
    const bool holds =
        employee.zan64 == 4 && !employee.zan62.isEmpty() && employee.zan61 <= first && first <= employee.zan62;
    return holds ? "I" : "N";
}

// Stands in for the payslip's blt37. 1 is the neutral value: turnoverRecords takes an absence code
// only from a reason above 1.
int absenceWithoutPayslip(const Zantovar& employee, Month month)
{
    // Begun before the month's last day, and not ended before its first.
    const bool absent = isLongAbsent(employee, month.lastDay() - 1, month.firstDay());
    return absent && employee.zan67 > 1 ? employee.zan67 : 1;
}

/// The base of a fund contribution that was paid on an item: with a fee rate of 0 there is none.
Number baseOfContribution(const Number& contribution, const Number& rate)
{
    // A contribution of 800 at a rate of 8 gives a base of 10000. The test for 0 also keeps the
    // division from failing.
    return rate == 0 ? Number() : 100 * contribution / rate;
}

// Sums over the items of one person, as occasionalOf in fundRows makes them; `base` is worked back
// from the summed contribution, not added up.
struct Occasional {
    Number contribution, base, taxBase;
};

// A text comparison: "01" to "12" pass, while the "00" that otherMonthRows sets and the empty text
// of a row without a payslip do not. Such rows still give their bases to the return, but not their
// amounts.
bool counts(const FundRow& row)
{
    return row.blt00 > "00";
}

// The month must be 1 to 12, since it indexes the array directly. Each extension has three
// letters, which the 12-character file names depend on.
QString monthExtension(int month)
{
    static const char* const extensions[] = {"jan", "feb", "mar", "apr", "maj", "jun",
                                             "jul", "aug", "sze", "okt", "nov", "dec"};
    return extensions[month - 1];
}

QString digitsOfAccount(const QString& account)
{
    return accountWithoutDashes(account);
}

// Rounded to three decimals and padded with blanks on the left. A text longer than the width is
// not cut here, so it reaches the record at its full length.
QString rateText(const Number& rate, int width)
{
    return round(rate, 3).toString(3).rightJustified(width);
}

// The head of the control file, 273 characters wide; the 12-character summary names follow it
// directly. listedNames and writeFundReturn find the names by this width and the count by the
// position of k_BEVALK, so a changed field moves what they read in control files already written.
const RecordLayout& controlLayout()
{
    static const RecordLayout layout = {
        {"k_bevido", 6},
        {"k_KAP_NEV", 100, Kind::Text, true},
        {"k_KAP_TEL", 20, Kind::Text, true},
        {"k_PNEV", 100, Kind::Text, true},
        {"k_PKOD", 4},
        {"k_BANKSZAM", 24},
        {"k_DATE", 8, Kind::Date},
        {"k_BEVTIP", 1},
        {"k_KODLAP", 1, Kind::Text, false, "1"},
        {"k_BEVAZON", 5, Kind::Text, false, "BF330"},
        {"k_BEVALK", 4, Kind::Amount},
    };
    return layout;
}

// The fields before b_PKOD take 379 characters, and writeFundReturn reads the fund's code of an
// earlier summary at that fixed offset. Changing a width or the order ahead of b_PKOD means
// changing the offset too.
const RecordLayout& summaryLayout()
{
    static const RecordLayout layout = {
        {"b_AZONTIPUS", 1},
        {"b_ADOSZ", 11},
        {"b_BANKSZAM", 24},
        {"b_NEV", 100, Kind::Text, true},
        {"b_KSH", 17},
        {"b_TSZ", 1},
        {"b_BEJ_IR", 5, Kind::Text, true},
        {"b_BEJ_T", 30, Kind::Text, true},
        {"b_BEJ_UTCA", 40, Kind::Text, true},
        {"b_KAP_NEV", 30, Kind::Text, true},
        {"b_KAP_TEL", 20, Kind::Text, true},
        {"b_PNEV", 100, Kind::Text, true},
        {"b_PKOD", 4},
        {"b_PBANKSZAM", 24},
        {"b_TAGSZAM", 5, Kind::Amount},
        {"b_UR1", 10},
        {"b_UR2", 10},
        {"b_J_ALAPOK", 10, Kind::Amount},
        {"b_TAGDIJAK", 12, Kind::Amount},
        {"b_MVKIEGEK", 10, Kind::Amount},
        {"b_MUNKIEGEK", 10, Kind::Amount},
        {"b_MUNMERTEK", 6},
        {"b_KPOTLEK", 10, Kind::Amount},
        {"b_BEFIZ", 10, Kind::Amount},
        {"b_F_TVI", 10, Kind::Amount},
        {"b_F_VIIG", 10, Kind::Amount},
        {"b_bevido", 6},
        {"b_bevdatum", 8, Kind::Date},
        {"b_BEVTIP", 1},
        {"b_FORGFILE", 12},
        {"b_FORGREK", 5, Kind::Amount},
        {"b_UR3", 12},
        {"b_UR4", 5},
        {"b_bevhat", 2, Kind::Amount},
        {"b_KPOTFILE", 12},
        {"b_BEVJEL", 1},
        {"b_BEVFAJ", 1},
        {"b_KNEV", 100},
        {"b_KORSZ", 2},
        {"b_KIR", 10},
        {"b_KT", 30},
        {"b_KUTCA", 40},
        {"b_bevado", 11},
    };
    return layout;
}

// One record per person. Fields that have a default, such as f_ELTER with "N", need no set call in
// writeFundReturn.
const RecordLayout& turnoverLayout()
{
    static const RecordLayout layout = {
        {"f_TAJ", 9},
        {"f_NEV", 40, Kind::Text, true},
        {"f_AZONTIP", 1},
        {"f_ADOSZ", 11},
        {"f_FORGKOD", 2},
        {"f_bevido", 6},
        {"f_J_ALAP", 8, Kind::Amount},
        {"f_TAGDIJ_F", 7, Kind::Amount},
        {"f_MUNK_F", 7, Kind::Amount},
        {"f_MV_S", 6},
        {"f_MV_F", 7, Kind::Amount},
        {"f_BEVALL", 7, Kind::Amount},
        {"f_K_DATUM", 8, Kind::Date},
        {"f_V_DATUM", 8, Kind::Date},
        {"f_JOGVISZ", 2},
        {"f_bevdatum", 8, Kind::Date},
        {"f_PKOD", 4},
        {"f_UTLEVEL", 20},
        {"f_ELTER", 1, Kind::Text, false, "N"},
        {"f_EKHO", 1},
    };
    return layout;
}

/// The employer's identification in the records: its tax number, or the owner's tax identifier without one.
std::pair<QString, QString> filerOf(const Alkalmazo& employer, const QString& ownerTaxId)
{
    // The kind comes first and the number second. writeFundReturn puts the same pair into the
    // summary and into each turnover record, so the two files name one filer.
    const QString tax = digitsOf(employer.ado);
    return tax.isEmpty() ? std::pair(QString("8"), ownerTaxId) : std::pair(QString("1"), tax);
}

/// Beside the control files in the fund folder: the one lock of all that is written under them. Its name is not one
/// of the fund's, so that nothing that looks for the return's files takes it for one.
const QString fundFolderLock = "zantovar-mnyp.lock";

/// What a killed writer left beside a file under its temporary names, an earlier version's shared one among them; no
/// live writer has one while the lock is held.
void removeLeftTemporaries(const QString& path)
{
    // The first pattern fits the temporary names of writeFundReturn, which carry a process number
    // between the file's name and ".uj"; the second fits a name without one. Whose process it was
    // is not looked at, hence the need for the lock.
    const QFileInfo file(path);
    const QStringList left = {file.fileName() + ".*.uj", file.fileName() + ".uj"};
    for (const QString& name : QDir(file.path()).entryList(left, QDir::Files | QDir::Hidden))
        QFile::remove(QDir(file.path()).filePath(name));
}

/// The names of the summary files that the control file lists after its record.
QStringList listedNames(const QByteArray& control)
{
    // Line ends are taken out first, because the names are cut by position alone. A content of 297
    // bytes gives two names, at 273 and 285; a last piece shorter than 12 bytes is passed over.
    QByteArray content = control;
    content.replace("\r\n", "");
    QStringList names;
    for (qsizetype at = controlLayout().width(); at + 12 <= content.size(); at += 12)
        names << decode(content.mid(at, 12), CodePage::Cp852);
    return names;
}

} // namespace

// The letters are indexed by the enumerator's value, so they must stay in the order in which
// ReturnType declares its four types.
QString returnLetter(ReturnType type)
{
    static const char* const letters[] = {"T", "P", "H", "Ö"};
    return letters[static_cast<int>(type)];
}

// Makes a row for each deduction in `selection.meeting`, then one for each contractor with a fund
// and items in the month, and sorts both together by name. It reads `meeting` and not `pairs`, so
// deductions that the month's amounts have sifted out are here too.
std::vector<FundRow> fundRows(const Rulebook& rules, const FundChoice& choice, const EmployeeSelection& selection)
{
    const Database& db = rules.db();
    const EmployeeChoice& employees = choice.employees;
    const Month month = rules.month(employees.month);
    const Zanparm& par = rules.parameters(employees.month);
    const FundKinds& kinds = employees.fund;

    // One payslip a person, the first read, as the rows below take their bases and dates from a
    // single one.
    QHash<QString, Berlist> payslips;
    for (Berlist& payslip : db.from<Berlist>().where(&Berlist::blt00, month.text()).all())
        if (!payslips.contains(payslip.blt11))
            payslips.insert(payslip.blt11, std::move(payslip));
    // Items with ber18 set are left out at the start, and so count neither for employees nor for
    // contractors.
    QHash<QString, std::vector<Zanber>> items;
    for (Zanber& item : db.from<Zanber>().where(&Zanber::ber12, month.text()).all())
        if (!item.ber18)
            items[item.ber11].push_back(std::move(item));
    // Sums a person's items of the month; someone without items gets zeros. For a contractor,
    // items with ber21 set or with an unknown title are passed over, the same test that decides
    // below whether he gets a row.
    const auto occasionalOf = [&](const QString& id, bool contractor) {
        Occasional sum;
        for (const Zanber& item : items.value(id)) {
            if (contractor && (item.ber21 || !rules.titles().find(item.ber27)))
                continue;
            sum.contribution += db.has(&Zanber::ber35) ? item.ber35 : Number();
            // The item's amount less its ber30 percent: 100000 with a ber30 of 40 adds 60000.
            sum.taxBase += item.ber14 * (1 - item.ber30 / 100);
        }
        // The base is worked back once from the whole contribution, at the fee rate of the chosen
        // month.
        sum.base = baseOfContribution(sum.contribution, par.par_nyug2);
        return sum;
    };

    std::vector<FundRow> rows;
    QSet<QString> based, contributed;
    for (const DeductionPair& pair : selection.meeting) {
        const Zantovar& employee = *pair.employee;
        const Zanlevon& deduction = *pair.deduction;
        // A blank name is ruled out before the comparison with the employer's. The owner keeps his
        // rows even when his employment ended before the month; anyone else needs an employment
        // that reaches into it.
        const bool owner = !isBlank(employee.zan12) && isNamedInEmployer(employee.zan12, rules.employer());
        if (Month::of(employee.zan43) > month
            || !(employee.zan44.isEmpty() || Month::of(employee.zan44) >= month || owner))
            continue;
        const auto payslip = payslips.constFind(employee.zan11);
        const bool hasPayslip = payslip != payslips.cend();
        FundRow row;
        row.zan12 = employee.zan12;
        row.zan11 = employee.zan11;
        row.zan137 = employee.zan137;
        // The later of the two starts, deduction or employment. An empty date is earlier than
        // every other, so one that is set wins over an empty one.
        row.zan43 = std::max(deduction.lev07, employee.zan43);
        // The deduction's end is taken only when both ends are set and it is the earlier;
        // otherwise the employment's end stands, even if empty.
        row.zan44 = !deduction.lev17.isEmpty() && !employee.zan44.isEmpty() && deduction.lev17 < employee.zan44
                        ? deduction.lev17
                        : employee.zan44;
        row.zan46 = employee.zan46;
        // Without a payslip the row spans the whole month, and the reason of absence comes from
        // the employee's own data.
        row.blt35 = hasPayslip ? payslip->blt35 : month.firstDay();
        row.blt36 = hasPayslip ? payslip->blt36 : month.lastDay();
        row.blt37 = hasPayslip ? payslip->blt37 : absenceWithoutPayslip(employee, month);
        row.zan60 = db.has(&Zantovar::zan60) && employee.zan60;
        row.zan138 = employee.zan138;
        row.zan22 = employee.zan22;
        row.zan21 = employee.zan21;
        row.zan13 = employee.zan13;
        row.zan15 = employee.zan15;
        row.zan16 = employee.zan16;
        row.ekho = db.has(&Zantovar::zan64) ? ekhoOf(employee, month) : "N";
        // deductedColumn picks the member of the deduction that holds this month's amount, so the
        // same row of deductions serves every month.
        row.tagdij = deduction.*deductedColumn(employees.month);
        // Empty without a payslip, which keeps the row's amounts out of the return through counts.
        row.blt00 = hasPayslip ? payslip->blt00 : QString();
        row.blt11 = hasPayslip ? payslip->blt11 : QString();
        row.lev19 = deduction.lev19;
        row.lev11 = deduction.lev11;
        row.lev16 = deduction.lev16;
        // Each of the member's rows carries the employer's supplement of his payslip; what adds it up takes it from
        // his membership fee rows alone.
        row.blt191 = hasPayslip && db.has(&Berlist::blt191) && par.par_nyug4 != 0 ? payslip->blt191 : Number();
        row.owner = owner;
        // The month's bases are the member's, not his deductions': they count once.
        if (!based.contains(employee.zan11)) {
            based << employee.zan11;
            const Occasional occasional = occasionalOf(employee.zan11, false);
            // The base worked back from the items is added to the payslip's: 200000 there and a
            // contribution of 800 at a rate of 8 give 210000. blt18 comes from the payslip alone.
            row.blt25 = (hasPayslip ? payslip->blt25 : Number()) + occasional.base;
            row.blt18 = hasPayslip ? payslip->blt18 : Number();
        }
        // Kept in a set of its own, because the row that carries the bases may be a supplement's.
        // The items' contribution goes to the first membership fee row, so a second fee deduction
        // does not add it again.
        if (deduction.lev11 == kinds.membership && !contributed.contains(employee.zan11)) {
            contributed << employee.zan11;
            row.tagdij += occasionalOf(employee.zan11, false).contribution;
        }
        rows.push_back(std::move(row));
    }

    QHash<QString, Zanatut> funds;
    for (Zanatut& payee : db.from<Zanatut>().all())
        funds.insert(payee.atu11, std::move(payee));
    // Contractors have no deductions; the fund is the payee in alk27, and one that is blank or not
    // among the payees drops the contractor. The payee and title boxes narrow the list here, since
    // the selection covers employees only.
    for (const Zanalk& contractor : db.from<Zanalk>().orderBy(&Zanalk::alk12, Order::Hungarian).all()) {
        const auto fund = funds.constFind(contractor.alk27);
        if (isBlank(contractor.alk27) || fund == funds.cend())
            continue;
        if (employees.byPayee && contractor.alk27 != employees.payee)
            continue;
        // The fund's own title, atu17, stands in for the deduction title that a contractor lacks.
        if (employees.byTitle && employees.title == kinds.membership && fund->atu17 != employees.title)
            continue;
        // Repeats the contractor's test of occasionalOf. With a different condition in one of the
        // two places, a contractor could get a row of zeros or lose one with amounts.
        const bool hasItems = std::ranges::any_of(items.value(contractor.alk11), [&](const Zanber& item) {
            return !item.ber21 && rules.titles().find(item.ber27);
        });
        if (!hasItems)
            continue;
        const Occasional paid = occasionalOf(contractor.alk11, true);
        FundRow row;
        row.zan12 = contractor.alk12;
        row.zan11 = contractor.alk11;
        row.zan137 = contractor.alk37;
        row.blt25 = paid.base;
        row.blt18 = paid.taxBase;
        row.zan138 = contractor.alk38;
        row.zan21 = contractor.alk14;
        row.zan13 = contractor.alk13;
        row.zan15 = contractor.alk17;
        row.zan16 = contractor.alk18;
        row.tagdij = paid.contribution;
        // The month's number is set although there is no payslip, so that counts lets the
        // contribution into the return.
        row.blt00 = month.text();
        row.blt11 = contractor.alk11;
        row.lev19 = contractor.alk27;
        // turnoverRecords and fundTotals sort amounts by lev11, so the contribution counts as a
        // fee when atu17 is the membership item.
        row.lev11 = fund->atu17;
        row.lev16 = par.par_nyug2;
        row.atu12 = fund->atu12;
        row.alk28 = db.has(&Zanalk::alk28) ? contractor.alk28 : QString("  ");
        rows.push_back(std::move(row));
    }
    // Mixes the contractors in among the employees. A stable sort keeps the rows of one name in
    // the order in which they were added, the one with the bases before the person's others.
    std::ranges::stable_sort(rows,
                             [](const FundRow& a, const FundRow& b) { return compareHungarian(a.zan12, b.zan12) < 0; });
    return rows;
}

// Gives a blank counterpart for each row, in the same order, with the person and the kind but no
// amounts. The "00" in blt00 marks it as another month's; withOtherMonths later takes up those
// whose base has been filled in.
std::vector<FundRow> otherMonthRows(const Rulebook& rules, const FundChoice& choice, const std::vector<FundRow>& rows)
{
    const Zanparm& par = rules.parameters(choice.employees.month);
    const EmployeeChoice& chosen = choice.employees;
    std::vector<FundRow> additional;
    for (const FundRow& row : rows) {
        FundRow extra;
        extra.zan12 = row.zan12;
        extra.zan11 = row.zan11;
        extra.zan137 = row.zan137;
        extra.zan60 = row.zan60;
        extra.blt11 = row.blt11;
        extra.lev19 = row.lev19;
        extra.lev11 = row.lev11;
        extra.atu12 = row.atu12;
        extra.alk28 = row.alk28;
        extra.owner = row.owner;
        extra.blt00 = "00";
        // The rate offered depends on the kind: the general one for the fee and for the employer's
        // supplement, but for the employee's supplement his own up to the limit par_nyug3. With a
        // limit of 2, a rate of 5 gives 2, a rate of 1 stays 1, and 0 gives 2. Other kinds keep
        // the default.
        if (row.lev11 == chosen.title)
            extra.lev16 = par.par_nyug2;
        else if (row.lev11 == chosen.employeesSupplement)
            extra.lev16 = row.lev16 == 0 ? par.par_nyug3 : std::min(row.lev16, par.par_nyug3);
        else if (row.lev11 == chosen.employersSupplement)
            extra.lev16 = par.par_nyug4;
        additional.push_back(std::move(extra));
    }
    return additional;
}

// Marks the rows and hands the bases of a struck one to a row of the same person and month that
// stays. `struck` needs an entry for every row, in the rows' order.
void strike(std::vector<FundRow>& rows, const std::vector<bool>& struck)
{
    // All marks are set before any base moves; otherwise a base could go to a row that is itself
    // struck further on.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].struck = struck[i];
    for (FundRow& from : rows) {
        if (!from.struck || (from.blt25 == 0 && from.blt18 == 0))
            continue;
        // If a fee row with a base of 200000 is struck and the supplement row stays, the latter
        // now carries the 200000. When none of the person's rows for that month stays, the bases
        // remain on the struck row and leave the totals with it.
        const auto kept = std::ranges::find_if(rows, [&](const FundRow& row) {
            return !row.struck && row.zan11 == from.zan11 && row.blt00 == from.blt00;
        });
        if (kept == rows.end())
            continue;
        kept->blt25 += from.blt25;
        kept->blt18 += from.blt18;
        // Emptied after the move, so that a repeated call finds nothing to hand over and the bases
        // are not added twice.
        from.blt25 = from.blt18 = Number();
    }
}

// Appends the additional rows that have a positive base and sorts by zan137. The sort is stable,
// so a person's additional rows come after those of the month itself.
std::vector<FundRow> withOtherMonths(std::vector<FundRow> rows, const std::vector<FundRow>& additional)
{
    for (const FundRow& extra : additional)
        if (extra.blt25 > 0)
            rows.push_back(extra);
    std::ranges::stable_sort(rows, {}, &FundRow::zan137);
    return rows;
}

// Builds the table for corrections on the columns of fundTable, with editable copies of the
// amounts beside the originals. Every row is in it, struck ones and the owner's included, so that
// `sor` can hold the row's index in `rows`.
DataTable correctionTable(const Rulebook& rules, const std::vector<FundRow>& rows, const FundKinds& kinds, Date today)
{
    DataTable table = fundTable(rules, rows, true);
    const std::vector<Field> added = {
        {"ejaralap", FieldType::Number, 11},  {"enyugdij", FieldType::Number, 11},
        {"emkiegdij", FieldType::Number, 11}, {"emkmertek", FieldType::Number, 5, 2},
        {"ekiegdij", FieldType::Number, 11},  {"emvmertek", FieldType::Number, 5, 2},
        {"potalap", FieldType::Number, 7},    {"potmertek", FieldType::Number, 5, 2},
        {"jper43", FieldType::Date, 8},       {"jper44", FieldType::Date, 8},
        {"jforgkod", FieldType::Text, 2},     {"jviszkod", FieldType::Text, 2},
        {"elldatum", FieldType::Date, 8},     {"adoalap", FieldType::Number, 11},
        {"sor", FieldType::Number, 8},
    };
    // fundTable is called for its columns; its rows are dropped because they lack the added
    // columns and leave out the struck ones.
    table.fields.insert(table.fields.end(), added.begin(), added.end());
    table.rows.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FundRow& row = rows[i];
        const bool fee = row.lev11 == kinds.membership;
        const bool employers = row.lev11 == kinds.employersSupplement;
        const bool employees = row.lev11 == kinds.employeesSupplement;
        // The values follow the columns by position, 14 from fundTable and then the 15 added, so a
        // column put in on one side needs its value at the same place. The amount goes to the
        // column of its kind and the others get 0; a fee row also shows the payslip's employer's
        // supplement.
        std::vector<Value> values = {row.zan12,
                                     row.zan11,
                                     row.zan137,
                                     row.zan43,
                                     row.zan44,
                                     row.blt25,
                                     row.blt18,
                                     row.zan138,
                                     row.tagdij,
                                     row.blt00,
                                     row.lev11,
                                     rules.dictionaries().szoertek(row.lev11, "LEV11"),
                                     row.lev16,
                                     row.blt191,
                                     row.blt25,
                                     fee ? row.tagdij : Number(),
                                     employers ? row.tagdij
                                     : fee     ? row.blt191
                                               : Number(),
                                     employers ? row.lev16 : Number(),
                                     employees ? row.tagdij : Number(),
                                     employees ? row.lev16 : Number(),
                                     Number(),
                                     Number(),
                                     row.zan43,
                                     row.zan44,
                                     QString(),
                                     QString(),
                                     today,
                                     row.blt18,
                                     static_cast<qint64>(i)};
        table.rows.push_back(std::move(values));
    }
    return table;
}

// Adds up the rows that are not struck. For the return the owner is left out and the amounts of
// other months' rows are too, while their bases still count; for the other use all amounts are
// added.
FundTotals fundTotals(const std::vector<FundRow>& rows, const FundKinds& kinds, FundTotalsFor use)
{
    const bool forReturn = use == FundTotalsFor::Return;
    FundTotals totals;
    QSet<QString> members;
    for (const FundRow& row : rows) {
        if (row.struck || (row.owner && forReturn))
            continue;
        members << row.zan11;
        // Must stay ahead of the counts test, or the bases of rows without a payslip or of another
        // month would be lost from the return's total.
        totals.bases += row.blt25;
        if (forReturn && !counts(row))
            continue;
        // blt191 stands on each row of a member but is added at the fee row alone. A fee row of
        // 8000 and a supplement row of 2000, both with a blt191 of 3000, give fees of 8000 and
        // supplements of 2000 and 3000.
        if (row.lev11 == kinds.membership) {
            totals.fees += row.tagdij;
            totals.employersSupplements += row.blt191;
        } else if (row.lev11 == kinds.employeesSupplement) {
            totals.employeesSupplements += row.tagdij;
        } else if (row.lev11 == kinds.employersSupplement) {
            totals.employersSupplements += row.tagdij;
        }
    }
    // Counts persons by zan11, so someone with a fee and two supplements is one member.
    totals.members = static_cast<int>(members.size());
    return totals;
}

// The listed rows in their given order, without the struck ones; the owner's appear only on
// request. correctionTable builds on this column list, so its values must follow a change made
// here.
DataTable fundTable(const Rulebook& rules, const std::vector<FundRow>& rows, bool withOwner)
{
    DataTable table{{
        {"zan12", FieldType::Text, 40},
        {"zan11", FieldType::Text, 11},
        {"zan137", FieldType::Text, 9},
        {"zan43", FieldType::Date, 8},
        {"zan44", FieldType::Date, 8},
        {"blt25", FieldType::Number, 11},
        {"blt18", FieldType::Number, 11},
        {"zan138", FieldType::Text, 10},
        {"tagdij", FieldType::Number, 11},
        {"blt00", FieldType::Text, 2},
        {"lev11", FieldType::Number, 2},
        {"jogcim", FieldType::Text, 40},
        {"lev16", FieldType::Number, 6, 2},
        {"blt191", FieldType::Number, 11},
    }};
    for (const FundRow& row : rows) {
        if (row.struck || (row.owner && !withOwner))
            continue;
        table.rows.push_back({row.zan12, row.zan11, row.zan137, row.zan43, row.zan44, row.blt25, row.blt18, row.zan138,
                              row.tagdij, row.blt00, row.lev11, rules.dictionaries().szoertek(row.lev11, "LEV11"),
                              row.lev16, row.blt191});
    }
    return table;
}

// atu29 is looked at first, so a fund with both marks gives 1. A column that the database lacks
// counts as not set.
int fundRemarkKind(const Database& db, const Zanatut& fund)
{
    if (db.has(&Zanatut::atu29) && fund.atu29)
        return 1;
    if (db.has(&Zanatut::atu30) && fund.atu30)
        return 2;
    return 0;
}

// Folds the rows into one record per TAJ number, leaving out struck rows and the owner, whose
// record ownerRecord makes. Records come in the order of the map's keys; the "~" sorts after
// digits and so puts those without a number last.
std::vector<TurnoverRecord> turnoverRecords(const Rulebook& rules, const std::vector<FundRow>& rows,
                                            const FundKinds& kinds, int month)
{
    const Month subject = rules.month(month);
    std::map<QString, std::vector<const FundRow*>> groups;
    for (const FundRow& row : rows) {
        if (row.struck || row.owner)
            continue;
        // Members without a TAJ number are told apart by their person keys.
        groups[isBlank(row.zan137) ? "~" + row.zan11 : row.zan137].push_back(&row);
    }
    std::vector<TurnoverRecord> records;
    for (const auto& [key, members] : groups) {
        TurnoverRecord record;
        int reason = 1;
        for (const FundRow* row : members) {
            // Bases, reason and the employee's rate are taken from every row of the person, before
            // the counts test; only the amounts depend on it. The reason and the rate are the
            // highest found, not sums.
            record.base += row->blt25;
            record.taxBase += row->blt18;
            reason = std::max(reason, row->blt37);
            if (row->lev11 == kinds.employeesSupplement)
                record.employeesRate = std::max(record.employeesRate, row->lev16);
            if (!counts(*row))
                continue;
            if (row->lev11 == kinds.membership) {
                record.fee += row->tagdij;
                record.employers += row->blt191;
            } else if (row->lev11 == kinds.employersSupplement) {
                record.employers += row->tagdij;
            } else if (row->lev11 == kinds.employeesSupplement) {
                record.employees += row->tagdij;
            }
        }
        // The personal data come from the group's last row, so the order of `rows` decides which
        // one speaks for the person. A group is made only by adding a row to it, so back() has one
        // to give.
        const FundRow& last = *members.back();
        record.taj = last.zan137;
        record.name = last.zan12;
        record.ekho = last.ekho;
        // A start or end is reported only when it falls in this month; otherwise the date stays
        // empty.
        record.start = subject.contains(last.zan43) ? last.zan43 : Date();
        record.end = subject.contains(last.zan44) ? last.zan44 : Date();
        // Without an employment quality the code comes from the contractor's alk28, which fundRows
        // fills for contractors.
        record.relation = hasEmploymentQuality(last.zan46)
                              ? rules.dictionaries().szoertek(last.zan46, "ZAN46", "kod42").text().left(2)
                              : last.alk28.left(2);
        // The first case that fits decides: a tax base alone gives "03"; no base, fee or tax base
        // but a reason above 1 gives the code of that absence; a start in this month with zan60
        // set gives "10"; all else is "00". An entrant with only a tax base is therefore "03", not
        // "10".
        if (record.base == 0 && record.fee == 0 && record.taxBase > 0)
            record.code = "03";
        else if (record.base == 0 && record.fee == 0 && record.taxBase == 0 && reason > 1)
            record.code = rules.dictionaries().szoertek(reason, "ZAN67", "kod42").text().left(2);
        else if (last.zan60 && subject.contains(last.zan43))
            record.code = "10";
        else
            record.code = "00";
        records.push_back(std::move(record));
    }
    return records;
}

// Gathers the owner's months into one period and sums them. Gives nothing when no owner's row has
// an employment reaching into the chosen month, or when none of his deductions falls in the
// period.
std::optional<OwnerPeriod> ownerPeriod(const Rulebook& rules, const FundChoice& choice,
                                       const EmployeeSelection& selection, const std::vector<FundRow>& rows,
                                       const Zanatut& fund)
{
    const EmployeeChoice& chosen = choice.employees;
    const Month subject = rules.month(chosen.month);
    const auto owner = std::ranges::find_if(rows, [&](const FundRow& row) {
        return row.owner && Month::of(row.zan43) <= subject && (row.zan44.isEmpty() || Month::of(row.zan44) >= subject);
    });
    if (owner == rows.end())
        return std::nullopt;
    OwnerPeriod period;
    // A database without atu31 is treated as if the fund had "N". "E" takes all twelve months; "N"
    // takes three, but only in a month divisible by 3, so June gives 4, 5 and 6 while May gives 5
    // alone. Any other value takes the chosen month.
    const QString frequency = rules.db().has(&Zanatut::atu31) ? trim(fund.atu31) : QString("N");
    period.yearly = frequency == "E";
    if (period.yearly) {
        for (int month = 1; month <= 12; ++month)
            period.months.push_back(month);
    } else if (frequency == "N" && chosen.month % 3 == 0) {
        period.months = {chosen.month - 2, chosen.month - 1, chosen.month};
    } else {
        period.months = {chosen.month};
    }
    // Whole division: June gives 2 and December 4.
    period.quarter = chosen.month / 3;

    const Zanparm& par = rules.parameters(chosen.month);
    // The supplement is kept beside the row because the row's tagdij holds the membership fees
    // alone here.
    struct MonthRow {
        FundRow row;
        Number supplement;
    };
    std::map<QString, MonthRow> groups; // by the payslip's month; those without one together
    // Keeps the months as they were met. The map sorts by key and would put the empty one, for
    // months without a payslip, in front.
    std::vector<QString> order;
    for (const int month : period.months) {
        const Month m = rules.month(month);
        const auto payslip =
            rules.db().from<Berlist>().where(&Berlist::blt11, owner->zan11).where(&Berlist::blt00, m.text()).first();
        // Goes back to the selection for each month, as the rows passed in hold the amounts of the
        // chosen month only. The employment is tested against the month in hand, so months before
        // its start or after its end add nothing.
        for (const DeductionPair& pair : selection.meeting) {
            const Zantovar& employee = *pair.employee;
            if (employee.zan11 != owner->zan11 || Month::of(employee.zan43) > m
                || (!employee.zan44.isEmpty() && Month::of(employee.zan44) < m))
                continue;
            const Number amount = (*pair.deduction).*deductedColumn(month);
            // Starts as a copy of the owner's row for the personal data; everything that belongs
            // to the month or the deduction is then replaced.
            FundRow row = *owner;
            row.zan43 = employee.zan43;
            row.zan44 = employee.zan44;
            row.blt25 = payslip ? payslip->blt25 : Number();
            row.blt18 = payslip ? payslip->blt18 : Number();
            row.blt35 = payslip ? payslip->blt35 : subject.firstDay();
            row.blt36 = payslip ? payslip->blt36 : subject.lastDay();
            row.blt37 = payslip ? payslip->blt37 : std::max(employee.zan67, 1);
            row.blt00 = payslip ? payslip->blt00 : QString();
            row.lev11 = pair.deduction->lev11;
            row.lev16 = pair.deduction->lev16;
            row.blt191 = payslip && par.par_nyug4 != 0 ? payslip->blt191 : Number();
            row.tagdij = row.lev11 == chosen.fund.membership ? amount : Number();
            const Number supplement = row.lev11 == chosen.fund.employeesSupplement ? amount : Number();
            // The first deduction of a month opens its group. Later ones are merged below, where
            // fees and supplements add up but the bases do not.
            const auto [group, added] = groups.try_emplace(row.blt00, MonthRow{row, supplement});
            if (added) {
                order.push_back(row.blt00);
                continue;
            }
            MonthRow& sum = group->second;
            // These four are worked out before the assignment of `row` overwrites the old values,
            // and put back after it. The bases are simply replaced by the same payslip's: a fee of
            // 8000 and a supplement of 2000 on a base of 200000 leave the base at 200000.
            const Date earliest = std::min(sum.row.blt35, row.blt35);
            const Date latest = std::max(sum.row.blt36, row.blt36);
            const int reason = std::max(sum.row.blt37, row.blt37);
            const Number fees = sum.row.tagdij + row.tagdij;
            sum.supplement += supplement;
            sum.row = row;
            sum.row.blt35 = earliest;
            sum.row.blt36 = latest;
            sum.row.blt37 = reason;
            sum.row.tagdij = fees;
        }
    }
    if (order.empty())
        return std::nullopt;
    Date start, earliest, latest;
    int reason = 1;
    for (const QString& key : order) {
        const MonthRow& month = groups.at(key);
        period.bases += month.row.blt25;
        period.taxBases += month.row.blt18;
        period.fees += month.row.tagdij;
        period.supplements += month.supplement;
        // The start is the first one set, in the order of the months; `earliest` is kept beside it
        // for the case that none was found.
        if (start.isEmpty())
            start = month.row.blt35;
        if (earliest.isEmpty() || (!month.row.blt35.isEmpty() && month.row.blt35 < earliest))
            earliest = month.row.blt35;
        // An empty date is earlier than every other, so the maximum needs no test for it.
        latest = std::max(latest, month.row.blt36);
        reason = std::max(reason, month.row.blt37);
    }
    // Personal data come from the last month met. Its own bases and fee are that month's alone;
    // the sums of the period are in the fields of `period`.
    period.row = groups.at(order.back()).row;
    period.row.blt35 = start.isEmpty() ? earliest : start;
    period.row.blt36 = latest;
    period.row.blt37 = reason;
    return period;
}

// The owner's counterpart of turnoverRecords, with the same choice of code but from the sums of
// the period. The employer's part is left at its default, and an owner without an employment
// quality gets the relation "00".
TurnoverRecord ownerRecord(const Rulebook& rules, const OwnerPeriod& period, int month)
{
    const Month subject = rules.month(month);
    const FundRow& row = period.row;
    TurnoverRecord record;
    record.taj = row.zan137;
    record.name = row.zan12;
    record.ekho = row.ekho;
    record.base = period.bases;
    record.fee = period.fees;
    record.employees = period.supplements;
    record.taxBase = period.taxBases;
    record.start = subject.contains(row.zan43) ? row.zan43 : Date();
    record.end = subject.contains(row.zan44) ? row.zan44 : Date();
    record.relation = hasEmploymentQuality(row.zan46)
                          ? rules.dictionaries().szoertek(row.zan46, "ZAN46", "kod42").text().left(2)
                          : QString("00");
    // blt37 holds the highest reason of the whole period here, since ownerPeriod has put it into
    // the row.
    if (record.base == 0 && record.fee == 0 && record.taxBase > 0)
        record.code = "03";
    else if (record.base == 0 && record.fee == 0 && record.taxBase == 0 && row.blt37 > 1)
        record.code = rules.dictionaries().szoertek(row.blt37, "ZAN67", "kod42").text().left(2);
    else if (row.zan60 && subject.contains(row.zan43))
        record.code = "10";
    else
        record.code = "00";
    return record;
}

// A table of one row. `negyedeves` is true only for a period of three months, so it is false for a
// yearly one as well as for a single month.
DataTable ownerTable(const OwnerPeriod& period)
{
    const FundRow& row = period.row;
    DataTable table{{{"zan12", FieldType::Text, 40},
                     {"zan137", FieldType::Text, 9},
                     {"zan138", FieldType::Text, 10},
                     {"blt35", FieldType::Date, 8},
                     {"blt36", FieldType::Date, 8},
                     {"összalap", FieldType::Number, 11},
                     {"adoalap", FieldType::Number, 11},
                     {"összdij", FieldType::Number, 11},
                     {"összkieg", FieldType::Number, 11},
                     {"negyedev", FieldType::Text, 1},
                     {"negyedeves", FieldType::Logical}}};
    table.rows.push_back({row.zan12, row.zan137, row.zan138, row.blt35, row.blt36, period.bases, period.taxBases,
                          period.fees, period.supplements, QString::number(period.quarter), period.months.size() == 3});
    return table;
}

// For March 2004, a fund code ending in 123 gives BEVA0403.123, and a tax number starting 12345678
// gives B45678f4.mar and B45678t4.mar. The last two names hold nothing of the fund, so returns to
// two funds in one folder meet on the same files; writeFundReturn asks before it overwrites
// another fund's.
FundFiles fundFiles(const Rulebook& rules, const Zanatut& fund, int month, const QString& targetFolder)
{
    const Alkalmazo& employer = rules.employer();
    const QString year = QString::number(rules.ev());
    // The control file goes to the fund folder of the employer, or to the installation's folder
    // when none is set; the other two go where the user chose.
    const QString fundFolder =
        isBlank(employer.mnyp_dir) ? rules.company().installation().folder() : trim(employer.mnyp_dir);
    const QString control =
        safeFileName("BEVA" + year.right(2) + zeroPadded(month, 2) + "." + trim(fund.atu11).right(3));
    const QString stem = "B" + safeFileName(employer.ado.mid(3, 5));
    const QString ending = year.right(1) + "." + monthExtension(month);
    return {QDir(fundFolder).filePath(control), QDir(targetFolder).filePath(stem + "f" + ending),
            QDir(targetFolder).filePath(stem + "t" + ending)};
}

// An employer without a bank2 account passes with an empty verdict; one that is given must stand
// the check of an orderer's account.
Verdict employersAccountRefusal(const Rulebook& rules)
{
    return isBlank(rules.employer().bank2) ? Verdict() : ordererRefusal(ordererOf(rules));
}

// Checks first, then builds all contents in memory, and only then takes the lock and writes.
// Refusals come back as the result, while a missing fund folder and failed reads or writes are
// thrown.
std::variant<Refusal, FundFiles> writeFundReturn(const Rulebook& rules, const Zanatut& fund, const FundChoice& choice,
                                                 const std::vector<TurnoverRecord>& records,
                                                 const QString& targetFolder, Date today, Prompter& prompter)
{
    const int month = choice.employees.month;
    const Alkalmazo& employer = rules.employer();
    const FundFiles files = fundFiles(rules, fund, month, targetFolder);
    const QString period = QString::number(rules.ev()) + zeroPadded(month, 2);
    const QString type = returnLetter(choice.type);
    const QString fundCode = trim(fund.atu11);
    const Zanparm& par = rules.parameters(month);
    const auto [identifierKind, identifier] = filerOf(employer, choice.ownerTaxId);
    if (records.empty())
        return Refusal{"A megadott feltétellel nincsenek listázható adatok !"};
    // The return tells the fund what to expect on its account: the same check as any bank file's items.
    Number payable;
    // Rounded record by record, as f_BEVALL is, so the amount checked is the sum of what the
    // turnover file states.
    for (const TurnoverRecord& record : records)
        payable += round(record.total());
    if (const Verdict refused =
            bankItemsRefusal({{.beneficiary = fund.atu12, .account = fund.atu15, .amount = payable}}))
        return *refused;
    // So does the employer's account that it names.
    if (const Verdict refused = employersAccountRefusal(rules))
        return *refused;

    // A summary file of another fund in this folder is that fund's return.
    if (QFileInfo::exists(files.summaryPath)) {
        const QString earlier = decode(readFile(files.summaryPath), CodePage::Cp852);
        // The offset of b_PKOD in summaryLayout. Code page 852 has one byte for each character, so
        // a position in the decoded text is the position in the record.
        const QString earlierFund = earlier.mid(379, 4).trimmed();
        // The same fund's earlier return is replaced without a question, as is a file with nothing
        // at that place. A "no" ends with a Refusal without a message, before anything is written.
        if (!earlierFund.isEmpty() && earlierFund != fundCode
            && !prompter.confirm(QDir::toNativeSeparators(files.summaryPath) + " a(z) " + earlierFund
                                     + " pénztár bevallását tartalmazza. Felülírjuk?",
                                 Answer::No))
            return Refusal{};
    }

    FixedWidthFile turnover(CodePage::Cp852);
    Number bases, fees, employees, employers;
    for (const TurnoverRecord& record : records) {
        try {
            turnover.add(FixedRecord(turnoverLayout())
                             .set("f_TAJ", record.taj)
                             .set("f_NEV", record.name)
                             .set("f_AZONTIP", identifierKind)
                             .set("f_ADOSZ", identifier)
                             .set("f_FORGKOD", record.code)
                             .set("f_bevido", period)
                             .set("f_J_ALAP", round(record.base))
                             .set("f_TAGDIJ_F", round(record.fee))
                             .set("f_MUNK_F", round(record.employers))
                             .set("f_MV_S", rateText(record.employeesRate, 6))
                             .set("f_MV_F", round(record.employees))
                             .set("f_BEVALL", round(record.total()))
                             .set("f_K_DATUM", record.start)
                             .set("f_V_DATUM", record.end)
                             .set("f_JOGVISZ", record.relation)
                             .set("f_bevdatum", today)
                             .set("f_PKOD", fundCode)
                             .set("f_EKHO", record.ekho));
        } catch (const Error& error) {
            // A value that does not fit its field throws from set; caught here, the message can
            // name the person whose record it is.
            return Refusal{trim(record.name) + ": " + error.message()};
        }
        // The totals add the rounded values, so the summary agrees with the lines of the turnover
        // file: two bases of 100.4 are written as 100 each and make 200, not 201.
        bases += round(record.base);
        fees += round(record.fee);
        employees += round(record.employees);
        employers += round(record.employers);
    }
    // There may be no main company for the year; b_bevado is then left empty.
    const auto main = Registry(rules.company().installation()).mainCompany(rules.ev());
    FixedWidthFile summary(CodePage::Cp852);
    summary.add(FixedRecord(summaryLayout())
                    .set("b_AZONTIPUS", identifierKind)
                    .set("b_ADOSZ", identifier)
                    .set("b_BANKSZAM", digitsOfAccount(employer.bank2))
                    .set("b_NEV", employer.fnev)
                    .set("b_TSZ", choice.ownerTaxId.isEmpty() ? "F" : "T")
                    .set("b_BEJ_IR", employer.irsz)
                    .set("b_BEJ_T", employer.hely)
                    .set("b_BEJ_UTCA", employer.cim)
                    .set("b_KAP_NEV", employer.kapcsolat)
                    .set("b_KAP_TEL", employer.telefon)
                    .set("b_PNEV", fund.atu12)
                    .set("b_PKOD", fundCode)
                    .set("b_PBANKSZAM", digitsOfAccount(fund.atu15))
                    .set("b_TAGSZAM", static_cast<qint64>(records.size()))
                    .set("b_J_ALAPOK", bases)
                    .set("b_TAGDIJAK", fees)
                    .set("b_MVKIEGEK", employees)
                    .set("b_MUNKIEGEK", employers)
                    .set("b_MUNMERTEK", rateText(par.par_nyug4, 6))
                    .set("b_KPOTLEK", 0)
                    .set("b_BEFIZ", fees + employees + employers)
                    .set("b_F_TVI", 0)
                    .set("b_F_VIIG", 0)
                    .set("b_bevido", period)
                    .set("b_bevdatum", today)
                    .set("b_BEVTIP", type)
                    .set("b_FORGFILE", QFileInfo(files.turnoverPath).fileName())
                    .set("b_FORGREK", static_cast<qint64>(records.size()))
                    .set("b_bevhat", 0)
                    .set("b_bevado", main ? digitsOf(main->ado).left(11) : QString()));

    // Two companies' returns to one fund list themselves in the same control file, and two users may export the same
    // return at once: one writer at a time reads the control file and puts the three files in place.
    const QString fundFolder = QFileInfo(files.controlPath).path();
    if (!QFileInfo(fundFolder).isDir())
        throw Error(ErrorKind::FileMissing,
                    "A magánnyugdíjpénztári mappa nem található: " + QDir::toNativeSeparators(fundFolder));
    // Declared outside the try block so that the lock is held until the function returns, past the
    // last rename.
    std::optional<CompanyLock> lock;
    try {
        lock.emplace(fundFolder, Access::Exclusive, fundFolderLock, CompanyLock::patienceOfASave);
    } catch (const Error& error) {
        // Only a busy lock becomes a refusal that the user can answer by trying again; other
        // failures go on to the caller.
        if (error.kind() != ErrorKind::Busy)
            throw;
        return Refusal{"A magánnyugdíjpénztári bevallás állományait éppen más is írja: "
                       + QDir::toNativeSeparators(fundFolder)};
    }

    // The control file is made once, and then lists every summary file made under it.
    QByteArray control;
    QStringList names;
    if (QFileInfo::exists(files.controlPath)) {
        // Read only under the lock, so that a name which another company has just added is not
        // lost when the file is written again.
        control = readFile(files.controlPath);
        control.replace("\r\n", "");
        names = listedNames(control);
    } else {
        // A new head starts with a count of 0 and no names; the step below adds the first name and
        // sets the count, just as for a file that exists.
        control = encode(FixedRecord(controlLayout())
                             .set("k_bevido", period)
                             .set("k_KAP_NEV", employer.kapcsolat)
                             .set("k_KAP_TEL", employer.telefon)
                             .set("k_PNEV", fund.atu12)
                             .set("k_PKOD", fundCode)
                             .set("k_BANKSZAM", digitsOfAccount(fund.atu15))
                             .set("k_DATE", today)
                             .set("k_BEVTIP", type)
                             .set("k_BEVALK", 0)
                             .text(),
                         CodePage::Cp852);
    }
    const QString summaryName = QFileInfo(files.summaryPath).fileName();
    // Whether the summary file is there tells nothing: a write cut short after its rename leaves it unlisted.
    if (!names.contains(summaryName)) {
        names << summaryName;
        // position counts from 1 and the byte array from 0. The count is written over in place in
        // the encoded record, right-justified to the 4 characters of k_BEVALK, so the head keeps
        // its width.
        const qsizetype countAt = controlLayout().position("k_BEVALK") - 1;
        control.replace(countAt, 4, QByteArray::number(names.size()).rightJustified(4));
        // Cuts back to the bare head and appends the whole list again, so the names always match
        // the count just written.
        control.truncate(controlLayout().width());
        for (const QString& name : names)
            control += encode(name, CodePage::Cp852);
    }
    // Line ends were removed on reading, so this puts exactly one at the end however often the
    // file is rewritten.
    control += "\r\n";

    // All three are written beside their places first, so that a failure replaces none of them. The control file is
    // renamed last: whatever a kill leaves, a repeat writes the same three again and lists the summary once.
    const std::vector<std::pair<QString, QByteArray>> writes = {
        {files.turnoverPath, turnover.bytes()}, {files.summaryPath, summary.bytes()}, {files.controlPath, control}};
    // Done under the lock and before the new temporaries are written, as the patterns would fit
    // those too.
    for (const auto& [path, bytes] : writes)
        removeLeftTemporaries(path);
    const auto temporary = [](const QString& path) {
        // The process number keeps the names of two running programs apart; removeLeftTemporaries
        // relies on the ".uj" ending.
        return path + "." + QString::number(QCoreApplication::applicationPid()) + ".uj";
    };
    std::vector<QString> written;
    try {
        for (const auto& [path, bytes] : writes) {
            writeFile(temporary(path), bytes);
            written.push_back(temporary(path));
        }
    } catch (const Error&) {
        // Removes the temporaries already finished and passes the error on; the three files in
        // place have not been touched at this point.
        for (const QString& path : written)
            QFile::remove(path);
        throw;
    }
    for (const auto& [path, bytes] : writes)
        moveFile(temporary(path), path);
    return files;
}

} // namespace zan::transfers
