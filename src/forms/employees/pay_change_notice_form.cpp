/*
 * Collects a date range, a minimum-wage switch and person filters, then prints a notice for each
 * person found. The controls write straight into m_choice, while the person filters stay in
 * m_narrowing until print() merges the two. The date range is proposed on opening and again
 * whenever the switch changes, which replaces dates typed by hand.
 */
#include "forms/employees/pay_change_notice_form.h"

#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/rules/rulebook.h"

namespace zan::employees {

PayChangeNoticeForm::PayChangeNoticeForm(Workspace& workspace)
    : Window(workspace.windowContext(), "ertesites", "Értesitések nyomtatása az alapbér változásáról"),
      m_workspace(workspace)
{
    workspace.ho();
    // Runs before the date fields are bound, so that they open with the proposed dates.
    proposeRange();

    m_narrowing.place(*this, workspace.db(), body().group("Szűrőfeltételek:"));
    Panel& pay = body().group(" Alapbér szűrő");
    pay.row(igenem(variable("chkZan116", m_choice.minimumWageOnly))
                .captions("Minimálbér", "Mind")
                .label("Mértéke szerint:")
                .onChange([this] { proposeRange(); }));
    pay.row(dateField(variable("txtDattol", m_choice.from)).label("Dátuma:"), "–",
            dateField(variable("txtDatig", m_choice.until)));
    body().row(checkBox(variable("chkPreview", m_preview), "Nyomtatási kép:"));

    setPreferredSize(620, 300);
    body().buttons(button("print", "Nyomtatás", [this] { print(); }).icon("document-print").tip("Nyomtatás indítása"),
                   button("exit", "Kilépés", [this] { dismiss(); }).icon("window-close").tip("Kilépés"));
}

// Returns an empty Number when the current month has no parameters.
Number PayChangeNoticeForm::minimumWage() const
{
    const Rulebook rules(m_workspace.company());
    const Zanparm* parameters = rules.parm_tolt(m_workspace.ho());
    return parameters ? parameters->par_minber : Number();
}

void PayChangeNoticeForm::proposeRange()
{
    std::tie(m_choice.from, m_choice.until) =
        proposedNoticeRange(m_workspace.db(), m_choice.minimumWageOnly, minimumWage());
}

void PayChangeNoticeForm::print()
{
    Database& db = m_workspace.db();
    // The filter goes into a copy, so m_choice keeps only what the controls show.
    NoticeChoice chosen = m_choice;
    chosen.filter = m_narrowing.filter();
    std::vector<Zantovar> persons = noticePersons(db, chosen, minimumWage());
    if (persons.empty()) {
        // The message repeats the filter, the dates and the switch, so the user can see which
        // condition left nobody to print.
        QString condition = chosen.filter.description(Dictionaries(db)) + ", alapbér változása "
                            + chosen.from.toString() + " – " + chosen.until.toString();
        if (chosen.minimumWageOnly)
            condition += ", minimálbér";
        prompter().warn("A megadott feltétellel nincsenek listázható személyek !\n" + condition);
        return;
    }
    // The persons are moved into the report data, so the list must not be used after this.
    m_workspace.printing().run("ertesites", noticeData(db, std::move(persons), chosen), {.preview = m_preview});
}

} // namespace zan::employees
