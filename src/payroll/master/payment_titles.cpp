/*
 * Works out which contribution boxes a payment title offers in the employer's tax year, what each
 * box says, and whether a title may be added or saved. `chargeLines` asks one helper per line for
 * the year's variant; the helpers pair a flag of `Berjogcm` with a function that reads the rate
 * later from the `Zanparm` row it is given. Flags whose column the database lacks are dropped at
 * the end. `chargedCaption` then evaluates one such pair for one month. On the saving side,
 * `completeTitles` relies on the same check that `refuseNewTitle` makes.
 */
#include "payroll/master/payment_titles.h"

#include "core/format.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/titles.h"
#include "payroll/rules/vocabulary.h"
#include "rows/alkalmazo.h"
#include "rows/zanparm.h"

namespace zan::master {
namespace {

using J = Berjogcm;
using P = Zanparm;

// `refuseTitleCopy` uses this as a limit on the number of rows: 98 rows still pass, 99 do not.
constexpr int basePayCode = 99;
constexpr int serviceFeeInForintsFrom = 2008;
constexpr int labourMarketContributionFrom = 2010;
constexpr int socialTaxFrom = 2012;
// The first year without the levy, so 2018 still has it.
constexpr int healthLevyAbolishedIn = 2019;

QString percent(const Number& rate)
{
    return formatPlain(rate, 1, 4) + '%';
}

// Captures which column to read and not its value, so one `Charge` gives the right rate for any
// month's parameter row.
Charge at(bool J::*flag, Number P::*rate)
{
    return {flag, [rate](const J&, const P& par) { return percent(par.*rate); }};
}

// Before 2010 `jog17` chooses between a forint amount and a percentage; from 2010 the answer is a
// percentage in both cases.
Charge healthLevy(int year)
{
    return {&J::jog20, [year](const J& title, const P& par) {
                if (year < labourMarketContributionFrom)
                    return title.jog17 ? formatPlain(par.par_euhoz, 0, 4) + "Ft" : percent(par.par_eho);
                // `par_eho2` needs both a fringe benefit and no rate in `jog43`; a fringe benefit
                // with `jog43` filled in falls back to `par_eho`.
                return percent(title.jog13 == TaxType::FringeBenefit && title.jog43 == 0 ? par.par_eho2 : par.par_eho);
            }};
}

// The year is tested before the form of taxation, so a Kiva employer still gets the health levy in
// 2018 and its own rate from 2019.
ChargeLine levyLine(int year, const Alkalmazo& employer)
{
    if (year < healthLevyAbolishedIn)
        return {"Egészségü. hozzájárulás:", {healthLevy(year), at(&J::jog30, &P::par_eho4)}};
    const Charge separate = at(&J::jog30, &P::par_tb1);
    if (employer.adotipus != Taxation::Kiva)
        return {"Szoc. hozzájárulási adó:", {at(&J::jog22, &P::par_tb1), separate}};
    // The rate comes from the employer and not from the parameters. It is captured by value
    // because the lambda is kept in the returned line and may be called after `employer` is gone.
    const auto smallBusinessTax = [rate = employer.adokulcs](const J&, const P&) { return percent(rate); };
    return {"Kisvállalati adó:", {{&J::jog22, smallBusinessTax}, separate}};
}

// The employer's half ends with 2011, the employee's half stays in every year.
ChargeLine inKindHealthLine(int year)
{
    ChargeLine line{"Eg.bizt. term. járulék:", {}, {at(&J::jog52, &P::par_etjar)}};
    if (year < socialTaxFrom)
        line.employer = {at(&J::jog51, &P::par_ebt)};
    return line;
}

// No column is read for these rates: each is what remains of a total after its other parts. With
// `par_tb1` 27, `par_tb0` 24, `par_ebt` 1.5 and `par_mpj` 1 the employer's rate is 0.5. The parts
// must therefore be kept in step with the totals.
ChargeLine cashHealthLine(int year)
{
    const auto employers = [](const J&, const P& p) { return percent(p.par_tb1 - p.par_tb0 - p.par_ebt - p.par_mpj); };
    const auto employees = [](const J&, const P& p) { return percent(p.par_eujar - p.par_etjar - p.par_mpjar); };
    ChargeLine line{"Eg.bizt. pénzbeli járulék:", {}, {{&J::jog31, employees}}};
    if (year < socialTaxFrom)
        line.employer = {{&J::jog21, employers}};
    return line;
}

// `jog22` shows `par_tb0` until 2011 and `par_tb1` from 2012 to 2018. From 2019 `levyLine` offers
// `jog22` itself, so it must not appear here too; the line then has only the employee's charge and
// its pension label again.
ChargeLine pensionLine(int year)
{
    ChargeLine line{"Nyugdíjbiztosítási járulék:", {}, {at(&J::jog32, &P::par_nyug1)}};
    if (year < healthLevyAbolishedIn)
        line.employer = {at(&J::jog22, year < socialTaxFrom ? &P::par_tb0 : &P::par_tb1)};
    if (year >= socialTaxFrom && year < healthLevyAbolishedIn)
        line.label = "Szoc. hozzájárulási adó:";
    return line;
}

// The new flags need both the year and the column, and the two columns are tested separately. A
// 2010 database without `jog61` keeps `jog23` and the old label, whatever happens on the
// employee's side.
ChargeLine solidarityLine(const Database& db, int year)
{
    const bool renamed = year >= labourMarketContributionFrom;
    const bool employersRenamed = renamed && db.has(&J::jog61);
    ChargeLine line{employersRenamed ? "Munkaerő-piaci járulék:" : " Szolidaritási járulék:"};
    if (year < socialTaxFrom)
        line.employer = {employersRenamed ? at(&J::jog61, &P::par_mpj) : at(&J::jog23, &P::par_majar)};
    line.employee = {renamed && db.has(&J::jog62) ? at(&J::jog62, &P::par_mpjar) : at(&J::jog33, &P::par_mvjar)};
    if (!renamed)
        line.employee.push_back(at(&J::jog53, &P::par_vajar));
    return line;
}

// `par_tb2` is a percentage up to 2007 and a forint amount from 2008.
ChargeLine supplementaryActivityLine(int year)
{
    if (year < serviceFeeInForintsFrom)
        return {"Kieg. tev. bizt. járulék:", {at(&J::jog24, &P::par_tb2)}};
    return {"Kieg.tev.eü.szolg.járulék:",
            {{&J::jog24, [](const J&, const P& p) { return formatPlain(p.par_tb2, 0, 5) + "Ft"; }}}};
}

} // namespace

Verdict refuseNewTitle(const Database& db)
{
    if (nextTitleCode(db))
        return {};
    return Refusal{"Több jogcím nem vehető fel, a nem használt (nem kiemelt) jogcímek valamelyikének módosításával "
                   "vegyen fel újat!"};
}

// Counts deleted rows too, so deleting a title makes no room under this limit. Below it, a free
// code is still required.
Verdict refuseTitleCopy(const Database& db)
{
    if (db.from<J>().withDeleted().count() < basePayCode)
        return refuseNewTitle(db);
    return Refusal{"A jogcím táblába 99-nél több jogcím nem vehető fel, új jogcímet egy nem használt jogcím "
                   "módosításával állíthat be"};
}

Verdict completeTitles(EditBuffer& buffer)
{
    for (Row* row : buffer.pendingRows(J::rowType())) {
        auto& title = static_cast<J&>(*row);
        if (!title.isStored()) {
            if (Verdict full = refuseNewTitle(buffer.db()))
                return full;
            // The dereference relies on `refuseNewTitle` having just found a free code.
            title.jog10 = *nextTitleCode(buffer.db());
        }
        // Applies to stored titles as well as new ones, so switching an old title to this tax type
        // also clears its flags.
        if (title.jog13 == TaxType::SimplifiedEmployment) {
            for (bool J::*flag :
                 {&J::jog20, &J::jog21, &J::jog51, &J::jog22, &J::jog23, &J::jog24, &J::jog25, &J::jog61})
                title.*flag = false;
        }
    }
    return {};
}

// A column counts when it is numeric and its comment starts with 'I'. An unknown table gives an
// empty list.
std::vector<Rubric> rubricsOf(const Database& db, const QString& table)
{
    std::vector<Rubric> rubrics;
    if (const Table* stored = db.table(table)) {
        for (const Column& column : stored->columns) {
            if (column.type == FieldType::Number && column.comment.startsWith('I'))
                rubrics.push_back({column.name.toUpper(), column.caption});
        }
    }
    return rubrics;
}

// Zero or less means that no rate was given, and passes. The limit itself is refused: with
// `par_termk` 20, 19 is accepted and 20 is not.
Verdict checkPreferentialRate(const Berjogcm& title, const Zanparm& par)
{
    if (title.jog43 <= 0 || title.jog43 < par.par_termk)
        return {};
    return Refusal{"Ezt csak akkor kell megadni, ha " + formatValue(par.par_termk)
                   + "%-nál kisebb használható a rendelet szerint"};
}

std::vector<ChargeLine> chargeLines(const Database& db, const Alkalmazo& employer)
{
    // Text that is not a number gives 0, which selects the oldest rules everywhere.
    const int year = employer.ev.toInt();
    std::vector<ChargeLine> lines = {levyLine(year, employer),
                                     inKindHealthLine(year),
                                     cashHealthLine(year),
                                     pensionLine(year),
                                     solidarityLine(db, year),
                                     {"Szakképzési járulék:", {at(&J::jog25, &P::par_szjar)}},
                                     supplementaryActivityLine(year),
                                     {"Társ.biztosítási járulék:", {}, {at(&J::jog34, &P::par_tbjar)}}};
    const auto isMissing = [&db](const Charge& charge) { return !db.has(charge.flag); };
    for (ChargeLine& line : lines) {
        std::erase_if(line.employer, isMissing);
        std::erase_if(line.employee, isMissing);
    }
    // Must follow the removal of single charges, since that is what can leave a line empty.
    std::erase_if(lines, [](const ChargeLine& line) { return line.employer.empty() && line.employee.empty(); });
    return lines;
}

// `title` is a copy, so trying out the flag does not touch the caller's row. The flag is read back
// after `asChargedIn`, which may change it: a ticked box can still say "Nem".
QString chargedCaption(const Charge& charge, Berjogcm title, const Zanparm& par, Month month, bool ticked)
{
    title.*charge.flag = ticked;
    const Berjogcm charged = asChargedIn(month, title);
    return charged.*charge.flag ? charge.rate(charged, par) : QString("Nem");
}

} // namespace zan::master
