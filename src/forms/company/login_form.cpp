#include "forms/company/login_form.h"

#include "forms/company/employer_editor.h"
#include "forms/company/password_box.h"
#include "forms/error_text.h"
#include "forms/service/service_form.h"
#include "kit/racs.h"
#include "payroll/company/installation.h"

#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace zan {

using namespace std::chrono_literals;
using Outcome = LoginResult::Outcome;

LoginForm::LoginForm(Workspace& workspace, Registry& registry, const EarlierLogin& earlier)
    : Window(workspace.windowContext(), "login", "Belépés a tárgyévhez"),
      m_workspace(workspace),
      m_registry(registry),
      m_earlier(earlier),
      m_offered(registry.offered()),
      m_severalCompanies(hasSeveralCompanies(m_offered)),
      m_fullLayout(m_severalCompanies),
      m_year(startYear()),
      m_companies(make<ValueRows<Alkalmazo>>())
{
    addChoices();
    addButtons();
    listCompanies();
    if (m_fullLayout && earlier.role != Role::None)
        m_password->holdEarlier(earlier.role);
    if (earlier.role == Role::Administrator) {
        auto* key = new QShortcut(QKeySequence("Ctrl+F5"), this);
        connect(key, &QShortcut::activated, this, [this] { perform(reporting(&LoginForm::checkAllCompanies)); });
    }
}

LoginForm::~LoginForm()
{
    releaseControls();
}

void LoginForm::addChoices()
{
    Options years;
    for (const int year : yearsOf(m_offered))
        years.push_back({year, QString::number(year)});
    body().row(combo(variable("cboTárgyév", m_year), years)
                   .label("Tárgyév:")
                   .status("Válassza ki a tárgyévet !")
                   .browsingOnly()
                   .onChange([this] { yearChosen(); }));
    m_password = std::make_unique<PasswordBox>(*this, body(), m_registry.installation());

    Panel& list = body().section().visibleIf([this] { return m_fullLayout && !m_editing; });
    Racs& grid = racs("lstFnev", m_companies).readOnly().fixedOrder().status("Válassza ki a megfelelő céget !");
    grid.columns(textField(m_companies.column("nev", &Alkalmazo::fnev)).label("Vállalkozások:").wide());
    list.fill(grid.onChoose(reporting(&LoginForm::enter)));

    Panel& editor = body().group("Vállalkozás adatai:").visibleIf([this] { return m_editing; });
    m_editor = std::make_unique<EmployerEditor>(*this, editor, m_registry);
}

void LoginForm::addButtons()
{
    const auto browsing = [this] { return !m_editing; };
    const auto browsingAs = [this](Role role) { return [this, role] { return !m_editing && hasRole(role); }; };
    const auto privileged = [this] { return hasRole(Role::Privileged); };

    Button& ok = barButton("cmdOpen", "OK", "dialog-ok-apply", &LoginForm::enter).enabledIf(browsing);
    ok.tip("Belépés").status("Belépés vagy átlépés a tárgyévi adatok kezelésébe");
    ok.onRightClick(reporting(&LoginForm::offerSecondCompany));
    if (!m_fullLayout)
        ok.asDefault();
    m_add = &barButton("cmdAdd", "&Új", "list-add", &LoginForm::addOrSave).enabledIf(privileged);
    m_edit = &barButton("cmdEdit", "&Módosít", "document-edit", &LoginForm::editOrCancel).enabledIf(privileged);
    m_edit->onRightClick(reporting(&LoginForm::checkAllCompanies));
    Button& remove = barButton("cmdDelete", "&Töröl", "edit-delete", &LoginForm::deleteChosen)
                         .enabledIf(browsingAs(Role::Privileged))
                         .onRightClick(reporting(&LoginForm::restoreDeleted));
    Button& find = barButton("cmdFind", "&Keres", "edit-find", &LoginForm::searchCompanies)
                       .enabledIf(browsingAs(Role::Administrator));
    Button& print = barButton("cmdPrint", "&Nyomtat", "document-print", &LoginForm::printStatistics)
                        .enabledIf(browsingAs(Role::Privileged))
                        .onRightClick(reporting(&LoginForm::printRegistrationSheets));
    Button& exit = barButton("cmdExit", "Ki&lép", "application-exit", &LoginForm::leave).enabledIf(browsing);

    for (Button* button : {&ok, &remove, &find, &print, &exit})
        button->visibleIf(browsing);
    body().row(ok, *m_add, *m_edit, remove);
    body().section().visibleIf(browsing).row(find, print, gap, exit);
}

Button& LoginForm::barButton(const QString& name, const QString& caption, const QString& icon,
                             void (LoginForm::*action)())
{
    return button(name, caption, reporting(action)).icon(icon);
}

/// The login reports its own failures and stays up, so that another company can be chosen.
Action LoginForm::reporting(void (LoginForm::*action)())
{
    return [this, action] {
        try {
            (this->*action)();
        } catch (const std::exception& failure) {
            const Error error = asError(failure);
            prompter().notice({});
            if (error.kind() == ErrorKind::Busy && m_companies.row()) {
                prompter().ask(
                    {.text = "Az adatbázis nem nyitható kizárólagos használatra,\na kért funkció nem végezhető!",
                     .icon = Icon::Exclamation,
                     .title = m_registry.installation().companyDatabasePath(m_companies.row()->dir)});
            } else {
                const QString caption = parentWidget() ? parentWidget()->windowTitle().remove("  ") : QString();
                prompter().ask({.text = describeError(error), .icon = Icon::Exclamation, .title = caption});
            }
        }
    };
}

