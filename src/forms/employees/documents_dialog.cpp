/*
 * Runs the dialog in which the documents to print for one employee are ticked and the terms of the
 * contract are filled in. The controls are bound directly to the caller's DocumentChoice and
 * ContractTerms, so an edit shows there at once. Accepting adds the values derived from the
 * controls, while closing in another way clears the ticks. The end of a fixed term and the kind of
 * workplace are not held back for the OK button: they go to their store functions as soon as they
 * are entered. The lower panel with the terms appears only while a document that needs it is
 * ticked.
 */
#include "forms/employees/documents_dialog.h"

#include "core/text.h"
#include "forms/month_spinners.h"
#include "forms/workspace.h"
#include "kit/printing.h"
#include "payroll/rules/dictionaries.h"
#include "store/database.h"

#include <QTimer>

namespace zan::employees {
namespace {

// The colon belongs to the mask; the times set in code are four bare digits, such as "0800".
constexpr auto timeMask = "99:99";

/// Keeps the focus until the box holds a time; a silent refusal would leave the user guessing why.
Verdict validTime(const QString& hhmm)
{
    // An empty Verdict means accepted, while one that holds a Refusal tests as true. The checks
    // below rely on this when they chain two verdicts.
    return isValidTime(hhmm) ? Verdict() : Verdict(Refusal{"Érvényes időpontot kérek (óó:pp)!"});
}

} // namespace

// The bound controls write into chosen and terms for as long as the dialog is open, so both
// objects must outlive it.
EmployeeDocumentsDialog::EmployeeDocumentsDialog(Workspace& workspace, const Zantovar& employee, DocumentChoice& chosen,
                                                 ContractTerms& terms, DocumentsDialogLinks links)
    : Window(workspace.windowContext(), "zanvalaszt", "Lista választás"),
      m_workspace(workspace),
      m_person(employee),
      m_chosen(chosen),
      m_terms(terms),
      m_links(std::move(links)),
      m_ev(workspace.company().ev()),
      m_dailyHours(employee.zan53)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Date and preview are set afresh at each opening, and whatever chosen held for them before is
    // overwritten.
    chosen.datum = documentsDate(employee);
    chosen.lPreview = workspace.printing().preview();

    auto [left, right] = body().split(2, 1);
    addChoices(left.group("Nyomtatandó:"));

    Panel& options = right.group("Beállítások:");
    options.row(checkBox(variable("chkPreview", chosen.lPreview), "Nyomtatási kép"));
    // Worked out once here and captured by value, since the conditions below are evaluated long
    // after the constructor has returned.
    const bool declarations = declarationsOffered(workspace.printing().layouts(), m_ev);
    options.row(checkBox(variable("chkKitutmut", chosen.lKitutmut), " * Kitöltési útmutató").enabledIf([declarations] {
        return declarations;
    }));
    options.row(checkBox(variable("chkKetlapos", chosen.lKetlapos), " * Kétpéldányos").enabledIf([declarations] {
        return declarations;
    }));
    options.row(dateField(variable("txtDatum", chosen.datum)).label("Dátuma:").required());

    const QString nyelv = workspace.company().employer().nyelv;
    const LayoutFolder& layouts = workspace.printing().layouts();
    // An empty word stands for Hungarian: the line reads "magyar", but the value stored stays
    // empty.
    const auto languageLines = [](const QStringList& words) {
        Options lines;
        for (const QString& word : words)
            lines.push_back({word, word.isEmpty() ? "magyar" : word});
        return lines;
    };
    const QStringList contractLanguages = layoutLanguages(layouts, "muszerz", nyelv);
    options.row(combo(variable("cboMszNyelv", chosen.msznyelv), languageLines(contractLanguages))
                    .label("Szerződés nyelve:")
                    .tip("Munkaszerződés nyelve")
                    .visibleIf([this, contractLanguages] {
                        return m_chosen[Document::Szerz] && !contractLanguages.isEmpty();
                    }));
    const QStringList declarationLanguages =
        layoutLanguages(layouts, declarationLayout(Document::Bejelent, m_ev), nyelv);
    // Shown whenever there are languages to choose from, but open only while the declaration is
    // ticked. The contract's combo above is hidden instead.
    options.row(combo(variable("cboBejNyelv", chosen.bejnyelv), languageLines(declarationLanguages))
                    .label("Nyilatkozat nyelve:")
                    .tip("Külföldi nyilatkozata nyelve")
                    .visibleIf([declarationLanguages] { return !declarationLanguages.isEmpty(); })
                    .enabledIf([this] { return m_chosen[Document::Bejelent]; }));
    right.grow();

