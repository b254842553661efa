/*
 * Builds the lists of statutory parameters for a company's year and the texts of their printed
 * sheet. Groups composes caption lines for every year at once and lets evolving swap in later
 * columns; parameterGroups then strips the boxes that the database or the year does not have. The
 * printed sheet takes its lines from parameterSheetLines and its values from parameterTexts, and
 * the two meet only through the names made by variableOf. anchorFirstValidityRow stands apart and
 * is the one function here that writes to the database.
 */
#include "payroll/master/parameters.h"

#include "core/format.h"
#include "payroll/company/company.h"
#include "payroll/rules/law.h"

namespace zan::master {
namespace {

using P = Zanparm;

const QString rateBelow100 = "99.9";
const QString rateBelow10 = "9.9";
const QString wholeRate = "99";
const QString monthCount = "@L 99";

constexpr law::Span expectedWageRaise = law::years(2012, 2013);

ParameterBox box(ColumnRef column, const QString& mask = {})
{
    // Drops the column name's first letter and puts "txtP" in its place, so par_minber gives
    // "txtPar_minber". Boxes whose name does not follow this pattern, such as that of par_maxjo2,
    // are written out by hand.
    return {"txtP" + column.name().mid(1), column, mask};
}

/// From a year on, a line shows another column, or the same one under another caption.
struct Successor {
    int from;
    ColumnRef column;
    QString caption;
};

// Lives only for the length of a parameterGroups call, as it keeps a reference to the company. The
// year is read once, so every group is built for the same one.
class Groups {
public:
    explicit Groups(const Company& company) : m_company(company), m_ev(company.ev()) {}

    std::vector<ParameterLine> limits() const;
    std::vector<ParameterLine> taxes() const;
    std::vector<ParameterLine> ownContributions() const;
    std::vector<ParameterLine> employerCharges() const;

private:
    /// The successors are given oldest first.
    ParameterLine evolving(ParameterLine line, const std::vector<Successor>& successors) const
    {
        // Later matches overwrite earlier ones, which is why the order oldest first matters. For
        // the line that starts with par_kislim, 2020 gives par_osztb and 2022 gives par_atlber; if
        // the database has no par_atlber, 2022 stays with par_osztb.
        for (const Successor& successor : successors) {
            if (m_ev >= successor.from && m_company.db().has(successor.column)) {
                line.caption = successor.caption;
                // Only the first box changes its column. Its name and mask stay, as do the boxes
                // beside it, so a successor must fit the mask of the column it replaces.
                line.boxes.front().column = successor.column;
            }
        }
        return line;
    }

