#include "forms/master/contractor_print_dialog.h"

#include "core/prompter.h"
#include "forms/master/code_field.h"
#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/choice_inputs.h"
#include "kit/input.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "kit/table_rows.h"
#include "payroll/master/code_lists.h"
#include "payroll/master/contractors.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/lookup_arrays.h"

namespace zan::master {
namespace {

/// A place or a job description begins with a capital letter.
QString capitalised(QString text)
{
    if (!text.isEmpty() && text[0].isLower())
        text[0] = text[0].toUpper();
    return text;
}

/// Silent when the user answers Yes to every question; a refusal without a text otherwise.
Verdict confirmedAll(Prompter& prompter, const QStringList& questions)
{
    for (const QString& question : questions)
        if (!prompter.confirm(question))
            return Refusal{};
    return {};
}

} // namespace

ContractorPrintDialog::ContractorPrintDialog(Workspace& workspace, Zanalk& contractor, ContractorPrint& print)
    : Window(workspace.windowContext(), "zanalkval", "Listázás, bejelentés"),
      m_workspace(workspace),
      m_contractor(contractor),
      m_print(print),
      m_ev(workspace.company().ev())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int ev = workspace.company().ev();
    const Date today = workspace.clock().today();
    m_datum = std::max(contractor.alk43, today);
    m_datumig = std::max(contractor.alk44, today);
    print.datol = Date(ev, 1, 1);
    print.datig = std::min(Date(ev, 12, 31), today);
    print.lpreview = workspace.printing().preview();

    const bool simplified = isInSimplifiedEmployment(contractor);
    const int lowest = m_datum.year() == ev ? m_datum.month() : 1;
    const int highest = m_datumig.year() == ev ? m_datumig.month() : 12;
    m_month = std::clamp(workspace.ho(), lowest, std::max(lowest, highest));
    workspace.state().ho = m_month;

    Panel& choices = body().group(" Nyomtatandó:");
    choices.row(checkBox(variable("chkPreview", print.lpreview), "Nyomtatási kép"));
    choices.row(checkBox(variable("chkKarton", print.lKarton), "Törzskarton"));
    if (simplified && workspace.printing().layoutExists("emuszerz"))
        choices.row(checkBox(variable("chkSzerz", m_contract), "Munkaszerződés").check([this] {
            return m_contract ? checkContract() : Verdict();
        }));
    if (simplified && workspace.printing().layoutExists("jelefhavi")) {
        const auto enterable = [this, ev] { return m_datumig.isEmpty() || m_datumig > Date(ev, 1, 1); };
        Spinner& month = subjectMonthSpinner(*this, workspace, m_month);
        month.bounds([lowest, highest] { return std::pair(lowest, std::max(lowest, highest)); })
            .label("")
            .onEnter([this] { m_sheet = true; })
            .enabledIf(enterable);
        choices.row(checkBox(variable("chkJeliv", m_sheet), "Jelenléti ív").enabledIf(enterable), month, "Hó");
    }
    choices.row(checkBox(variable("chkJovlista", print.lJovlista), "Jövedelmi lista:"),
                dateField(variable("txtDatol", print.datol)), "-", dateField(variable("txtDatig", print.datig)));
    if (simplified)
        addRegistration();

    body().buttons(
        button("cmdPrint", "Listázás",
               [this] {
                   m_print.nJeliv = m_sheet ? m_month : 0;
                   m_print.lSzerz = m_contract;
                   accept();
               })
            .icon("document-print")
            .tip("Listázás indítása"),
        button("cmdExit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés listázás nélkül"));
}