    Panel& lower = body().group("A munkaszerződés és tájékoztatás egyéb adatai:");
    lower.named("pnlSzerzodes").visibleIf([this] { return showsTerms(); });
    addTerms(lower);

    body().buttons(okButton([this] {
                       // The month doubles as the tick: 3 asks for the March sheet, and 0 for
                       // none. These values must be set before accept().
                       m_chosen.nJeliv = m_sheet ? m_month : 0;
                       if (m_chosen[Document::Szerz]) {
                           // The wording of the term is derived only for a contract. An indefinite
                           // term, or one without an end, leaves eddig empty.
                           m_terms.hat_ido = m_terms.idohat ? "határozatlan" : "határozott";
                           m_terms.eddig = m_terms.idohat || m_terms.veg.isEmpty() ? QString() : m_terms.veg.toString();
                       }
                       accept();
                   })
                       .tip("Listázás indítása")
                       .asDefault(),
                   cancelButton().tip("Kilépés listázás nélkül"));
}

Input& EmployeeDocumentsDialog::choiceBox(Panel& panel, Document document, const QString& caption)
{
    // Indexed by the numeric value of Document, so the order here must follow that enum. Too many
    // names would not compile, but too few would leave null pointers at the end.
    static const char* const names[documentCount] = {
        "chkKarton", "chkSzerz",  "chkIgazol",  "chkGdpr",    "chkEmma",   "chkBejelent", "chkNyilat",  "chkGy4nyil",
        "chk30nyil", "chk25nyil", "chkKtgnyil", "chkPotnyil", "chkSzjael", "chkEkhonyil", "chkEkhojov", "chkJeliv",
    };
    const int index = static_cast<int>(document);
    // Decided once, when the box is built. A document that is not offered keeps its box, greyed
    // out, so the columns look the same for each employee.
    const bool offered = isOffered(document, m_workspace.printing().layouts(), m_ev, m_person.zan11);
    Input& box =
        checkBox(variable(names[index], m_chosen.chosen[index]), caption).enabledIf([offered] { return offered; });
    panel.row(box);
    return box;
}

void EmployeeDocumentsDialog::addChoices(Panel& panel)
{
    // The documents of the employment on the left, the year's declarations beside them.
    auto [documents, declarations] = panel.split(1, 1);
    choiceBox(documents, Document::Karton, "Törzskarton");
    choiceBox(documents, Document::Szerz, "* Munkaszerződés");
    choiceBox(documents, Document::Migazol, "Munkáltatói igazolás");
    choiceBox(documents, Document::Gdpr, "* GDPR megállapodás");
    choiceBox(documents, Document::Emma, "* Tájékoztatás");
    choiceBox(documents, Document::Ekhojov, "EKHO-s jöved. igazolás");
    // The month of the attendance sheet is set at opening already, and stays the month in process afterwards.
    const Date from = lastChangeOfEmployment(m_person);
    const Date until = m_person.zan44;
    // The months run from the last change of employment to the leaving date, each counted only if
    // it falls in this year. With a change in April and leaving in September the range is 4 to 9,
    // and a month in process of 11 becomes 9.
    const int lowest = from.year() == m_ev ? from.month() : 1;
    // Never below lowest, because std::clamp requires ordered bounds.
    const int highest = std::max(lowest, until.year() == m_ev ? until.month() : 12);
    m_month = std::clamp(m_workspace.ho(), lowest, highest);
    // Written even when the attendance layout does not exist, and not put back when the dialog is
    // cancelled.
    m_workspace.state().ho = m_month;
    if (m_workspace.printing().layoutExists("jelhavia")) {
        // Open to those with no leaving date or one after 1 January of the year; a leaving date of
        // 2 January still qualifies.
        const auto tickable = [until, ev = m_ev] { return until.isEmpty() || until > Date(ev, 1, 1); };
        Spinner& month = subjectMonthSpinner(*this, m_workspace, m_month);
        // Entering the month ticks the attendance sheet, so the box need not be clicked first.
        month.bounds([lowest, highest] { return std::pair(lowest, highest); }).label("").onEnter([this] {
            m_sheet = true;
        });
        documents.row(checkBox(variable("chkJeliv", m_sheet), "Jelenléti ív:").enabledIf(tickable), month, "Hó");
    }
    // Tab reaches the attendance sheet under the other documents, before the declarations beside them.
    choiceBox(declarations, Document::Bejelent, m_ev <= 2012 ? "* Adójóv. nyilatkozat" : "* Külföldi nyilatkozata");
    choiceBox(declarations, Document::Nyilat, "* Családi nyilatkozat");
    choiceBox(declarations, Document::Gy4nyil, "* 4/több gyermekes anya")
        .tip("4 vagy több gyermeket nevelő anya nyilatkozata");
    choiceBox(declarations, Document::Anya30ny, "* 30 év alatti anya nyilatk.");
    choiceBox(declarations, Document::Am25nyil, "* 25 év alatti nyilatkozat");
    choiceBox(declarations, Document::Ktgnyil, "* Költség nyilatkozat");
    choiceBox(declarations, Document::Potnyil, "* Személyi kedv. nyilatk.");
    choiceBox(declarations, Document::Szjael, "* Első házasok nyilatk.");
    choiceBox(declarations, Document::Ekhonyil, "* EKHO nyilatkozat");
}

