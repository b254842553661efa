// The detail fields of the contractor form.

#include "core/format.h"
#include "core/identifiers.h"
#include "core/text.h"
#include "forms/master/code_field.h"
#include "forms/master/contractor_form.h"
#include "payroll/master/contractors.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"
#include "rows/zanatut.h"
#include "rows/zantovar.h"

namespace zan::master {
namespace {

// Before this year the pensioner status can be entered only for a person ticked as a pensioner.
constexpr int statusOfNonPensionersFrom = 2012;
constexpr int specialTaxFirstYear = 2007;
constexpr int specialTaxLastYear = 2009;
// The value of alk32 with which the tax base limit is shown when the under 25 rule does not apply.
constexpr int methodWithSupplement = 7;

} // namespace

// The text is rewritten when the field is left, not while it is being typed. The input is returned
// so that the caller can go on setting it up.
Input& ContractorForm::capitalisedField(ColumnRef column)
{
    Input& input = field(column).wide();
    return input.onLeave([&input] { input.setValue(capitalised(input.text())); });
}

void ContractorForm::addPersonalData(Panel& panel)
{
    panel.row(m_taxId, field(&Zanalk::alk37), field(&Zanalk::alk34));
    // For a man without a birth name, entering the field proposes his present name. A birth name
    // that is already there is never overwritten.
    Input& birthName = field(&Zanalk::alk20).wide().onEnter([this] {
        if (person().alk20.isEmpty() && isMan(person().alk11))
            m_persons.edit().alk20 = person().alk12;
    });
    panel.row(birthName, field(&Zanalk::alk13).ltrim().proper().wide());
    panel.row(field(&Zanalk::alk14).proper().wide(), field(&Zanalk::alk16), field(&Zanalk::alk19).label("L.telefon:"));
    panel.row(field(&Zanalk::alk17).label("Lakcím:"), capitalisedField(&Zanalk::alk18).label(""));
}

void ContractorForm::addWork(Panel& panel)
{
    const Installation& installation = m_workspace.installation();
    // Asked again through the callback, so the two dates of the period appear or vanish with the
    // chosen person.
    const auto hasPeriod = [this] { return hasOwnPeriod(db(), person()); };
    Input& end = field(&Zanalk::alk44).label("-").tip("Jogviszony vége").visibleIf(hasPeriod);
    // An end needs a beginning: while alk43 is empty the field stays disabled.
    end.enabledIf([this] { return !person().alk43.isEmpty(); }).check([this] {
        return checkRelationshipEnd(person());
    });

    const CodeField quality =
        codeField(*this, field(&Zanalk::alk28).label("Alk. minősége kód:"), galkmin(installation), m_year);
    panel.row(quality.input, quality.pick, quality.name, gap,
              field(&Zanalk::alk43).label("").tip("Jogviszony kezdete").visibleIf(hasPeriod), end);

    const CodeField feor =
        codeField(*this, field(&Zanalk::alk51).label("FEOR :").mask("9999"), gaFeor(installation), m_year);
    // Runs after the code has changed and lets feorChosen adjust the row being edited.
    feor.input.onChange([this] { feorChosen(m_persons.edit()); });
    panel.row(feor.input, feor.pick, feor.name, gap, field(&Zanalk::alk25));
    panel.row(capitalisedField(&Zanalk::alk15), field(&Zanalk::alk39));
}

void ContractorForm::addTaxation(Panel& panel)
{
    panel.row(field(&Zanalk::alk30).label("Költség%:"));
    // The list of tax methods is cut down to those that offersTaxMethod allows in the form's year.
    panel.row(szotar(&Zanalk::alk32)
                  .narrow([this](const Option& line) { return offersTaxMethod(m_year, line.value.number().toInt()); })
                  .wide());

    // Decided once, when the form is built, because it selects the column that the field below is
    // bound to: alk31 under this rule, alk40 otherwise.
    const bool under25 = m_year >= law::under25From.year() && db().has(&Zanalk::alk31);
    // Under the under 25 rule the limit is shown for everyone. Otherwise it depends on the tax
    // method of the current person, so it is evaluated again for each one.
    const auto hasLimit = [this, under25] {
        return under25 || (person().alk32 == methodWithSupplement && db().has(&Zantovar::zan140));
    };
    Input& limit =
        field(under25 ? &Zanalk::alk31 : &Zanalk::alk40).label(under25 ? "25 évig mentes:" : "Adóalap kieg.:");
    limit.mask("99 999 999").range(0, 99'999'999).tip("Adóalap-kiegészítés alsó határa").visibleIf(hasLimit);
    panel.row(limit, label(under25 ? "Ft-ig" : "Ft-tól").visibleIf(hasLimit));

    // The special tax has a field only in the years 2007 to 2009, both included; its Yes caption
    // shows the rate taken from the parameters of month 1.
    if (m_year >= specialTaxFirstYear && m_year <= specialTaxLastYear) {
        const QString rate = formatPlain(Rulebook(m_workspace.company()).parameters(1).par_vajar, 1) + '%';
        panel.row(igenem(&Zanalk::alk36).captions(rate, "Nem").label("Különadó:"));
    }
}

void ContractorForm::addPension(Panel& panel)
{
    // Shared by the three fields that have a meaning only for a pensioner.
    const auto pensioner = [this] { return person().alk22; };
    Input& flag =
        field(&Zanalk::alk22).onChange([this] { pensionerTicked(m_persons.edit(), context().clock.today()); });
    panel.row(flag, field(&Zanalk::alk24).label("").enabledIf(pensioner), "-tól");
    panel.row(field(&Zanalk::alk23).enabledIf(pensioner), field(&Zanalk::alk35).label("Tsz:").enabledIf(pensioner));

    Combo& status = szotar(&Zanalk::alk29);
    // The number of the last line is handed over too, so offersPensionerStatus can judge a line by
    // its place in the list as well as by the year and the person.
    status.narrow([this, &status](const Option& line) {
        return offersPensionerStatus(m_year, person(), line.value.number().toInt(),
                                     status.lines().back().value.number().toInt());
    });
    panel.row(status.label("Státusza:").wide().enabledIf([this] {
        return person().alk22 || m_year >= statusOfNonPensionersFrom;
    }));
}

void ContractorForm::addTransfer(Panel& panel)
{
    // Choosing a payee copies its atu12 into alk21, fitted to that column. If no payee has the
    // chosen atu11, alk21 is emptied, so that no text of an earlier choice remains.
    Input& payee = payeeList(&Zanalk::alk26, false).label("Átutalási cím:").onChange([this] {
        const auto chosen = db().from<Zanatut>().where(&Zanatut::atu11, person().alk26).first();
        m_persons.edit().alk21 = chosen ? db().fitted(&Zanalk::alk21, chosen->atu12) : QString();
    });
    panel.row(payee, field(&Zanalk::alk21).label("").wide());
    // An empty account number is accepted; a faulty one is told as a notice.
    const auto checkAccount = [this] {
        return person().alk33.isEmpty() ? Verdict() : bankAccountFault(person().alk33);
    };
    panel.row(field(&Zanalk::alk33).check(checkAccount, Told::Notice),
              payeeList(&Zanalk::alk27, true).label("Magánnyugdíj- pénztár címkódja:"));
}

// Builds a list of payees whose lines show atu11 and atu12 but store atu11 alone. With funds set
// it offers the pension funds, without it the other payees.
Combo& ContractorForm::payeeList(ColumnRef column, bool funds)
{
    Combo& list = combo(column, [this, funds] {
        // The blank first line lets the user take back a choice.
        Options lines = {{"", ""}};
        auto payees = db().from<Zanatut>();
        // In a narrowed form the kind is not tested, so both lists offer all the payees.
        if (!m_narrowed)
            payees.where(&Zanatut::atu17, funds ? Is::Equal : Is::NotEqual, pensionFundKind(db()));
        for (const Zanatut& payee : payees.orderBy(&Zanatut::atu11).all())
            lines.push_back({payee.atu11, payee.atu11 + "  " + payee.atu12});
        return lines;
    });
    list.wide();
    return list;
}

} // namespace zan::master
