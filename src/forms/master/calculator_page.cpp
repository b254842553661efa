/*
 * Calculates net pay from gross or gross from net, and lists a whole range of gross pays as a
 * table. The input fields write into m_terms, m_wage and m_range, and the result fields read
 * m_wage back through getters. Leaving an amount box calls compute(), which rereads the title and
 * the tax bands, remembers the direction and replaces m_wage. Changing the period rescales the
 * typed amount and repeats the calculation in that remembered direction. print() uses the same law
 * and terms, so the table follows what is set on the page.
 */
#include "forms/master/calculator_page.h"

#include "core/format.h"
#include "forms/master/title_settings.h"
#include "kit/calculator.h"
#include "kit/export_dialog.h"
#include "kit/printing.h"
#include "payroll/company/login.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/tax_credit.h"

#include <QAbstractButton>
#include <QLabel>

namespace zan::master {
namespace {

using namespace std::chrono_literals;

const QString amountMask = "99,999,999";
/// A longer table would not fit into memory, let alone onto paper.
constexpr int longestTable = 200'000;

// The numbers stand for the places of the two period buttons, in the order of their captions.
enum Period { Monthly = 1, Yearly = 2 };

WageLaw openingLaw(Company& company)
{
    const Rulebook rules(company);
    WageLaw law;
    law.ev = company.ev();
    law.par = openingParameters(company);
    // Without a row for January, the opening parameters supply the first day's minimum wage
    // instead.
    const Zanparm* january = rules.parm_tolt(1);
    law.firstDayMinimumWage = (january ? *january : law.par).par_minber;
    // These flags record which columns this database has, so that the calculation can tell a
    // missing column from a zero value.
    law.hasCreditMonths = company.db().has(&Zanparm::par_tbdat);
    law.hasCreditWithdrawal = company.db().has(&Zanparm::par_jovisz);
    law.hasAverageEarnings = company.db().has(&Zanparm::par_atlber);
    // Both limits are worked out from the bands, so with an empty band table they keep their
    // initial values.
    if (!rules.taxBands().all().empty()) {
        law.jovhatar = adojov_hatar(rules, law.par);
        law.jovhatar2 = adojov_hatar(rules, law.par, CreditLimit::Additional);
    }
    return law;
}

Options titleLines(const Database& db)
{
    Options lines;
    for (const Berjogcm& title : db.from<Berjogcm>().all())
        lines.push_back({title.jog10, title.jog11});
    return lines;
}

QString percent(const Number& rate)
{
    return formatPlain(rate, 2) + '%';
}

} // namespace

// The two input references are initialised by calls that use m_form, m_wage and m_terms. Members
// are initialised in the order of their declaration, so those three must stay declared before the
// references.
CalculatorPage::CalculatorPage(Workspace& workspace, Window& form, Panel& settings, Panel& amounts)
    : m_workspace(workspace),
      m_form(form),
      m_law(openingLaw(workspace.company())),
      m_gross(amountBox("brutto", m_wage.brutto, Direction::FromGross)),
      m_familyAllowance(form.numberField(variable("txtPar_gyk", m_terms.par_gyk), "@Z 999,999/hó"))
{
    m_terms.baseDeclared = false;
    // Has to come before addResults(), where a label depends on the title's jog24.
    readTitle();
    addAllowances(settings.group(" Adókedvezmény: "));
    Panel& calculation = amounts.group(" Adó és járulék kalkuláció : ").grow();
    addTerms(calculation);
    addResults(calculation);
    addListBounds(amounts.group(" Bruttó lista határok : "));
}

// Changes only the parameters. Amounts already shown stay as they are until the next calculation.
void CalculatorPage::load(const Zanparm& parameters)
{
    m_law.par = parameters;
    // Without a minimum base the declared/undeclared choice is hidden, so it is set to declared
    // here; otherwise an earlier undeclared choice would linger where the user could not change
    // it.
    if (!hasMinimumBase(parameters))
        m_terms.baseDeclared = true;
}

void CalculatorPage::addAllowances(Panel& group)
{
    // These boxes start no calculation of their own. They only set flags in m_terms, which the
    // next compute() takes into account.
    const auto box = [this](const QString& name, bool& value, const QString& label) -> Input& {
        return m_form.igenem(variable(name, value)).label(label);
    };
    const auto hasFamily = [this] { return m_terms.par_csk; };
    Input& motherOfFour = box("chkPar_netak", m_terms.par_netak, "Négy vagy\ntöbb gyermeket nevelő anya?");
    motherOfFour.labelWidget()->setAlignment(Qt::AlignRight);
    group.row(motherOfFour);
    group.row(box("chkPar_25ak", m_terms.par_25ak, "25 év alatti fiatal?"));
    group.row(box("chkPar_30anya", m_terms.par_30anya, "30 év alatti anya?"));
    group.row(box("chkPar_szk", m_terms.par_szk, "Személyi kedvezmény?"));
    group.row(box("chkPar_ehk", m_terms.par_ehk, "Első házas kedvezmény?"));
    group.row(box("chkPar_csk", m_terms.par_csk, "Családi kedvezmény?"));
    Input& dependants = m_form.numberField(variable("txtPar_gyer", m_dependants), "@Z 9");
    group.row(dependants.label("- eltartottak száma:").enabledIf(hasFamily).onChange([this] { takeDependants(); }));
    group.row(m_familyAllowance.label("- adókedvezmény:").enabledIf(hasFamily));
    group.row(box("chkPar_csjk", m_terms.par_csjk, "+járulék kedvezmény?").enabledIf(hasFamily));
}

void CalculatorPage::addListBounds(Panel& group)
{
    const auto bound = [this](const QString& name, Number& value, const QString& mask, const QString& what) -> Input& {
        Input& input = m_form.numberField(variable(name, value), mask).browsingOnly();
        return input.status(QString("Az adótábla listázás %1 - írja be !").arg(what));
    };
    // The box shows the opposite of the yearly flag, which it shares with the period buttons in
    // addTerms(). It has no change handler, so unlike those buttons it neither rescales the
    // amounts nor recalculates.
    const Binding monthly = computed(
        "chkHavi", [this] { return !m_terms.yearly; }, [this](bool on) { m_terms.yearly = !on; });
    group.row(bound("txtTol", m_range.from, "9,999,999", "alsó listahatára"), "–",
              bound("txtIg", m_range.to, "9,999,999", "felső listahatára"),
              bound("txtStep", m_range.step, "99,999", "lépésköze").label("Lépésköz:"),
              m_form.igenem(monthly).captions("Havi", "Éves").browsingOnly());
}

void CalculatorPage::addTerms(Panel& group)
{
    Input& title = m_form.combo(variable("cboJogcim", m_titleCode), [this] { return titleLines(m_workspace.db()); });
    Button& settings = m_form.button("cmdJogcim", "...", [this] { openTitle(); }).small();
    settings.status("Jogcím beállítások ablak megnyitása a beállított jogcímmel").tip("Jogcím beállítások");
    group.row("Az alapbér kifizetés jogcíme szerinti levonások, kötelezettségek:");
    group.row(title.wide().onChange([this] { readTitle(); }), settings.enabledIf([this] { return m_titleCode > 1; }));

    m_gross.label("Bruttó fizetés:").status("Az adó és nettó bér alapja - írja be !");
    m_gross.tip("Jobb gomb: minimálbér, Középső: garantált bérminimum");
    // The mouse shortcuts read m_law.par at the moment of the click, so they follow the validity
    // row last given to load().
    m_gross.onRightClick([this] { computeFrom(m_law.par.par_minber); });
    m_gross.onMiddleClick([this] { computeFrom(m_law.par.par_garmin); });

    const Binding period = computed(
        "optAdó", [this] { return int(m_terms.yearly ? Yearly : Monthly); },
        [this](int chosen) { m_terms.yearly = chosen == Yearly; });
    Input& periods = m_form.options(period, {"Havi adóelőleg", "Éves adó"}).onChange([this] { changePeriod(); });
    // Relies on finding the buttons in the order of their captions, monthly first and yearly last.
    const QList<QAbstractButton*> buttons = periods.widget()->findChildren<QAbstractButton*>();
    buttons.front()->setStatusTip("Havi adóelőleg kalkulációt végez");
    buttons.back()->setStatusTip("Éves adó kalkulációt végez");
    group.cells(m_gross, periods);
}

// Captions chosen by year and the percentages in the tips are fixed here, once. What is passed as
// a function, such as the visibility and the validity date, is asked for again later and so
// follows load() and a change of title.
void CalculatorPage::addResults(Panel& group)
{
    const Month year(m_law.ev, 1);
    const Zanparm& par = m_law.par;
    const bool credits = year <= law::baseSupplement.until;
    const auto minimumBase = [this] { return hasMinimumBase(m_law.par); };

    Input& socialTax = result("szocado", &Wage::szocado, {}).tip(percent(par.par_tb1));
    socialTax.label([this] { return QString(m_terms.title.jog24 ? "Eü.szolg.járulék:" : "Szociális hj.adó:"); });
    Input& net = amountBox("netto", m_wage.netto, Direction::FromNet).label("Nettó fizetés:");
    Input& declared = m_form.igenem(variable("chkBejel", m_terms.baseDeclared))
                          .captions("Bejelentett járulékalap", "Bejelentés nélküli min. járulékalap");
    // Recalculates from gross even if the last calculation started from net, and so makes gross
    // the remembered direction.
    declared.browsingOnly().visibleIf(minimumBase).onChange([this] { compute(Direction::FromGross); });

    group.cells(result("adoalap", &Wage::adoalap, "Adóalap:"),
                result("nyug", &Wage::nyug, "Nyug.bizt.járulék:").tip(percent(par.par_nyug1)));
    group.cells(result("szja", &Wage::szja, "Jöv. adóelőlege:"),
                result("eugy", &Wage::eugy, "Eg.bizt.járulék:").tip(percent(par.par_eujar)));
    group.cells(
        result("adojov", &Wage::adojov, credits ? "Adójóváírás:" : "Adókedvezmény:"),
        result("mvjar", &Wage::mvjar, year >= law::singleContributionFrom ? "Társ.bizt.járulék:" : "  M.váll. járulék:")
            .tip(percent(par.par_tbjar)));
    group.cells(result("nyadokedv", &Wage::nyadokedv,
                       year >= law::additionalCreditFrom ? "Kieg.adójóváírás:" : "Adókedvezménye:"),
                socialTax);
    group.cells(result("adober", &Wage::adober, "Bér adóelőlege:"),
                result("szakkephj", &Wage::szakkephj, "Szakképzési hj.:").tip(percent(par.par_szjar)));
    group.cells(net.status("Az adó és bruttó bér alapja - írja be !"),
                result("osszberktg", &Wage::osszberktg, "Össz.bérköltség:"));
    group.cells(result("minjaralap", &Wage::minjaralap, "Járulék alap:").visibleIf(minimumBase), declared);
    group.cells(result("atvnyug", &Wage::atvnyug, "Átv.nyug.bizt.jár.:").visibleIf(minimumBase),
                result("atveugy", &Wage::atveugy, "Átv.eg.bizt.jár.:").visibleIf(minimumBase));
    group.buttons(m_form.label([this] { return "Paraméterek érvényessége: " + m_law.par.par_modat.toString(); }));
}

Input& CalculatorPage::amountBox(const QString& name, Number& amount, Direction direction)
{
    Input& box = m_form.txtnumber(variable(name, amount), amountMask);
    // The bands and parameters may be changed on the same form, so no amount can be entered until
    // that edit is saved or withdrawn.
    box.admitIf([this] {
        if (m_form.isEditing())
            m_form.prompter().inform("Mentse le vagy vonja vissza az adótábla és/vagy\n"
                                     "a levonási paraméterek módosítását,\nazután kérhet új kalkulációt");
        return !m_form.isEditing();
    });
    // Takes over the calculator's result only into an empty box, so an amount already there is not
    // overwritten on entry. The reference is to a field of m_wage, which lives as long as the
    // page.
    box.onEnter([&amount] {
        if (const Calculator* calculator = Calculator::shown(); calculator && amount.isZero())
            amount = calculator->result();
    });
    box.onDoubleClick([this, &amount] { Calculator::takeOver(amount, m_form); });
    // Each box computes in its own direction: leaving the gross box gives the net pay, leaving the
    // net box looks for the gross.
    return box.onLeave([this, direction] { compute(direction); });
}

Input& CalculatorPage::result(const QString& name, Number Wage::*value, const QString& label)
{
    // The pointer to member lets one function serve every result field. The getter reads m_wage
    // anew, so compute() need not write to the fields.
    return m_form.numberField(computed(name, [this, value] { return m_wage.*value; }), amountMask).label(label);
}

void CalculatorPage::readTitle()
{
    m_terms.title = Titles(m_workspace.db()).title(m_titleCode);
}

bool CalculatorPage::prepare()
{
    readTitle();
    m_terms.monthOfToday = m_workspace.clock().today().month();
    // Read anew before each calculation, since the bands can have been edited since the last one.
    m_law.bands = TaxBands(m_workspace.db());
    if (m_law.bands.all().empty())
        m_form.prompter().notice("Az adótábla üres, az adó nem számítható ki!");
    return !m_law.bands.all().empty();
}

void CalculatorPage::compute(Direction direction)
{
    // None means that nothing has been calculated yet, as when the period is changed on a freshly
    // opened page. There is nothing to repeat then.
    if (direction == Direction::None || !prepare())
        return;
    m_direction = direction;
    if (direction == Direction::FromGross)
        m_wage = grossToNet(m_law, m_terms, m_wage.brutto);
    else if (const std::optional<Wage> found = netToGross(m_law, m_terms, m_wage.netto))
        m_wage = *found;
    else
        m_form.prompter().notice("Ilyen levonások mellett ez a nettó bér nem érhető el!");
}

void CalculatorPage::computeFrom(const Number& gross)
{
    m_wage.brutto = gross;
    compute(Direction::FromGross);
}

void CalculatorPage::changePeriod()
{
    // Runs after the period has been switched, so the flag already tells the new one: 400,000
    // monthly becomes 4,800,000 yearly, and switching back divides it by 12 again.
    const auto rescale = [this](Number& amount, int factor) {
        amount = m_terms.yearly ? amount * factor : amount / factor;
    };
    // Only the amount that the last calculation started from is rescaled. The other one comes out
    // of compute(), which must therefore run after this.
    if (Number& typed = m_direction == Direction::FromNet ? m_wage.netto : m_wage.brutto;
        m_direction != Direction::None && typed > 0)
        rescale(typed, 12);
    compute(m_direction);
    rescale(m_range.from, 12);
    rescale(m_range.to, 12);
    // The step changes by 10 and not by 12, so a step of 1,000 becomes 10,000 and stays round.
    rescale(m_range.step, 10);
}

void CalculatorPage::takeDependants()
{
    // Replaces whatever allowance was in the field, even one typed by hand. The field gets the
    // focus at the end, so that the new amount can be corrected.
    m_terms.par_gyk = familyAllowance(m_law.ev, m_dependants);
    // The question comes up only if there is a raised amount for this year and day; a refusal
    // keeps the base amount.
    const std::optional<Number> raised = raisedFamilyAllowance(m_law.ev, m_terms.par_gyk, m_workspace.clock().today());
    if (raised && m_form.prompter().confirm("2025.07.01-től " + formatPlain(*raised, 0, 10) + '?'))
        m_terms.par_gyk = *raised;
    m_familyAllowance.focus();
}

void CalculatorPage::openTitle()
{
    // Refreshes the title first, so that the name handed over belongs to the code beside it.
    readTitle();
    openTitleSettings(m_workspace, m_titleCode, m_terms.title.jog11);
}

void CalculatorPage::print()
{
    Prompter& prompter = m_form.prompter();
    // Checked before anything is built, since the table is made whole in memory.
    if (m_range.count() > longestTable)
        return prompter.warn("Túl hosszú lenne a lista: növelje a lépésközt, vagy szűkítse a határokat !");
    if (!m_range.step.isZero())
        prompter.notice("Táblázat feltöltés...", 500ms);
    // Also protects the index below: the last row is count() - 1, which needs at least one row.
    if (m_range.count() == 0)
        return prompter.notice("Hiányos paraméterezés: nincs mit listázni !", 2s);
    if (!prepare())
        return;
    DataTable table = grossPayTable(m_law, m_terms, m_range);
    // Leaves the calculator showing the last row of the table, in place of the amounts that were
    // there before.
    computeFrom(m_range.at(m_range.count() - 1));
    m_form.refresh();

    const QString period = m_terms.yearly ? "éves" : "havi";
    const QString title = QString("%1. évi részletes %2 bér- és adótábla").arg(m_law.ev).arg(period);
    // A chosen target ends the job with the export, and an empty result from exportTable() passes
    // without a notice. Only without a target does the table go on to the printer.
    if (const std::optional<ExportTarget> target = askExportTarget(m_form.context(), title, "adotabla")) {
        if (!exportTable(m_form.context(), table, *target).isEmpty())
            prompter.notice("Export kész !", 1s);
        return;
    }
    ReportData data("adotemp", std::move(table));
    data.setAll(m_law.par).set("időszak", period).set("ltbjar", hasTbTitle(m_law, m_terms));
    // The shorter report form is used when both rates are zero; a single non-zero one is enough
    // for the full form.
    const bool plain = m_law.par.par_adojov.isZero() && m_law.par.par_mvjar.isZero();
    m_workspace.printing().run(plain ? "adotabla2" : "adotabla", std::move(data));
}

} // namespace zan::master