// Used both for the visibility of the lower panel and by refreshing() to notice that the window's
// size must change.
bool EmployeeDocumentsDialog::showsTerms() const
{
    return m_chosen[Document::Szerz] || m_chosen[Document::Migazol] || m_chosen[Document::Emma]
           || m_chosen[Document::Gdpr];
}

void EmployeeDocumentsDialog::addTerms(Panel& panel)
{
    ContractTerms& t = m_terms;
    const auto isDaily = [this] { return m_terms.munkarend == 1; };

    Input& end = dateField(variable("eddig", t.veg)).label("Vége:").visibleIf([this] { return !m_terms.idohat; });
    end.check([this] { return checkTermEnd(); });
    panel.row(igenem(variable("modosit", t.modosit)).label("Módosítás:"),
              igenem(variable("idohat", t.idohat))
                  .captions("határozatlan", "határozott")
                  .label("Időtartama:")
                  .onChange([this] {
                      // Turning to an indefinite term drops the end date; turning back brings in
                      // the employee's zan75 again. An end equal to zan75 passes checkTermEnd()
                      // without being stored.
                      m_terms.veg = m_terms.idohat ? Date() : m_person.zan75;
                      refresh();
                  }),
              end, numberField(variable("pri", t.pri), "999").label("Próbaidő:"), "nap");

    Input& start = textField(variable("kezd", t.kezd), 4).mask(timeMask).enabledIf(isDaily);
    start.check([this] { return validTime(m_terms.kezd); }, Told::Notice);
    Input& finish = textField(variable("vege", t.vege), 4).mask(timeMask).enabledIf(isDaily).label("-");
    finish.check(
        [this] {
            // Leaving the end checks the start too. If the end is valid but the start is not, the
            // refusal for the start is returned.
            const Verdict own = validTime(m_terms.vege);
            return own ? own : validTime(m_terms.kezd);
        },
        Told::Notice);
    panel.row(
        options(variable("munkarend", t.munkarend), {"Napi:", "Heti:"}).label("Munkarend:").onChange([this] {
            // Changing the schedule discards typed times. Daily starts again from 08:00 with an
            // end worked out from the employee's hours; weekly has no times, so both become empty.
            const bool toDaily = m_terms.munkarend == 1;
            m_terms.kezd = toDaily ? "0800" : QString();
            m_terms.vege = toDaily ? scheduleEnd(m_person.zan53) : QString();
            refresh();
        }),
        start, finish,
        igenem(variable("chkNapirend", t.napirend)).captions("fix", "változó").withNull("rugalmas").visibleIf(isDaily),
        igenem(variable("chkHetirend", t.hetirend))
            .captions("bármely napra", "beosztás nélküli napokkal")
            .withNull("egyedi beosztással")
            .visibleIf([isDaily] { return !isDaily(); })
            .onChange([this] { m_terms.hetibeo = weeklyScheduleCaption(m_terms.hetirend); }),
        numberField(variable("hetióra", t.hetiora), "99.9").visibleIf([isDaily] { return !isDaily(); }),
        Item(&label("óra").visibleIf([isDaily] { return !isDaily(); })));

    // rkivrend has three states, and null means that no overtime is ordered. isLogical() must
    // therefore be asked before logical(), and only true shows the two time boxes.
    const auto overtime = [this] { return m_terms.rkivrend.isLogical() && m_terms.rkivrend.logical(); };
    Input& overtimeStart =
        textField(variable("rkkezd", t.rkkezd), 4).mask(timeMask).enabledIf(isDaily).visibleIf(overtime);
    overtimeStart.check([this] { return validTime(m_terms.rkkezd); }, Told::Notice);
    Input& overtimeEnd =
        textField(variable("rkvege", t.rkvege), 4).mask(timeMask).enabledIf(isDaily).visibleIf(overtime);
    overtimeEnd.check(
        [this] {
            const Verdict own = validTime(m_terms.rkvege);
            return own ? own : validTime(m_terms.kezd);
        },
        Told::Notice);
    panel.row(numberField(variable("txtZan53", m_dailyHours), "99.9").label("Napi munkaidő:").onChange([this] {
        // The link is optional, and an empty one must not be called.
        if (m_links.setDailyHours)
            m_links.setDailyHours(m_dailyHours);
    }),
              "óra", numberField(variable("szünet", t.szunet), "99").label("Szünet:"), "perc",
              igenem(variable("chkRkivrend", t.rkivrend))
                  .captions("munkarend szerint:", "változó, max. óraszámmal")
                  .withNull("nincs elrendelve")
                  .label("Rendkív.:"),
              overtimeStart, Item(&label("-").visibleIf(overtime)), overtimeEnd,
              numberField(variable("rkivora", t.rkivora), "999"), "óra");

    panel.row(textField(variable("txtFiznap", t.fiznap), 1).mask("9").label("Bérfizetés havonta"), "-szer",
              igenem(variable("chkFizutal", t.fizutal)).captions("átutalással", "készpénzben"),
              igenem(variable("chkKollszerz", t.kollszerz)).label("Kollektív szerződés hatálya:"),
              igenem(variable("chkKötképzés", t.kotkepzes))
                  .captions("kötelező részvétel", "kölcsönös egyeztetés szerint")
                  .withNull("nincs")
                  .label("Továbbképzés:"));

    panel.row(
        igenem(variable("thely", t.thely)).captions("állandó", "változó").label("Munkahely jellege:").onChange([this] {
            workplaceChanged();
        }),
        options(variable("Optiongroup1", m_addressOf), {"Vállalkozás címe", "Szervezeti egysége"}).onChange([this] {
            fillAddresses();
        }));
    // With a permanent workplace the address where work starts follows this one and is overwritten
    // on leaving the box. With a changing workplace the two are kept independently.
    panel.row(textField(variable("thelycim", t.thelycim), 50).proper().label("Állandó munkahely címe:").onLeave([this] {
        if (m_terms.thely)
            m_terms.thelycim1 = m_terms.thelycim;
    }));
    panel.row(textField(variable("thelycim1", t.thelycim1), 50).proper().label("M.kezdés munkahely cím:"));

    Input& boss = textField(variable("fonokneve", t.fonokneve), 40).proper().label("Munkált. joggyak.(főnök):");
    boss.onLeave([this, &boss] {
        // Must run before the tooltip is set, since it looks up the job that the tooltip shows.
        representativeLeft();
        boss.widget()->setToolTip(m_terms.fonokbeo);
    });
    Button& clear = button("cmdFonokDel", "x",
                           [this, &boss] {
                               if (!m_terms.fonokneve.isEmpty()) {
                                   m_terms.fonokneve.clear();
                                   m_terms.fonokbeo.clear();
                                   boss.widget()->setToolTip({});
                               }
                           })
                        .tip("Főnöknév, beosztás törlése")
                        .small();
    // Enter and Tab go on from the name to the stipulations, so that the name is looked up on the way.
    clear.widget()->setFocusPolicy(Qt::ClickFocus);
    panel.row(boss, clear);
    panel.row(memo(variable("cegyeb", t.cegyeb), 3).label("Egyéb kikötések:").wide());
    panel.row(textField(variable("mkeng", t.mkeng), 100)
                  .label("Közvetítői engedély:")
                  .tip("Munkaerő közvetítés engedélyszáma")
                  .visibleIf([this] { return m_chosen[Document::Emma] && m_ev > 2007; }));

    // A name already present in the terms is kept, and a proposal is made only for an empty one.
    // The tooltip comes afterwards so that it shows the job in either case.
    if (t.fonokneve.isEmpty())
        proposeRepresentative();
    boss.widget()->setToolTip(t.fonokbeo);
}

