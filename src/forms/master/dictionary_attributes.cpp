/*
 * Builds the fields for the attributes of dictionary items, section by section. All sections are
 * made once, and each shows only while the current item's kod1 names its dictionary, so moving to
 * another item changes what is seen without rebuilding. The same columns serve different
 * dictionaries with different meanings: kod42 is an account in one section and a FEOR number in
 * another. Some fields bind straight to a column, others go through a pair of functions that read
 * and write one code of the item.
 */
#include "forms/master/dictionary_attributes.h"

#include "forms/master/code_field.h"
#include "kit/printing.h"
#include "payroll/master/dictionary_items.h"
#include "payroll/rules/vocabulary.h"

namespace zan::master {
namespace {

const QString forPosting = "Bérfeladáshoz";
const QString forPensionFund = "Magánnyugdíjpénztári bevalláshoz";
const QString forPensionRegistry = "NYENYI bevalláshoz";
const QString forHealthFund = "OEP bejelentő laphoz";
// From this year on the citizenship section masks the declaration code with "!!"; for 2011 and
// before it is "999".
constexpr int letterCountryCodesFrom = 2012;

// Shows the description kept in kod5 in a dialog of its own, read-only unless the form is editing.
// What is typed goes into the item being edited at once, so the OK button has nothing left to
// copy.
void showJobDescription(DataForm& form, Rows<Zankodszo>& items)
{
    const bool editable = form.isEditing();
    Window dialog(form.context(), "munkakor",
                  items->kod3 + " munkaköri leírása (" + (editable ? "szerkeszthető" : "csak olvasható") + ")");
    dialog.setPreferredSize(640, 420);
    QString text = items->kod5;
    Input& box = dialog.memo(variable("kod5", text)).wide();
    box.onTyping([&] { items.edit().kod5 = box.typedValue().text(); });
    dialog.body().fill(editable ? box : box.readOnly()).buttons(dialog.okButton());
    dialog.exec();
}

// Lives only while addAttributeFields() runs, but the conditions and bindings it creates live on
// with the controls. They therefore capture the form and the rows by reference and everything else
// by value, and not this object; a new handler that captured `this` would be left dangling.
class Attributes {
public:
    Attributes(DataForm& form, Panel& panel, Rows<Zankodszo>& items, Workspace& workspace)
        : m_form(form), m_panel(panel), m_items(items), m_workspace(workspace), m_year(workspace.company().ev())
    {
    }

    void addAccounts()
    {
        // Matches by prefix, unlike the other sections, so one pair of account fields serves each
        // dictionary whose code starts with "LEV". The net income flag inside is narrowed further
        // to a single dictionary.
        Panel& section = m_panel.section().visibleIf([&items = m_items] { return items->kod1.startsWith("LEV"); });
        section.row(code("txtTartozik", &Zankodszo::kod41, "Tartozik :", "@R 999.999").status(forPosting),
                    code("txtKovetel", &Zankodszo::kod42, "Követel :", "@R 999.999").status(forPosting),
                    flag("chkNetto", "Nettó jövedelembe beszámít?")
                        .status("Bérkartonhoz 'Nettó jövedelem' paraméterezése")
                        .visibleIf(is(Dictionary::DeductionKind)));
    }

    void addAbsenceReason()
    {
        // The flag is stored as text. Anything but "Igen", an empty column included, reads as not
        // insured.
        const auto insured = [](const Zankodszo& item) { return item.kod41 == "Igen"; };
        const auto setInsured = [](Zankodszo& item, bool on) { item.kod41 = on ? "Igen" : "Nem"; };
        // The fund and registry codes are written together, so each setter passes on the present
        // value of the other; otherwise changing one would lose the other.
        const auto setFund = [](Zankodszo& i, const QString& c) { setAbsenceCodes(i, c, registryCode(i)); };
        const auto setRegistry = [](Zankodszo& i, const QString& c) { setAbsenceCodes(i, fundCode(i), c); };

        Input& fund = part(m_items.computed("txtMnyp", fundCode, setFund), "Mnyp. kód:", "99").status(forPensionFund);
        // The test also acts: for a reason that counts as insured it empties the fund code and
        // then refuses entry, so the two do not stand side by side once the user has tried the
        // field.
        fund.admitIf([&fund, &items = m_items, insured] {
            if (insured(items.row()))
                fund.setValue("");
            return !insured(items.row());
        });
        sectionOf(Dictionary::AbsenceReason)
            .row(m_form.igenem(m_items.computed("chkTbAlap", insured, setInsured))
                     .label("TB alapba számít?")
                     .status("Járulék határ számításához"),
                 fund,
                 part(m_items.computed("txtNyenyi", registryCode, setRegistry), "NYENYI kód:", "99")
                     .status(forPensionRegistry));
    }

    void addEmploymentQuality()
    {
        const CodeField relationship =
            picked(code("txtJogviszony", &Zankodszo::kod41, "Jogviszony kód:", "9999"), gaJogvi);
        const CodeField quality =
            picked(part(m_items.computed("txtAlkmin", qualityCode, setQualityCode), "Alkalmazás minősége kód:", "999"),
                   galkmin);
        sectionOf(Dictionary::EmploymentQuality)
            .row(relationship.input.status(forHealthFund), relationship.pick, relationship.name)
            .row(part(m_items.computed("txtStat", statisticalCode, setStatisticalCode), "Stat. kód:", "!9")
                     .status(forPensionFund),
                 quality.input.status(forPensionRegistry), quality.pick, quality.name);
    }

