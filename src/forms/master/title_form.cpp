/*
 * Shows the payment titles in a list, with the taxation, rubrics, accounts and contributions of
 * the current one beside it. The captions of the contribution boxes depend on a parameter row,
 * m_par, which loadParameters() reads for January or July as m_halfYear says; refreshing() then
 * rewrites them from it. A new title may be added empty or as a copy of the current one, and both
 * ways first ask whether there is room for it.
 */
#include "forms/master/title_form.h"

#include "core/text.h"
#include "forms/master/push_button.h"
#include "kit/printing.h"
#include "payroll/company/registry.h"
#include "payroll/rules/keys.h"
#include "payroll/rules/rulebook.h"

namespace zan::master {
namespace {

// From this company year on, jog43 is captioned as a preferential tax rate, before it as a
// tax-free part.
constexpr int preferentialRateFrom = 2010;

} // namespace

TitleForm::TitleForm(Workspace& workspace, const FormArguments& arguments)
    : DataForm(workspace.windowContext(), workspace.db(), "berjogcm", "Kifizetési jogcímek jellemzői"),
      m_workspace(workspace),
      m_titles(rows<Berjogcm>([this] {
          return db().from<Berjogcm>().where(&Berjogcm::jog10, Is::Greater, noItem).orderBy(&Berjogcm::jog10);
      })),
      m_grid(racs("titles", m_titles)),
      m_name(field(&Berjogcm::jog11).label("Jogcím megnevezése").wide())
{
    // The rates shown at first are those of the month in process, whichever half of the year its row holds from.
    const Rulebook rules(workspace.company());
    const Zanparm* loaded = rules.parm_tolt(workspace.ho());
    // A row valid from July gives 2. A row valid from January, an empty date or no row at all
    // gives 1. This must be settled before loadParameters(), which chooses the month by it.
    m_halfYear = loaded && !loaded->par_modat.isEmpty() && loaded->par_modat.month() != 1 ? 2 : 1;
    loadParameters();
    // If no code is to be had, the new title gets 0; add() asks refuseNewTitle() before it comes
    // to that.
    m_titles.onNew([this](Berjogcm& title) { title.jog10 = nextTitleCode(db()).value_or(0); });
    m_titles.setCondition(expr::Expression(arguments.filter));

    setPreferredSize(1040, 540);
    auto [list, details] = body().split(2, 3);
    m_grid.columns(field(&Berjogcm::jog10).label("No").readOnly(), m_name);
    list.fill(m_grid.boldIf([this](int row) { return isInUse(m_titles.at(row)); }));
    const auto heading = [this] { return capitalised(m_titles->jog11) + " jogcím jellemzői:"; };
    details.row(label(heading).bold());
    addTaxation(details);
    addRubricsAndAccounts(details);
    addCharges(details.group(" Járulék kötelezettségek "));

    picbtns().searchBy({&Berjogcm::jog11, &Berjogcm::jog10});
    picbtns().cmdDelete.hidden();
    Button& copyButton = picbtns().addButton("cmdCopy", "Másolás", [this] { copy(); }).icon("edit-copy").tip("Másolás");
    copyButton.status("A jogcím adatainak másolása új jogcím szerkesztéséhez");
    copyButton.enabledIf([this] { return !isEditing() && mayDelete(); });
    addPushButton(*this, [this] {
        return pushTitle(m_workspace.company(), m_titles.row(), prompter());
    }).visibleIf([this] { return isMainCompany(m_workspace.company().employer()); });
}

void TitleForm::addTaxation(Panel& panel)
{
    // The column holds three states in letters: "S" is shown as null, "I" as yes and any other
    // letter as no. A choice is written back as "S", "I" or "N".
    Binding wageType = m_titles.computed(
        "jog14", [](const Berjogcm& title) { return title.jog14 == "S" ? Value() : Value(title.jog14 == "I"); },
        [](Berjogcm& title, const Value& state) { title.jog14 = state.isNull()    ? "S"
                                                                : state.logical() ? "I"
                                                                                  : "N"; });
    wageType.column.type = FieldType::Logical;
    IgenNem& wage = igenem(wageType).withNull("Statisztikán kívüli");
    panel.row(wage.label("Bérjellegű? :").onRightClick([&wage] { wage.toggle(); }),
              igenem(&Berjogcm::jog19).captions("Beszámít", "Nem számít").label("Távolléti díjba"));

    const auto proportional = [this] { return m_titles->jog17; };
    // Ticking presets the rate to 100 percent and clearing sets it to 0, so that no old rate stays
    // behind in the hidden field.
    panel.row(field(&Berjogcm::jog17).label("Időarányos? :").onChange([this] {
        m_titles.edit().jog18 = m_titles->jog17 ? 100 : 0;
    }),
              field(&Berjogcm::jog18).label("Mértéke:").mask("999%").visibleIf(proportional));

    // A title with tax type 0 gets noItem as soon as the input is entered, so the list starts from
    // its empty item.
    panel.row(szotar(&Berjogcm::jog13).label("Adózás típusa :").wide().onEnter([this] {
        if (m_titles->jog13 == 0)
            m_titles.edit().jog13 = noItem;
    }));

    const auto benefit = [this] { return m_titles->jog13 == TaxType::FringeBenefit; };
    Input& rate = field(&Berjogcm::jog43).mask("999%").visibleIf(benefit);
    rate.label(m_workspace.company().ev() >= preferentialRateFrom ? "Kedv. adókulcs:" : "Adómentes része:");
    // A filled verdict is a refusal: the rate falls back to 0 and the reason is passed on. The
    // judgement uses m_par, and so depends on the half-year chosen below.
    rate.check([this, &rate] {
        const Verdict verdict = checkPreferentialRate(m_titles.row(), m_par);
        if (verdict)
            rate.setValue(0);
        return verdict;
    });
    panel.row(rate, field(&Berjogcm::jog44).label("Maximum:").visibleIf(benefit));
}

void TitleForm::addRubricsAndAccounts(Panel& panel)
{
    panel.row(rubricList(&Berjogcm::jog15, "adolap").label("Kilépési adatlap rovata :").wide());
    panel.row(rubricList(&Berjogcm::jog16, "adobev").label("Igazolás, bevallás rovata :").wide());
    panel.row(field(&Berjogcm::jog41).label("Tartozik f.szla :"), field(&Berjogcm::jog42).label("Követel f.szla :"));
    // The employer's nyelv is taken as a column name. The field appears if the titles have such a
    // column, with that name as its caption; otherwise the row is left out.
    if (const QString language = m_workspace.company().employer().nyelv; Berjogcm::rowType().indexOf(language) >= 0)
        panel.row(field(ColumnRef(Berjogcm::rowType(), language)).label(proper(language) + " :"));
}

Combo& TitleForm::rubricList(ColumnRef column, const QString& table)
{
    // The empty first line lets the user choose no rubric.
    Options lines = {{"", ""}};
    for (const Rubric& rubric : rubricsOf(db(), table))
        lines.push_back({rubric.column, rubric.caption});
    return combo(column, std::move(lines));
}

void TitleForm::addCharges(Panel& panel)
{
    panel.cells("Befizető:", label("Munkáltató").bold(), gap, label("Dolgozó, vállalkozó").bold());
    for (const ChargeLine& line : chargeLines(db(), m_workspace.company().employer())) {
        std::vector<Item> cells = {line.label.trimmed()};
        // Either payer fills exactly two cells, so that the boxes stay under their headings. One
        // employer charge and two employee charges give the label, a box, a gap and two boxes; a
        // third charge of one payer would get no cell.
        for (const std::vector<Charge>* payer : {&line.employer, &line.employee}) {
            for (std::size_t i = 0; i < 2; ++i)
                cells.push_back(i < payer->size() ? Item(chargeBox((*payer)[i])) : Item(gap));
        }
        panel.addCells(cells);
    }
    // Option 1 reads the rates of January and option 2 those of July. The choice is offered to
    // administrators alone, but m_halfYear works for other users as well.
    Input& halfYear = options(variable("optFelev", m_halfYear), {"1.hótól", "7.hótól"});
    halfYear.onChange([this] { loadParameters(); });
    panel.row(gap, halfYear.visibleIf([this] { return context().administrator; }));
}

Input& TitleForm::chargeBox(const Charge& charge)
{
    IgenNem& box = igenem(charge.flag);
    // Remembered with its charge, so that refreshing() can renew the captions; the pointer relies
    // on the box living as long as the form.
    m_chargeBoxes.emplace_back(&box, charge);
    return box.label("").width(11).tip(db().column(charge.flag).caption);
}

/// Each box tells what the payroll charges in the month of the rates, ticked and clear.
void TitleForm::refreshing()
{
    // The month has to match the one that loadParameters() used for m_par, or the captions would
    // mix two half-years.
    const Month month(m_workspace.company().ev(), m_halfYear == 1 ? 1 : 7);
    for (const auto& [box, charge] : m_chargeBoxes) {
        box->captions(chargedCaption(charge, m_titles.row(), m_par, month, true),
                      chargedCaption(charge, m_titles.row(), m_par, month, false));
    }
}

/// The rates may have been changed in the other window.
void TitleForm::activated()
{
    loadParameters();
}

void TitleForm::loadParameters()
{
    const Rulebook rules(m_workspace.company());
    // The row is copied, because the rulebook goes away at the end of this function. If none is
    // found, m_par keeps its former content.
    if (const Zanparm* par = rules.parm_tolt(m_halfYear == 1 ? 1 : 7))
        m_par = *par;
}

bool TitleForm::isInUse(const Berjogcm& title)
{
    // exchange() stores the current revision and returns the earlier one, so the comparison and
    // the update are one step. The titles in use are read once for each revision of the list, not
    // for each painted row.
    if (std::exchange(m_inUseRevision, m_titles.revision()) != m_titles.revision())
        m_inUse = titlesInUse(db());
    return m_inUse.contains(title.jog10);
}

void TitleForm::add()
{
    if (const Verdict full = refuseNewTitle(db()))
        return tell(*full);
    // The whole list comes first, since a new title need not meet the condition with which the
    // form was opened.
    DataForm::showAll();
    DataForm::add();
}

void TitleForm::copy()
{
    if (const Verdict full = refuseTitleCopy(db()))
        return tell(*full);
    if (!prompter().confirm("Mehet a másolása új kifizetési jogcím szerkesztésre?"))
        return;
    prompter().notice("Adatmásolás...");
    // This is a reference, not a copy, so the seek below looks for the code that the title has
    // after storing.
    const Berjogcm& copied = buffer().add(m_titles.row());
    try {
        // A false result ends the copying without a further message here; a thrown error is told
        // below.
        if (!storeOrDiscard())
            return;
    } catch (const Error& error) {
        return prompter().inform("A kifizetési jogcím másolás sikertelen\n" + error.message());
    }
    // The order matters: the new title must be in the list to be found, and must be current before
    // editing starts.
    showAll();
    m_titles.seek(&Berjogcm::jog10, copied.jog10);
    edit();
}

void TitleForm::print()
{
    m_workspace.printing().run("berjogcm", {"berjogcm", m_titles.all()});
}

} // namespace zan::master