void EmployeeDocumentsDialog::proposeRepresentative()
{
    const Dictionaries dictionaries(m_workspace.db());
    // Without a proposal both name and job stay as they were, leaving the box empty for typing.
    if (const auto found = proposedRepresentative(m_workspace.db(), dictionaries, m_links.filter, m_ev, m_person,
                                                  m_workspace.company().employer().fnev)) {
        m_terms.fonokneve = found->name;
        m_terms.fonokbeo = found->job;
    }
}

void EmployeeDocumentsDialog::representativeLeft()
{
    // A name of spaces counts as none, and a job must not remain without its holder.
    if (m_terms.fonokneve.trimmed().isEmpty()) {
        m_terms.fonokbeo.clear();
        return;
    }
    const Dictionaries dictionaries(m_workspace.db());
    if (const auto job = jobOfEmployee(m_workspace.db(), dictionaries, m_terms.fonokneve)) {
        m_terms.fonokbeo = *job;
        prompter().notice("Beosztása: " + *job);
    } else {
        // Only a notice: a representative who is not among the employees is accepted.
        prompter().notice("Ez a név nem szerepel a ZANTOVAR-ban", std::chrono::milliseconds(2000));
    }
}

void EmployeeDocumentsDialog::workplaceChanged()
{
    // The choice is stored at once. If that is refused, the control returns to the employee's
    // zan74 before the addresses are filled, so that they match the value in force.
    if (const Verdict refused = storeWorkplaceKind(m_workspace.db(), m_person, m_terms.thely)) {
        m_terms.thely = m_person.zan74;
        tell(*refused, Told::Warning);
    }
    fillAddresses();
}