Verdict ContractorPrintDialog::checkContract() const
{
    const Zanalk& c = m_contractor;
    if (c.alk46.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkaviszony jellege!"};
    if (c.alk67.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkakör leírása!"};
    if (c.alk43.isEmpty())
        return Refusal{"Hiányzik a munkaviszony kezdete!"};
    if (c.alk44.isEmpty())
        return Refusal{"Hiányzik a munkaviszony vége!"};
    if (c.alk53 == Number())
        return Refusal{"Hiányzik a napi munkaidő hossza!"};
    if (m_print.mber14 == Number())
        return Refusal{"Hiányzik a bruttó kifizetés összege!"};
    if (c.alk61.trimmed().isEmpty() && c.alk62.trimmed().isEmpty())
        return Refusal{"Hiányzik a munkavégzési hely!"};
    return {};
}

Verdict ContractorPrintDialog::checkStart() const
{
    if (kiskoru(m_contractor.alk11, m_contractor.alk43))
        return Refusal{"A megadott dátumon a személy életkora kisebb, mint 14 év !"};
    return {};
}

Verdict ContractorPrintDialog::checkEnd()
{
    const PeriodCheck check = checkPeriodEnd(m_contractor, m_worked, m_ev);
    return check.refusal ? check.refusal : confirmedAll(prompter(), check.questions);
}

void ContractorPrintDialog::periodChanged()
{
    setWeekdays(m_contractor);
    m_contractor.alk52 = tickedWeekdays(m_contractor);
    refresh();
}

void ContractorPrintDialog::addRegistration()
{
    Zanalk& c = m_contractor;
    m_worked = workedDays(m_workspace.db(), c.alk11);
    c.alk52 = tickedWeekdays(c);
    auto& days = make<ValueRows<WorkedDays>>(m_worked);

    Input& start = dateField(variable("txtAlk43", c.alk43)).label("Munkaviszony időszak:");
    start.onEnter([this, &start] {
        if (m_contractor.alk43.isEmpty())
            start.setValue(m_workspace.clock().today());
    });
    start.check([this] { return checkStart(); }, Told::Stop).onChange([this] {
        if (!isSimplifiedKindOffered(m_contractor.alk46, m_contractor.alk43))
            m_contractor.alk46.clear();
        refresh();
    });
    Input& end = dateField(variable("txtAlk44", c.alk44)).label("-");
    end.admitIf([this] { return !m_contractor.alk43.isEmpty(); });
    end.onEnter([this, &end] {
        if (m_contractor.alk44.isEmpty() || m_contractor.alk44 < m_contractor.alk43)
            end.setValue(m_contractor.alk43 + std::max(0, m_contractor.alk52.toInt() - 1));
    });
    end.check([this] { return checkEnd(); }).onLeave([this] { periodChanged(); });

    const auto kinds = gaEfogl(m_ev);
    Combo& kind = combo(variable("cboAlk46", c.alk46), [kinds] {
        Options lines;
        for (const SimplifiedEmploymentKind& k : kinds)
            lines.push_back({k.code, k.code + " " + k.name});
        return lines;
    });
    kind.narrow([this](const Option& line) { return isSimplifiedKindOffered(line.value.text(), m_contractor.alk43); });
    kind.label("Foglalkoztatás jellege:")
        .onEnter([this] {
            if (!isSimplifiedKindOffered(m_contractor.alk46, m_contractor.alk43)) {
                m_contractor.alk46.clear();
                refresh();
            }
        })
        .onChange([this] { refresh(); });
    Label& kindName = label([this, kinds] {
        for (const SimplifiedEmploymentKind& k : kinds)
            if (k.code == m_contractor.alk46)
                return k.name;
        return QString();
    });
    kindName.named("txtEfogl");

    Spinner& weekDays = spinner(variable("spAlk52", c.alk52), 0, 7);
    weekDays.label("Heti munkaidő:").check([this] {
        const QString question = weekdaysQuestion(m_workspace.db(), m_contractor);
        return confirmedAll(prompter(), question.isEmpty() ? QStringList() : QStringList{question});
    });
    Input& hours = numberField(variable("txtAlk53", c.alk53), "99.9");
    const std::array<std::pair<const char*, bool Zanalk::*>, 7> weekdays{{{"H", &Zanalk::alk54},
                                                                          {"K", &Zanalk::alk55},
                                                                          {"Sze", &Zanalk::alk56},
                                                                          {"Cs", &Zanalk::alk57},
                                                                          {"P", &Zanalk::alk58},
                                                                          {"Szo", &Zanalk::alk59},
                                                                          {"V", &Zanalk::alk60}}};
    std::vector<Item> boxes;
    for (const auto& [caption, flag] : weekdays)
        boxes.push_back(&checkBox(variable(QString("chkAlk5x") + caption, c.*flag), caption).onChange([this] {
            m_contractor.alk52 = tickedWeekdays(m_contractor);
            refresh();
        }));

    const auto place = [this](const QString& name, QString& text) -> Input& {
        return textField(variable(name, text), 50).onLeave([this, &text] {
            text = capitalised(text);
            refresh();
        });
    };
    Input& job = place("txtAlk67", c.alk67).label("Munkaköri leírás:").wide();
    Input& feorInput = textField(variable("txtAlk51", c.alk51)).label("FEOR :").mask("9999");
    const CodeField feor = codeField(*this, feorInput, gaFeor(m_workspace.installation()), m_ev);
    feorInput.onEnter([this, &start] {
        if (!m_contractor.alk44.isEmpty() && m_contractor.alk43 > m_contractor.alk44) {
            prompter().inform("Hibás az időszak megadása");
            focusOn(start.widget());
        }
    });
    Input& gross = numberField(variable("txtMber14", m_print.mber14), "99 999 999").label("Bruttó kifizetés:");

    Racs& grid = racs("grdNapok", days).readOnly();
    grid.columns(textField(days.column("honap", &WorkedDays::honap)).label("Hónap").width(5),
                 numberField(days.column("napok", &WorkedDays::napok)).label("Napok").width(5));
    grid.status("Az egyszerűsített jogviszonyban foglalkoztatott munkanapok összesítése");
    Input& total = numberField(computed("txtOsszes", [this] { return totalDays(m_worked); })).label("Összesen:");
    total.readOnly();

    Panel& section = body().group(" Az egyszerűsített foglalkoztatás bejelentés/munkaszerződés egyéb adatai:");
    section.row(start, end);
    section.row(kind, kindName);
    section.row(weekDays, "nap", hours, "óra/nap");
    section.addRow(boxes);
    section.row(textField(variable("txtAlk61", c.alk61)).label("Munkavégzés helye 1:").mask("9999"),
                place("txtAlk62", c.alk62).wide());
    section.row(textField(variable("txtAlk63", c.alk63)).label("Munkavégzés helye 2:").mask("9999"),
                place("txtAlk64", c.alk64).wide());
    section.row(job);
    section.row(feor.input, feor.pick, feor.name);
    section.row(gross);
    section.row(grid, total);
}

} // namespace zan::master
