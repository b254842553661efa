/*
 * Builds the two lists of column and label pairs for a person's monthly amounts, one over berall
 * and one over beralk. Each list is written out in full, with its labels chosen for the company's
 * year, and then passes through one shared filter that drops the columns the year does not have.
 * Labels that depend on a law are judged at January, so a rule that begins later in a year changes
 * them only from the next year on. No amounts are read here.
 */
#include "payroll/entry/month_totals.h"

#include "payroll/rules/law.h"

namespace zan::entry {
namespace {

// A shared label does not identify a column: supplementaryPension stands at ho_19 in the payroll
// list but at ho_18 in the occasional one.
const QString motherOfFour = "4 vagy több gyermekes anya kedvezménye";
const QString unionFee = "Adóalap csökkentés szakszerv.dijra";
const QString pensionFund = "Adókedvezmény nyugdíjpénztári bef.után";
const QString healthFund = "Adókedvezmény egészségpénztári bef. után";
const QString supplementaryPension = "Adókedv. kieg. nyugdíjjárulék lev. után";
const QString pensionContribution = "Adókedv. levont nyugdijjárulékra";

// Takes a whole Month, and both callers pass January of the company's year. If the rule began in a
// March, that year would still get the second label and the following year the first.
QString taxBaseLabel(Month year)
{
    return year >= law::correctedBaseKept.from ? "Adóalap korrigált (TB-járulékkal növ.)"
                                               : "Adóalap szellemi tev. jövedelme után";
}

// Removal keeps the order of the remaining fields, so the order written in the two lists is the
// order of the screen.
std::vector<TotalsField> ofThisYear(const Company& company, std::vector<TotalsField> fields)
{
    // Compared by year alone, unlike the label rules: ho_27 is listed for the whole of the year in
    // which the rule begins, even if it begins after January.
    const bool hasHo27 = company.ev() >= law::familyAllowanceOffTax.from.year();
    std::erase_if(fields, [&](const TotalsField& field) {
        return !company.db().has(field.column) || (field.column.name() == "ho_27" && !hasHo27);
    });
    return fields;
}

} // namespace

// One position serves two columns: where the database has ho_29, it takes the place of ho_15, so
// the two are never listed together.
std::vector<TotalsField> payrollTotalsFields(const Company& company)
{
    const Month year(company.ev(), 1);
    // Switches the labels of ho_17, ho_19, ho_20 and ho_21 together; the columns stay the same,
    // only their meaning differs by year.
    const bool reliefs = year >= law::familyContributionReliefFrom;
    return ofThisYear(
        company,
        {
            {&Berall::ho_09, "Besorolási bér összege"},
            {&Berall::ho_10, company.employer().diakszov ? "Előleg" : "Nyugdij"},
            {&Berall::ho_11, "Egyéb adóköteles bruttó jövedelem"},
            {&Berall::ho_12, "Utalványozott gépkocsi\u00a0átalány"},
            {&Berall::ho_13, "Felvett bruttó bér"},
            {&Berall::ho_14, "Felvett gépkocsi átalány"},
            company.db().has(&Berall::ho_29) ? TotalsField{&Berall::ho_29, motherOfFour}
                                             : TotalsField{&Berall::ho_15, "Adójóváírási kedvezmény"},
            {&Berall::ho_16, unionFee},
            {&Berall::ho_17, reliefs ? "Pénzbeli eg.bizt.járulék családi járulékkedv." : pensionFund},
            {&Berall::ho_18, "Személyi kedvezmény (fogyatékossági)"},
            {&Berall::ho_19, reliefs ? "Első házasok adókedvezménye" : supplementaryPension},
            {&Berall::ho_20, reliefs ? "Nyugdíjjárulék családi járulékkedvezménye" : pensionContribution},
            {&Berall::ho_21, reliefs ? "Term. eg.bizt.járulék családi járulékkedvezm." : healthFund},
            {&Berall::ho_22, "Adóalap önálló tev. jövedelme után"},
            {&Berall::ho_23, "Havi levont SZJA-előleg"},
            {&Berall::ho_24, year >= law::under25From ? "Adóalap csökkentés 25 év alattinak" : taxBaseLabel(year)},
            {&Berall::ho_25, "Havi nyugdijjárulékalap"},
            {&Berall::ho_26, "Havi eg.bizt. járulékalap"},
            {&Berall::ho_27, "Érvényesített családi adókedvezmény"},
            {&Berall::ho_28, "Nem érvényesített családi adókedvezmény"},
            {&Berall::ho_08, "Családipótlék-folyósítás 50 százaléka, mint adóterhet nem viselő járandóság"},
        });
}

// Here ho_29 takes the place of ho_16, not of ho_15 as in the payroll list, so the union fee is
// missing wherever ho_29 exists. The family relief labels are not used for this table.
std::vector<TotalsField> occasionalTotalsFields(const Company& company)
{
    return ofThisYear(company,
                      {
                          {&Beralk::ho_09, "Más forrásból bruttó jövedelem"},
                          {&Beralk::ho_10, "Nyugdij"},
                          {&Beralk::ho_11, "Egyéb adóköteles bruttó jövedelem"},
                          {&Beralk::ho_12, "Utalványozott gépkocsi\u00a0átalány"},
                          {&Beralk::ho_13, "Bruttó adóalap"},
                          {&Beralk::ho_14, "Felvett gépkocsi átalány"},
                          {&Beralk::ho_15, "Befizetett SZJA-előleg"},
                          company.db().has(&Beralk::ho_29) ? TotalsField{&Beralk::ho_29, motherOfFour}
                                                           : TotalsField{&Beralk::ho_16, unionFee},
                          {&Beralk::ho_17, pensionFund},
                          {&Beralk::ho_18, supplementaryPension},
                          {&Beralk::ho_19, "Forrásadós jövedelmek"},
                          {&Beralk::ho_20, pensionContribution},
                          {&Beralk::ho_21, healthFund},
                          {&Beralk::ho_22, "Adóalap önálló tev. jövedelme után"},
                          {&Beralk::ho_23, "Havi levont SZJA-előleg"},
                          {&Beralk::ho_24, taxBaseLabel({company.ev(), 1})},
                          {&Beralk::ho_25, "Havi nyugdijjárulékalap"},
                          {&Beralk::ho_26, "Havi eg.bizt. járulékalap"},
                          {&Beralk::ho_27, "Ingatlan bérbeadás jövedelme"},
                          {&Beralk::ho_28, "Bruttó kifizetés"},
                          {&Beralk::ho_08,
                           "Adóelőleg megállapításához más forrásból adóterhet nem viselő járandóság figyelembevétele"},
                      });
}

} // namespace zan::entry
