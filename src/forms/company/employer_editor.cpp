#include "forms/company/employer_editor.h"

#include "core/identifiers.h"
#include "kit/pickers.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/installation.h"
#include "payroll/employees/checks.h"

namespace zan {
namespace {

using A = Alkalmazo;

const Refusal silentRefusal = {};
constexpr int representativeFolderFrom = 2006;

/// Its text is a beginning to go on from, so entering does not select it.
class ContinuedInput : public TextInput {
public:
    using TextInput::TextInput;

private:
    void entered() override
    {
        TextInput::entered();
        lineEdit()->end(false);
    }
};

Options taxationTypes(int year)
{
    Options lines;
    for (int type = 1; type <= gadoTip().size(); ++type)
        lines.push_back({type, gadoTip()[type - 1], isTaxationOffered(type, year)});
    return lines;
}

Options byCode(const std::vector<CodeAndName>& entries, bool showCode)
{
    Options lines;
    for (const auto& [code, name] : entries)
        lines.push_back({code, showCode ? code + "  " + name : name});
    return lines;
}

Options activities()
{
    Options lines = {{0, ""}};
    for (const auto& [code, name] : gaTeszor())
        lines.push_back({int(lines.size()), code + "  " + name, true, name});
    return lines;
}

Options languages()
{
    Options lines;
    for (const QString& language : gaNyelv())
        lines.push_back({language, language});
    return lines;
}

Options gaIgenem()
{
    return {{"I", "Igen"}, {"N", "Nem"}};
}

} // namespace

EmployerEditor::EmployerEditor(Window& window, Panel& panel, Registry& registry)
    : m_window(window), m_registry(registry)
{
    auto [left, right] = panel.split(1, 1);
    addFirmData(left);
    addReportingData(right);
    m_abevFolder->labelWidget()->setCursor(Qt::PointingHandCursor);
    m_abevFolder->labelWidget()->installEventFilter(this);
}

void EmployerEditor::load(const Alkalmazo& row)
{
    m_loaded = m_row = row;
    for (Input* input : m_lists)
        input->reload();
}

Binding EmployerEditor::bound(ColumnRef column)
{
    Binding binding;
    binding.column = column.declared();
    binding.get = [this, column](int) { return column.get(m_row); };
    binding.set = [this, column](const Value& value) { column.set(m_row, value); };
    return binding;
}

Input& EmployerEditor::field(ColumnRef column, const QString& label)
{
    return m_window.field(bound(column)).label(label).gated();
}

Input& EmployerEditor::list(ColumnRef column, const QString& label, std::function<Options()> lines)
{
    m_lists.push_back(&m_window.combo(bound(column), std::move(lines)));
    return m_lists.back()->label(label).gated();
}

void EmployerEditor::addFirmData(Panel& panel)
{
    panel.row(folderField());
    panel.row(field(&A::fnev, " Neve*:"));
    panel.row(field(&A::irsz, " Irányítószáma*:"));
    panel.row(field(&A::hely, " Székhelye*:"));
    panel.row(field(&A::cim, " Címe*:"));
    panel.row(field(&A::ado, " Adószáma*:"));
    panel.row(field(&A::joge_ado, " Jogelőd adószáma:"));
    panel.row(list(&A::adotipus, " Adózás típusa*:", [this] { return taxationTypes(year()); }).onChange([this] {
        m_row.adokulcs = gakulcs(m_row.adotipus, year());
    }));
    panel.row(field(&A::adokulcs, " Adókulcs (%) :"));

    Input& since = field(&A::adotipusk, " Adózás kezdete:");
    Input& previous =
        list(&A::adotipuse, " Előző adózás típusa:", [this] { return taxationTypes((m_row.adotipusk - 1).year()); });
    panel.row(since.onChange([&previous] { previous.reload(); }));
    panel.row(previous.enabledIf([this] { return m_row.vallkezd < m_row.adotipusk; }));

    panel.row(field(&A::bank1, " Bank neve:"));
    panel.row(field(&A::bank2, " Bankszámla száma:").check([this] {
        return m_row.bank2.isEmpty() || bankell(m_row.bank2, m_window.prompter()) ? Verdict() : silentRefusal;
    }));
    panel.row(field(&A::ksh, " KSH szám:"));
    panel.row(field(&A::kapcsolat, " Kapcsolattartó neve*:"));
    panel.row(field(&A::telefon, " Telefonszáma*:"));
    panel.row(field(&A::vallkezd, " Tevékenység kezdete:"));
    panel.row(field(&A::vallvege, " Tevékenység vége:"));
    panel.row(list(&A::bevido, " Bevallási időszak:", [] { return byCode(gaTipus(), false); }));
    panel.row(abevFolderField());
}

void EmployerEditor::addReportingData(Panel& panel)
{
    panel.row(field(&A::diakszov, " Diákszövetkezet?"));
    panel.row(field(&A::teaor, " TEÁOR-szám:"));
    panel.row(list(&A::teszor, " Kedvezm. főtev. TESZOR:", activities).width(34));
    panel.row(list(&A::oep_megye, " OEP megyekód:", [] { return byCode(gaOEPmegye(), true); }).width(34));
    panel.row(field(&A::cegj, " Cégjegyzékszám:"));
    Input& mail = field(&A::e_mail, " E-mail cím:");
    panel.row(mail.check([&mail] { return employees::checkEmail(mail.text()); }));
    panel.row(list(&A::egyebkot, " Egyéb kötelezettségek bevallása:", [] { return byCode(gaEgykot(), false); }));
    panel.row(m_window.igenem(bound(&A::deviza)).captions("Igen", "Nincs").label(" Devizás kifizetés van?").gated());
    panel.row(list(&A::nyelv, " Listák más nyelven", languages));
    panel.row(field(&A::tb, " Tb. törzsszáma:"));
    panel.row(field(&A::tbf, " TB. folyószámla:"));
    panel.row(field(&A::aszak_neve, " Adótanácsadó neve:"));
    panel.row(field(&A::aszak_szam, " - adóazonosító száma:"));
    panel.row(field(&A::aszak_igaz, " - igazolvány száma:"));
    panel.row(list(&A::gyakkepzes, " Gyakorlati képzést folytat:", gaIgenem));
    panel.row(list(&A::kis_kozep, " Mikro- / kis- / középváll.:", gaIgenem));
    panel.row(list(&A::nonprofit, " Nonprofit társaság:", gaIgenem));
    panel.row(field(&A::nyenyi_dir, " NYENYI könyvtár:"));
    panel.row(field(&A::mnyp_dir, " NYENYI kapcsolat könyvtára:").label([this] {
        return QString(year() >= representativeFolderFrom ? " NYENYI kapcsolat könyvtára:" : " MNYP könyvtár:");
    }));
}

Input& EmployerEditor::folderField()
{
    TextInput& input = m_window.make<ContinuedInput>(bound(&A::dir));
    return input.label(" Adatkönyvtára*:")
        .gated()
        .enabledIf([this] { return !m_row.isStored(); })
        .check([this, &input] { return checkFolder(input); });
}

Verdict EmployerEditor::checkFolder(TextInput& input)
{
    const DirFault fault = checkNewDir(m_registry.installation(), year(), m_row.dir);
    if (fault == DirFault::None) {
        m_row.dir = tidyDir(m_row.dir);
        return {};
    }
    if (fault != DirFault::OutsideYear)
        return Refusal{messageOf(fault)};
    m_window.prompter().notice(messageOf(fault), Prompter::refusalTime);
    input.setValue(proposedDir(year()));
    input.lineEdit()->end(false);
    return silentRefusal;
}

Input& EmployerEditor::abevFolderField()
{
    m_abevFolder = &field(&A::abev_dir, " ABEV mappa: [...]").check([this] { return checkAbevFolder(); });
    return *m_abevFolder;
}

Verdict EmployerEditor::checkAbevFolder()
{
    Prompter& prompter = m_window.prompter();
    if (m_row.abev_dir.isEmpty())
        return {};
    if (!holdsAbevStarter(m_registry.installation(), m_row.abev_dir))
        return prompter.confirm("A megadott útvonalon nincs ABEVJAVA indító, mégis ezt menti?") ? Verdict()
                                                                                                : silentRefusal;

    if (!m_row.abev_dir.endsWith('\\') && !m_row.abev_dir.endsWith('/'))
        m_row.abev_dir += '\\';
    if (prompter.confirm("A többi céghez is elmentsük ezt a beállítást?"))
        m_registry.setAbevDirEverywhere(m_row.abev_dir);
    return {};
}

/// The label of the ABEV folder is its browse button.
bool EmployerEditor::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    m_window.perform([this] {
        const QString folder = pickFolder("ABEV mappa?", m_registry.installation().resolve(m_row.abev_dir));
        if (!folder.isEmpty() && m_abevFolder->focus())
            m_abevFolder->setValue(folder);
    });
    return true;
}

} // namespace zan
