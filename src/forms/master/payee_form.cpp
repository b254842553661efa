/*
 * Lets the user browse, edit and print the payees, with the list on the left and the details of
 * the current payee on the right. The inputs are bound to columns of the same row set, m_payees,
 * so moving in the list changes what the details show. Some inputs depend on which columns the
 * open database has. print() runs either the plain list or the transfer card, as the m_card box
 * says.
 */
#include "forms/master/payee_form.h"

#include "core/identifiers.h"
#include "forms/master/push_button.h"
#include "kit/printing.h"
#include "payroll/company/registry.h"
#include "payroll/lists/document_registry.h"
#include "payroll/master/payees.h"
#include "payroll/rules/kinds.h"

namespace zan::master {

PayeeForm::PayeeForm(Workspace& workspace, const FormArguments& arguments)
    : DataForm(workspace.windowContext(), workspace.db(), "zanatucim", "Átutalási címek adatai"),
      m_workspace(workspace),
      m_payees(rows<Zanatut>([this] { return db().from<Zanatut>().orderBy(&Zanatut::atu12, Order::Hungarian); }))
{
    // Both dictionary choices of a new payee start at item 1 instead of zero.
    m_payees.onNew([](Zanatut& payee) { payee.atu17 = payee.atu32 = 1; });
    // The condition is set before the seek, so that the key is looked up in the narrowed list.
    m_payees.setCondition(expr::Expression(arguments.filter));
    m_payees.seek(&Zanatut::atu11, arguments.key.text());

    setPreferredSize(1120, 500);
    auto [list, details] = body().split(1, 1);
    list.fill(racs("payees", m_payees)
                  .columns(field(&Zanatut::atu11).label("Címkód"),
                           field(&Zanatut::atu12).label("Átutalási cím megnevezése").wide()));
    addAddress(details.group("Cím és bankszámla"));
    addPurpose(details.group("Az átutalás jogcíme"));
    // Without the jan30 column no box is made; m_card then stays false and print() keeps to the
    // plain list.
    if (db().has(&Zanatut::jan30))
        details.row(gap, igenem(variable("chkAtutkart", m_card)).label("Átutalási karton:"));

    picbtns().searchBy({&Zanatut::atu12, &Zanatut::atu11});
    addPushButton(*this, [this] {
        return pushPayee(m_workspace.company(), m_payees.row(), prompter());
    }).visibleIf([this] { return isMainCompany(m_workspace.company().employer()); });
}

void PayeeForm::addAddress(Panel& panel)
{
    // An empty account number passes unchecked; a filled one is judged by bankAccountFault(), and
    // its fault is told as a notice.
    const auto checkAccount = [this] {
        return m_payees->atu15.isEmpty() ? Verdict() : bankAccountFault(m_payees->atu15);
    };
    panel.row(field(&Zanatut::atu25).mask("@Z 9999").label("Székhelye:"), field(&Zanatut::atu13).label("").wide());
    panel.row(field(&Zanatut::atu14).label("Címe:").wide());
    panel.row(field(&Zanatut::atu15).label("Pénzforgalmi jelzőszáma:").width(28).check(checkAccount, Told::Notice));
    panel.row(field(&Zanatut::atu16).label("Számlavezető bank megnevezése:").wide());
    panel.row(field(&Zanatut::atu26).label("Bank száma:"), field(&Zanatut::atu27).label("Adószáma:"));
}

void PayeeForm::addPurpose(Panel& panel)
{
    Input& kind = szotar(&Zanatut::atu17).label("Jellemző levonási jogcím :").wide();
    panel.row(kind.onChange([this] { deductionKindChosen(m_payees.edit()); }));
    panel.row(szotar(&Zanatut::atu32).label("Kötelezettségi jogcím :").wide().onChange([this] {
        obligationChosen(m_payees.edit());
    }));
    panel.row(remarkChoice().label("Átutalási közlemény:"));

    // The row stores a letter, the input a position counted from 1: "N" has index 1 and so becomes
    // option 2. An unknown or empty letter gives -1 + 1 = 0, which matches none of the captions,
    // and option 0 writes back an empty string. The letters must stay in the order of the captions
    // below.
    const QStringList frequencies = {"H", "N", "F", "E"};
    const Binding frequency = m_payees.computed(
        "optAtu31", [=](const Zanatut& payee) { return int(frequencies.indexOf(payee.atu31)) + 1; },
        [=](Zanatut& payee, int option) { payee.atu31 = frequencies.value(option - 1); });
    panel.row(options(frequency, {"Havi", "Negyedéves", "Féléves", "Egész éves"}).label("Gyakoriság:"));
    panel.row(field(&Zanatut::atu33).label("Adónem:"), field(&Zanatut::atu34).label("Követel f.szla:"));
    // Visibility follows the caption shown for the chosen kind, not its number. The lambda
    // captures the input itself through the reference, so it may be asked long after this function
    // has returned, as long as the input lives.
    panel.row(field(&Zanatut::atu35).label("Végrehajtási jutalék %").visibleIf([&kind] {
        return deductionKindsOf(kind.display(kind.value())).has(DeductionKind::GarnishmentOrder);
    }));
}

Input& PayeeForm::remarkChoice()
{
    // Where atu28 exists, one column holds a choice of four. Otherwise the choice is spread over
    // the logical columns atu29 and atu30, which can express the first two options alone.
    if (db().has(&Zanatut::atu28))
        return combo(&Zanatut::atu28, Options{{1, "Adószám"}, {2, "TB törzsszám"}, {3, "Levonási cím"}, {4, "Egyéb"}});
    // Option 1 stores true and false, option 2 false and true, and 0 clears both, so this never
    // sets the two together. If a stored row has both set, reading lets atu29 win.
    const auto set = [](Zanatut& payee, int option) {
        payee.atu29 = option == 1;
        payee.atu30 = option == 2;
    };
    return options(m_payees.computed(
                       "optAtu29_30", [](const Zanatut& p) { return p.atu29   ? 1
                                                                    : p.atu30 ? 2
                                                                              : 0; }, set),
                   {"Adószám", "TB törzsszám"});
}

void PayeeForm::print()
{
    if (m_card)
        printTransferCard();
    else
        m_workspace.printing().run("zanatut", {"zanatut", m_payees.all()});
}

void PayeeForm::printTransferCard()
{
    TransferCard card = transferCard(m_payees.all());
    // Month 0 means that there is nothing to print; the period below needs a real month.
    if (card.lastMonth == 0)
        return prompter().warn("Az évben egyik átutalási címnek sincs kötelezettsége.");
    const Month period(m_workspace.company().ev(), card.lastMonth);
    // The payees are moved out of the card here, so nothing after this may read them from it.
    const PrintResult result = m_workspace.printing().run(
        "zanatukart", {"zanatut", std::move(card.payees)},
        {.naming = PdfNaming::WithDocumentPart, .documentPart = QString::number(period.year()) + period.text()});
    // Registered after the printing, because the name of the PDF file comes from its result.
    lists::registerDocument(db(), prompter(), period, "Átutalási karton", result.pdfFile, " hónapig ");
}

} // namespace zan::master