void EmployeeDocumentsDialog::fillAddresses()
{
    // A changing workplace has no fixed address, so both boxes are emptied. Otherwise choice 1
    // takes the employer's address and choice 2 the text of the employee's unit, for both boxes
    // alike. With choice 2 and a zan48 of 1 or less, the addresses stay as they are.
    if (!m_terms.thely) {
        m_terms.thelycim.clear();
        m_terms.thelycim1.clear();
    } else if (m_addressOf == 1) {
        m_terms.thelycim = employerAddress(m_workspace.company().employer());
        m_terms.thelycim1 = m_terms.thelycim;
    } else if (m_person.zan48 > 1) {
        m_terms.thelycim = Dictionaries(m_workspace.db()).szoertek(m_person.zan48, "ZAN48");
        m_terms.thelycim1 = m_terms.thelycim;
    }
    refresh();
}

Verdict EmployeeDocumentsDialog::checkTermEnd()
{
    // Has to come first: an indefinite term has its end cleared, and the next test would refuse
    // that as missing.
    if (m_terms.idohat)
        return {};
    if (m_terms.veg.isEmpty())
        return Refusal{"A határozott idő végét meg kell adni!"};
    // Nothing is stored if the database has no zan75 field or the date equals the employee's.
    // Otherwise the verdict of the storing decides whether the box may be left.
    if (!m_workspace.db().has(&Zantovar::zan75) || m_terms.veg == m_person.zan75)
        return {};
    return storeTermEnd(m_workspace.db(), m_person, m_terms.veg);
}

void EmployeeDocumentsDialog::refreshing()
{
    // The dialog shrinks back to its short form when the lower panel goes.
    if (const bool shown = showsTerms(); shown != std::exchange(m_termsShown, shown))
        QTimer::singleShot(0, this, [this] { adjustSize(); });
}

void EmployeeDocumentsDialog::closed()
{
    // After a cancel the caller finds no document ticked and no attendance month, so there is
    // nothing to print. The date, the preview flag and the edited terms are not restored.
    if (!wasAccepted()) {
        m_chosen.chosen.fill(false);
        m_chosen.nJeliv = 0;
    }
}

} // namespace zan::employees
