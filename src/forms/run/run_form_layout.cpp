// What the run form shows.

#include "forms/run/result_pages.h"
#include "forms/run/run_form.h"
#include "forms/workspace.h"
#include "payroll/employees/pay_data.h"
#include "payroll/rules/persons.h"

#include <QProgressBar>

namespace zan::run {
namespace {

const QString amountMask = "99,999,999";
const QString previewCaption = "Nyomtatási kép:";

} // namespace

void RunForm::addChoices(Panel& panel)
{
    m_spinners.spBer12.label("Tárgyhó :").enabledIf([this] { return isIdle(); }).onChange([this] { monthChanged(); });
    m_spinners.spBer10.label("Feladás :").enabledIf([this] { return isMidMonth(); });

    // The captions follow the enum, which starts at 1: the first is MonthEnd, the second MidMonth
    // (2).
    Input& mode = options(variable("hóközi", m_mode), {"Hóvégi (teljes)", "Hóközi (egyedi)"});
    Input& filter = igenem(variable("chkZan48", m_unitFilter)).captions("Szűrve", "Mindenki");
    Input& unit = szotar(variable("cboZan48", m_unit), Dictionary::Unit).width(22);
    // Seconds between persons; 0 drops the wait after the announcement and lets compute() pay
    // persons in groups.
    Input& delay = spinner(variable("Spinner1", m_delaySeconds), 0, 99).label("Várakoztatás:");
    mode.onChange([this] { modeChanged(); });
    filter.label("Egység:").tip("Szervezeti egység szűrő").onChange([this] { unitChanged(); });
    unit.enabledIf([this] { return m_unitFilter; }).onChange([this] { unitChanged(); });
    delay.tip("A számfejtett adatok megjelenítési ideje").enabledIf([this] { return !isMidMonth(); });
    delay.onChange([this] {
        // Only a wait between persons is restarted with the new length: when 30 is turned down to
        // 2, the next person comes 2 seconds after the change. During an announcement the timer
        // measures announcementTime and is left to run.
        if (m_timer.isActive() && !m_announced)
            m_timer.start(std::chrono::seconds(m_delaySeconds));
    });
    panel.row(m_spinners.spBer12, m_spinners.spBer10, " ", mode, filter, unit, gap, delay, "mp", m_light);
}

void RunForm::addList(Panel& panel)
{
    // Looks into m_payable at each call and keeps no reference to the value in it, because the
    // form replaces that value after a month change or a mid-month payment.
    const auto paidMidMonth = [this](const Zantovar& employee) { return m_payable->isPaidMidMonth(employee.zan11); };
    m_list.grid().addColumn(igenem(m_employees.computed("blt28", paidMidMonth)).label("Hóközi"));
    m_list.grid().enabledIf([this] { return isIdle(); });
    // Has to exist before refreshing() runs, which uses the pointer without a test.
    m_progress = new QProgressBar;
    m_progress->setObjectName("progress");
    m_progress->setFormat("%v / %m");
    panel.fill(m_list.grid()).fill(m_progress, 0);
}

void RunForm::addPayTerms(Panel& panel)
{
    // These callables read the row under the bar whenever they are asked, so captions and
    // visibility follow the selected person.
    const auto isTeacher = [this] { return m_employees->zan134 == PayForm::Teacher; };
    const auto payUnit = [this] { return employees::basePayUnit(m_employees.row()); };
    const auto hoursCaption = [this] { return employees::hoursCaption(m_employees.row()); };
    // Only the year is captured; it comes from the company, so the month spinners cannot outdate
    // it.
    const auto average = [ev = month().year()](const Zantovar& employee) {
        return employees::monthlyAverage(employee, ev);
    };

    auto [terms, details] = panel.split(1, 0);
    terms.row(field(&Zantovar::zan115).named("txtZan115").label("Alapbér dátuma:"), gap,
              field(&Zantovar::zan116).named("txtZan116").label("Összege:").mask(amountMask),
              label(payUnit).named("lblFt_ho"));
    terms.row(szotar(&Zantovar::zan134).named("cboZan134").label("Bérforma:").wide(),
              field(&Zantovar::zan55).named("txtZan55").label("Óradíja:").mask("999,999").visibleIf(isTeacher),
              label("Ft/óra").visibleIf(isTeacher));
    terms.row(szojog(&Zantovar::zan133).named("cboZan133").label("Kötelezettségek jogcíme:").wide());
    terms.row(szotar(&Zantovar::zan132).named("cboZan132").label("Adóelőleg számítás módja:").wide());

    details.row(field(m_employees.computed("txtZan128", average)).label("Havi átlagk.:").mask(amountMask));
    details.row(field(&Zantovar::zan53).named("txtZan53").label(hoursCaption).mask("99.9"), "óra");
    details.row(field(&Zantovar::zan31).named("chkZan31").label("Cs.kedv.egyedül érv.?"));
    details.row(field(&Zantovar::zan125).named("chkZan125").label("Nyugdíjas?"));
    details.row(field(&Zantovar::zan123).named("chkZan123").label("Társasági tag?"));
}

void RunForm::addResults(Panel& panel)
{
    panel.row(label([this] { return m_resultTitle; }).named("lblSzemély").bold(), gap,
              label("F8: a következő adóelőleg kézzel adható meg").named("lblF8").alert().visibleIf([this] {
                  return m_overrideRequested;
              }));
    // After announce() the page number is known but the callable still answers false; it turns
    // true when a step has stored figures.
    panel.fill(make<ResultPages>(m_result, [this] { return m_resultFilled; })
                   .named("PageFrame1")
                   .tip("A számfejtés részadatai"));
}

void RunForm::addButtons()
{
    Picbtns& bar = picbtns();
    bar.browsingOnly();
    for (Button* mover : {&bar.cmdTop, &bar.cmdPrev, &bar.cmdNext, &bar.cmdEnd})
        mover->hidden();
    // A search moves the bar, which belongs to the batch while a run is going on or paused.
    bar.edtIntSearch.enabledIf([this] { return isIdle(); });
    bar.cmdExit.named("exit").tip("Kilépés");
    bar.cmdPrint.named("print").tip("Nyomtatás").status("Egyéni bérjegyzék nyomtatása vagy nyomtatási képe");
    // isIdle() is asked first, which spares the payslip lookup during a run. Without a payslip
    // found for this person and month there is nothing to print.
    bar.cmdPrint.enabledIf([this] { return isIdle() && findPayslip(db(), m_list.personId(), m_months.ho); });

    IgenNem& preview = igenem(variable("chkPreview", m_preview)).captions(previewCaption, previewCaption);
    preview.tip("Jobb gomb: karakteres (DOS) nyomtatás").onRightClick([this, &preview] { togglePrinterKind(preview); });
    bar.addControl(preview);

    const QString raise = "Minimálbéremelés a tárgyhótól";
    // Counted once, when the form is built; with a single parameter row the button stays hidden.
    const bool wagesChange = Rulebook(m_workspace.company()).parameterRows().size() > 1;
    Button& cmdMinber = bar.addButton("cmdMinber", "!", [this] { raiseWages(); }).tip(raise).status(raise);
    cmdMinber.visibleIf([wagesChange] { return wagesChange; }).widget()->setFixedWidth(32);
}

void RunForm::togglePrinterKind(IgenNem& box)
{
    m_characterPrinter = !m_characterPrinter;
    // Choosing the character printer switches the preview on, and going back does not switch it
    // off: from both flags false, two right clicks end with m_characterPrinter false and m_preview
    // true.
    m_preview = m_preview || m_characterPrinter;
    const QString caption = m_characterPrinter ? "Nyomtatás: DOS" : previewCaption;
    box.captions(caption, caption);
}

} // namespace zan::run