    void addJob()
    {
        // Takes both the form and its printed layout. The answer is settled while the fields are
        // built and copied into the bindings, so label, mask and the way the codes are read and
        // written agree for the life of the form.
        const bool tariffs = m_workspace.hasForm("mustat") && m_workspace.printing().layoutExists("mustat");
        // Makes a binding for one member of JobCodes. The wage and the health class thus share the
        // same reading and writing of the item's codes, and differ only in the member pointer.
        const auto jobPart = [&](const QString& name, QString JobCodes::*member) {
            return m_items.computed(
                name, [=](const Zankodszo& item) { return jobCodes(item, tariffs).*member; },
                [=](Zankodszo& item, const QString& text) {
                    JobCodes codes = jobCodes(item, tariffs);
                    // std::exchange puts in the new text and returns the old, so the item is
                    // written only on a real change: "12" typed over "12" leaves it untouched,
                    // "13" over "12" stores all the codes again with the other one preserved.
                    if (std::exchange(codes.*member, text) != text)
                        setJobCodes(item, codes, tariffs);
                });
        };
        const CodeField feor = picked(code("txtFeor", &Zankodszo::kod42, "FEOR:", "9999"), gaFeor);
        Button& description = m_form.button("cmdLeiras", "Munkaköri leírás",
                                            [&form = m_form, &items = m_items] { showJobDescription(form, items); });
        // Bold tells that there is a description without opening it. The button is hidden
        // altogether where the table has no kod5 column.
        description.boldIf([&items = m_items] { return !items->kod5.isEmpty(); });
        description.visibleIf([&form = m_form] { return form.db().has(&Zankodszo::kod5); });
        sectionOf(Dictionary::Job)
            .row(feor.input, feor.pick, feor.name)
            .row(part(jobPart("txtBer", &JobCodes::wage),
                      tariffs ? "Besorolási tarifa kódja" : "Foglalkozásra jellemző bér :",
                      tariffs ? "99" : "@R 999 999")
                     .status("Törzsadatok rögzítéséhez"),
                 part(jobPart("txtFoglEu", &JobCodes::health), "Fogl.eü.bes.kód:", "!"), description);
    }

    void addCitizenship()
    {
        const CodeField country = picked(code("txtOrszag", &Zankodszo::kod41, "Bejelentési kód:", "!!!"), gaOrszag);
        sectionOf(Dictionary::Citizenship)
            .row(code("txtBevallas", &Zankodszo::kod42,
                      "Bevallási kód:", m_year >= letterCountryCodesFrom ? "!!" : "999")
                     .status(forHealthFund),
                 country.input, country.pick, country.name);
    }

    void addSingleFields()
    {
        sectionOf(Dictionary::PayForm)
            .row(code("txtSzorzo", &Zankodszo::kod41, "Fizetett távolléti szorzó (+):", "99")
                     .status("Fizetett ünnep, fizetett szabadság, betegszabadság számításához"),
                 "%");
        sectionOf("ZAN80").row(
            code("txtSzakkepz", &Zankodszo::kod42, "Szakképzettségi kód:", "99999").status("EMMA bejelentőlaphoz"));
        sectionOf(Dictionary::ContributionAllowance)
            .row(m_form.igenem(&Zankodszo::kod6)
                     .captions("Igen", "Nincs")
                     .named("chkSzakkepz")
                     .label("Van szakképzési hozzájárulás kedvezmény?"));
    }

private:
    // The dictionary's code is copied into the condition, while the item is looked up afresh at
    // each call, so the answer follows the current row.
    Condition is(const QString& dictionary) const
    {
        return [&items = m_items, dictionary] { return items->kod1 == dictionary; };
    }
    Panel& sectionOf(const QString& dictionary) { return m_panel.section().visibleIf(is(dictionary)); }

    Input& part(Binding binding, const QString& label, const QString& mask)
    {
        return m_form.textField(std::move(binding)).label(label).mask(mask);
    }
    Input& code(const QString& name, ColumnRef column, const QString& label, const QString& mask)
    {
        return part(column, label, mask).named(name);
    }
    Input& flag(const QString& name, const QString& label)
    {
        return m_form.igenem(&Zankodszo::kod6).named(name).label(label);
    }
    // Takes the function that yields the code list, not the list, and calls it for this
    // installation. The result holds the input, its pick button and the name, which the caller
    // places in a row itself.
    CodeField picked(Input& input, CodeList (*list)(const Installation&))
    {
        return codeField(m_form, input, list(m_workspace.installation()), m_year);
    }

    DataForm& m_form;
    Panel& m_panel;
    Rows<Zankodszo>& m_items;
    Workspace& m_workspace;
    int m_year;
};

} // namespace

void addAttributeFields(DataForm& form, Panel& panel, Rows<Zankodszo>& items, Workspace& workspace)
{
    // As tall as its tallest content, so that the lists above do not jump.
    panel.widget()->setMinimumHeight(96);
    // The order of these calls is the order in which the sections are added to the panel.
    Attributes attributes(form, panel, items, workspace);
    attributes.addAccounts();
    attributes.addAbsenceReason();
    attributes.addEmploymentQuality();
    attributes.addJob();
    attributes.addCitizenship();
    attributes.addSingleFields();
}

} // namespace zan::master