    const Company& m_company;
    int m_ev;
};

// par_osztb takes over a line here from 2019, and in taxes it gives up its own line to par_kozte
// from 2010, so the column does not appear twice where par_kozte exists. The box names differ as
// well, because each line keeps the name it began with.
std::vector<ParameterLine> Groups::limits() const
{
    std::vector<ParameterLine> lines = {
        {"Nyugdíj-járulék köteles minimálbér (Ft/hó):", {box(&P::par_minber)}},
        evolving({"Nyugdíj-járulék köteles maximálbér (Ft/nap):", {box(&P::par_maxber)}},
                 {{2013, &P::par_garmin, "Garantált bérminimum (Ft/hó):"}}),
        evolving({"Kis összegü kifizetések felsö korlátja (Ft):", {box(&P::par_kislim)}},
                 {{2019, &P::par_osztb, "Gyakorlati képzési alapnormatíva (Ft/fő/év):"},
                  {2022, &P::par_atlber, "Nemzetgazdasági bruttó átlagkereset (Ft/hó):"}}),
        {"Megbízás kifizetések TB-kötelezettsége (%):", {box(&P::par_mintb)}},
    };
    if (expectedWageRaise.contains({m_ev, 1}))
        lines.push_back({"Elvárt béremelés megtörtént?", {{"Igenem1", &P::par_elvart}}});
    // Added only for a company flagged diakszov, at the end of the group.
    if (m_company.employer().diakszov)
        lines.push_back({"Fizetett szabadság kiadás előtt ledolgozott napok:", {box(&P::par_nkor)}});
    return lines;
}

// Lists columns regardless of whether the database has them; isShown sorts that out afterwards.
// Where a successor names the same column, as par_eho does from 2010, only the caption changes.
std::vector<ParameterLine> Groups::taxes() const
{
    return {
        {"Kis összegü kifizetések forrásadója (%):", {box(&P::par_kisfa)}},
        {"Megbízás kifizetések lineáris adókulcsa (%):", {box(&P::par_kifad)}},
        {"Osztalékelőleg, ingatlan bérbeadás forrásadója (%):", {box(&P::par_oszta), box(&P::par_ingat)}},
        {"Értékpapírból származó jövedelem forrásadója (%):", {box(&P::par_ertpa)}},
        {"Természetbeni juttatás forrásadó (%):", {box(&P::par_terma), box(&P::par_termk)}},
        {"Bér utáni adójóváírási maximum (Ft/hó):", {box(&P::par_maxjov), {"txtPar_maxjov2", &P::par_maxjo2}}},
        {"Adójóváírás (és visszavonás) mértéke (%):",
         {box(&P::par_adojov), box(&P::par_jovisz), {"txtPar_adojov2", &P::par_adojo2}}},
        {"Adójóváírás érvényességi hónapok:", {box(&P::par_tbdat, monthCount), box(&P::par_tbdat2, monthCount)}},
        evolving({"Ösztöndíjas szakmunkástanuló utáni TB (Ft/hó):", {box(&P::par_osztb, rateBelow100)}},
                 {{2010, &P::par_kozte, "Egyszerűsített foglalkoztatás utáni közteher (%):"},
                  {2017, &P::par_kozte, "Egyszerűsített közteherviselési hozzájárulás (%):"}}),
        {"Egészségügyi hozzájárulás havi (Ft/hó):", {box(&P::par_euhoz)}},
        evolving({"Kifizetés, cégautó, ingatlan bérbeadás eho (%):",
                  {box(&P::par_eho, rateBelow100), box(&P::par_eho2, wholeRate), box(&P::par_eho4, wholeRate)}},
                 {{2010, &P::par_eho, "Kifizetés, béren kívüli jutt., ingatlan bérb. eho (%):"}}),
    };
}

// A caption that begins with "- ebből" is a part of a line above it, so the order of these lines
// carries meaning. From 2010 the par_nyad1 line becomes such a part too, through par_mpjar, and
// stands next to the other one.
std::vector<ParameterLine> Groups::ownContributions() const
{
    return {
        evolving({"Kiegészítő nyugdíjjárulék maximuma (%):", {box(&P::par_nyug3, rateBelow100)}},
                 {{2020, &P::par_tbjar, "Munkavállalói társ.biztosítási járulék (%):"}}),
        {"Nyugdíjbiztosítási járulék (%):", {box(&P::par_nyug1, rateBelow100)}},
        {"Magánpénztári tag nyugdíjjáruléka (%):", {box(&P::par_nyug2, rateBelow10)}},
        {"Egészségbiztosítási járulék (%):", {box(&P::par_eujar, rateBelow10)}},
        {"- ebből természetbeni járulék (%):", {box(&P::par_etjar, rateBelow10)}},
        evolving({"Nyugdíjjárulék  adókedvezm.  (%):", {box(&P::par_nyad1)}},
                 {{2010, &P::par_mpjar, "- ebből munkaerőpiaci járulék (%):"}}),
        {"Munkavállalói szolidaritási járulék (%):", {box(&P::par_mvjar, rateBelow10)}},
        {"Vállalkozói szolidaritási járulék (%):", {box(&P::par_vajar, rateBelow10), box(&P::par_vajark, rateBelow10)}},
    };
}

// Two lines keep their column and change their meaning: par_tb1 gets the caption of a different
// charge from 2012, and par_tb2 goes from a percentage to an amount in forints from 2008. Whoever
// reads these columns has to take the year into account.
std::vector<ParameterLine> Groups::employerCharges() const
{
    return {
        evolving(
            {"Munkáltatók, kifizetők TB-járuléka (%):", {box(&P::par_tb1, rateBelow100), box(&P::par_tb1k, wholeRate)}},
            {{2012, &P::par_tb1, "Szociális hozzájárulási adó (%):"}}),
        {"Nyugdíjbiztosítási járulék (%):", {box(&P::par_tb0, wholeRate)}},
        {"- ebből természetbeni eg.b.járulék (%):", {box(&P::par_ebt, rateBelow10), box(&P::par_ebtk, rateBelow10)}},
        evolving({"Kieg. nyugdíjjárulék adókedv. (%):", {box(&P::par_nyad3)}},
                 {{2010, &P::par_mpj, "- ebből munkaerőpiaci járulék (%):"}}),
        {"Munkaadói szolidaritási járulék (%):", {box(&P::par_majar, rateBelow10), box(&P::par_majark, rateBelow10)}},
        {"Minimálbér szorzó járulékkedvezményhez:", {box(&P::par_mszor)}},
        {"Munkált.nyug.kieg. mértéke (%):", {box(&P::par_nyug4, rateBelow10)}},
        {"Szakképzési hozzájárulás mértéke (%):", {box(&P::par_szjar, rateBelow10)}},
        evolving({"Kieg. tevékenység eü. szolg. járuléka (%):", {box(&P::par_tb2)}},
                 {{2008, &P::par_tb2, "Kieg. tevékenység eü. szolg. járuléka (Ft):"}}),
        {"START kártyás járulék mértékek (%):", {box(&P::par_start1), box(&P::par_start2)}},
    };
}

bool isShown(const Company& company, ColumnRef column)
{
    // These five need the year in which law::reducedEmployerRates starts, and par_mszor in the
    // database as the sign that the set exists. In other years the par_mszor line vanishes with
    // its only box, while the par_majar line just loses its second one.
    const ColumnRef ofReducedRates[] = {&P::par_mszor, &P::par_tb1k, &P::par_ebtk, &P::par_majark, &P::par_vajark};
    if (std::ranges::count(ofReducedRates, column) > 0
        && (company.ev() != law::reducedEmployerRates.from.year() || !company.db().has(&P::par_mszor)))
        return false;
    return company.db().has(column);
}

QString variableOf(ColumnRef column)
{
    // Both parameterTexts and parameterSheetLines name variables through this function; a change
    // made in only one of them would leave the sheet without its values.
    return 'c' + column.name().toUpper();
}

QString changeText(const Column& column, const Value& before, const Value& now)
{
    constexpr int narrowest = 5;
    const auto text = [&](const Value& value) -> QString {
        if (column.type == FieldType::Logical)
            return value.logical() ? "Igen" : "Nem ";
        // "Nem " carries a trailing space to be as wide as "Igen".
        if (column.type == FieldType::Text)
            return value.text();
        // Both sides share one format: going from 7 to 7.5 shows a decimal on each, and 7 to 8
        // shows none. The width is the column's own, but at least 5.
        const bool whole = before.number().isInteger() && now.number().isInteger();
        return formatPlain(value.number(), whole ? 0 : 1, std::max(column.width, narrowest));
    };
    return before == now ? text(now) : text(before) + " -> " + text(now);
}

} // namespace

void anchorFirstValidityRow(Database& db, int ev)
{
    const std::vector<Zanparm> rows = db.from<Zanparm>().all();
    // An empty table is left empty, and a first row already dated 1 January causes no write. Later
    // rows keep their dates.
    if (rows.empty() || rows.front().par_modat == Date(ev, 1, 1))
        return;
    Zanparm first = rows.front();
    first.par_modat = Date(ev, 1, 1);
    db.update(rows.front(), first);
}

std::vector<ParameterGroup> parameterGroups(const Company& company)
{
    const Groups all(company);
    std::vector<ParameterGroup> groups = {{"Bérhatárok", all.limits()},
                                          {"Adók és hozzájárulások", all.taxes()},
                                          {"Egyéni járulékok", all.ownContributions()},
                                          {"Munkáltatói terhek", all.employerCharges()}};
    for (ParameterGroup& group : groups) {
        // Boxes go first, because only then is it known which lines are empty. The filter must
        // also come after evolving, which works on the first box and would hit the wrong one if
        // the list had already shrunk.
        for (ParameterLine& line : group.lines)
            std::erase_if(line.boxes, [&](const ParameterBox& box) { return !isShown(company, box.column); });
        std::erase_if(group.lines, [](const ParameterLine& line) { return line.boxes.empty(); });
    }
    return groups;
}

QHash<QString, QString> parameterTexts(const Database& db, const Zanparm& row, const EarlierValues& earlier)
{
    QHash<QString, QString> texts;
    for (int index = 0; index < Zanparm::rowType().columnCount(); ++index) {
        const ColumnRef column(Zanparm::rowType(), index);
        // Date columns get no entry in the result.
        if (column.declared().type == FieldType::Date)
            continue;
        const Value now = column.get(row);
        // A column missing from earlier counts as unchanged, so its text has no arrow.
        const Value before = earlier.value(column.name(), now);
        // A column that the database lacks still gets an entry, with empty text, so its variable
        // is defined.
        texts[variableOf(column)] =
            db.has(column) ? changeText(db.column(column), before.isBlank() ? now : before, now) : QString();
    }
    return texts;
}

DataTable parameterSheetLines(const Company& company)
{
    // A width of 11 holds the "c" and a column name of ten characters, as in cPAR_MINBER.
    DataTable lines{
        {{"csoport", FieldType::Text, 30}, {"megnev", FieldType::Text, 60}, {"valtozo", FieldType::Text, 11}}};
    for (const ParameterGroup& group : parameterGroups(company)) {
        for (const ParameterLine& line : group.lines) {
            for (const ParameterBox& box : line.boxes) {
                // Compares addresses, so the loop has to go over the boxes by reference. When the
                // filter has dropped a line's original first box, the next one takes over the
                // line's caption; the others use their column's own.
                const bool first = &box == &line.boxes.front();
                const QString caption = first ? line.caption : company.db().column(box.column).caption + ':';
                lines.rows.push_back({group.title, caption, variableOf(box.column)});
            }
        }
    }
    return lines;
}

} // namespace zan::master