void LoginForm::opened()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    refresh();
    fitToLayout();
}

void LoginForm::fitToLayout()
{
    const QSize least = m_editing ? QSize() : m_fullLayout ? QSize(360, 440) : QSize(250, 130);
    for (QLayout* inner : findChildren<QLayout*>() | std::views::reverse) {
        inner->invalidate();
        inner->activate();
    }
    const QSize size = (m_editing ? sizeHint() : minimumSizeHint()).expandedTo(least);
    // A main window that has only just been maximised does not know its size yet.
    const bool overScreen = !parentWidget() || parentWidget()->isMaximized();
    const QRect over = overScreen ? screen()->availableGeometry() : parentWidget()->geometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, over));
}

void LoginForm::refreshing()
{
    m_add->caption(m_editing ? "M&ent" : "&Új").icon(m_editing ? "document-save" : "list-add");
    m_edit->caption(m_editing ? "&Mégsem" : "&Módosít").icon(m_editing ? "edit-undo" : "document-edit");
    m_edit->skipChecks(m_editing);
}

void LoginForm::focusStart()
{
    m_password->focus();
}

int LoginForm::startYear() const
{
    const int wanted = m_earlier.year > 0 ? m_earlier.year : m_workspace.clock().today().year();
    const std::vector<int> years = yearsOf(m_offered);
    const auto notLater = std::ranges::find_if(years, [wanted](int year) { return year <= wanted; });
    return notLater == years.end() ? years.back() : *notLater;
}

void LoginForm::listCompanies()
{
    std::vector<Alkalmazo> ofYear = m_offered;
    std::erase_if(ofYear, [this](const Alkalmazo& row) { return row.ev.toInt() != m_year; });
    m_companies.setValues(std::move(ofYear));
    m_companies.seek([](const Alkalmazo& row) { return row.utolso; });
}

void LoginForm::yearChosen()
{
    listCompanies();
    if (m_password->isEmpty())
        m_password->focus();
    else
        control(m_fullLayout ? "lstFnev" : "cmdOpen")->focus();
}

Alkalmazo LoginForm::chosenCompany() const
{
    Alkalmazo employer = m_companies.row() ? *m_companies.row() : Alkalmazo();
    if (!employer.isStored() || !m_registry.db().reload(employer) || employer.deleted)
        throw Error(ErrorKind::Conflict, "A cég már nem szerepel a nyilvántartásban.");
    return employer;
}

bool LoginForm::hasRole(Role role) const
{
    return m_password->rights().role >= role;
}

void LoginForm::enter()
{
    if (!m_companies.row()) {
        prompter().notice("Kérem a tárgyévet megadni!");
        control("cboTárgyév")->focus();
        return;
    }
    if (!m_password->rights().opensCompany)
        return refusePassword();
    Alkalmazo employer = chosenCompany();
    std::unique_ptr<Company> company;
    try {
        company = openCompany(m_registry, employer);
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::Damaged && error.kind() != ErrorKind::FileMissing)
            throw;
        return reportUnopened(employer);
    }
    const bool structureCheck = needsStructureCheck(m_registry.installation(), employer, m_workspace.clock().today());
    m_registry.markOpened(employer);
    company->setEmployer(employer);
    finish({Outcome::Entered, m_year, m_password->rights().role, std::move(company), structureCheck});
}

void LoginForm::refusePassword()
{
    if (m_triesLeft == 0) {
        prompter().notice("Hibás jelszó, kilépek !", 2s);
        return leave();
    }
    prompter().notice(QString("Hibás jelszó, még %1-szer próbálkozhat !").arg(m_triesLeft--));
    m_password->clear();
    m_password->focus();
}

/// The login stays, so that another company can be chosen; the administrator may bring the data back from a backup.
void LoginForm::reportUnopened(const Alkalmazo& employer)
{
    const QString path = QDir::toNativeSeparators(m_registry.installation().companyDatabasePath(employer.dir));
    const QString text = (m_registry.hasDatabase(employer) ? "A cég adatbázisa sérült, nem nyitható meg:\n"
                                                           : "A ZANTOVAR adatbázis nem érhető el:\n")
                         + path;
    prompter().notice({});
    if (!hasRole(Role::Administrator)) {
        prompter().warn(text + "\nA mentésből való visszatöltést a rendszergazda végezheti el.");
        return;
    }
    const int answer = prompter().valasz({.question = text + "\nAz adatok egy mentésből tölthetők vissza.",
                                          .captions = {"&Visszatöltés mentésből", "&Mégsem"},
                                          .preselected = 2,
                                          .icon = Icon::Exclamation,
                                          .title = employer.fnev.trimmed()});
    if (answer == 1)
        restoreFromArchive(employer);
}

void LoginForm::restoreFromArchive(const Alkalmazo& employer)
{
    bool restored = false;
    {
        const std::unique_ptr<Company> damaged = Company::forRepair(m_registry.installation(), employer);
        service::ServiceForm form(m_workspace, *damaged);
        form.exec();
        restored = damaged->hasDatabase();
    }
    if (restored)
        enter();
}

/// Emptying the password or choosing another year gives up the earlier login.
void LoginForm::leave()
{
    const bool passwordGivenUp = m_password->isTouched() && m_password->isEmpty();
    const bool goesBack = m_earlier.role != Role::None && m_year == m_earlier.year && !passwordGivenUp;
    finish({goesBack ? Outcome::GoBack : Outcome::EndProgram});
}

void LoginForm::finish(LoginResult result)
{
    m_result = std::move(result);
    m_finished = true;
    dismiss();
}

} // namespace zan
