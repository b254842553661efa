/*
 * Runs the setup form, which makes a new installation or changes an existing one; the constructor
 * decides which from installation.exists(), and later steps branch on that. The inputs work on
 * m_plan and on a few members beside it, which carry the answers from the pages to the saving. The
 * OK button calls confirm, which runs checkPasswords and then checkFirm, and goes on to store if
 * neither refuses. store either hands the plan to the installer or updates the registry row,
 * prefixes, passwords and update settings in turn. m_storedEmployer stays as it came in, so both
 * the checks and the saving can tell what changed.
 */
#include "setup/setup_dialog.h"

#include "core/identifiers.h"
#include "kit/help_viewer.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/passwords.h"
#include "payroll/company/registry.h"
#include "payroll/install/starting_data.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/service/yearly_values.h"

#include <QShortcut>

namespace zan {

namespace {

constexpr int passwordWidth = 32;

// Splits at commas, trims each part and drops the empty ones, so "a, b,,a" gives "a", "b", "a":
// duplicates stay, and an empty field gives an empty list.
QStringList passwordsIn(const QString& list)
{
    QStringList passwords;
    for (const QString& password : list.split(',')) {
        if (!password.trimmed().isEmpty())
            passwords << password.trimmed();
    }
    return passwords;
}

// The option's value is the name's place in gadoTip(), counted from 1, and that number is what
// ends up in adotipus. Putting a name in the middle of that list would change the meaning of
// numbers already stored.
Options taxationTypes()
{
    Options types;
    for (const QString& name : gadoTip())
        types.push_back({types.size() + 1, name});
    return types;
}

} // namespace

// Members are initialised in the order the header declares them: m_storedEmployer must copy the
// firm before plan is moved from, and m_year must read it from m_plan after the move. The pages
// are built once, here, so the year in the firm page's caption is fixed; an existing installation
// has no input that changes it.
SetupDialog::SetupDialog(const WindowContext& context, const Installation& installation, install::Plan plan)
    : Window(context, "setup", installation.exists() ? "ZANTOVAR – beállítások" : "ZANTOVAR – telepítés"),
      m_installation(installation),
      m_isNew(!installation.exists()),
      m_storedEmployer(plan.employer),
      m_plan(std::move(plan)),
      m_year(m_plan.employer.ev.toInt())
{
    // Replaces whatever prefixes the plan came with, so that the form starts from those of the
    // installation and saving an untouched page writes the same ones back.
    m_plan.clientPrefixes = installation.clientPrefixes();

    body().row(label("Programmappa: " + QDir::toNativeSeparators(installation.folder())));
    if (m_isNew) {
        // This input changes m_year alone. The plan's own ev keeps its earlier value until store
        // writes the chosen year into it.
        body().row(spinner(variable("ev", m_year), install::firstInstallableYear, service::lastBuiltInYear())
                       .label("Első tárgyév:"));
    } else {
        body().row(passwordField("txtPresent", m_presentPassword, "A mostani rendszergazdai jelszó:"));
    }

    Pages& pages = body().pages();
    addPasswordPage(pages.add("Jelszavak"));
    addFirmPage(pages.add(m_isNew ? "A cég adatai" : QString("A cég adatai (%1)").arg(m_year)));
    addClientPage(pages.add("Egyedi beállítások"));
    addUpdatePage(pages.add("Frissítés"));
    body().buttons(okButton([this] { confirm(); }, m_isNew ? "&Telepítés" : "&Mentés"), cancelButton());

    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { showHelp(); });
}

void SetupDialog::showHelp()
{
    // m_help is a QPointer, so it turns null once the viewer is deleted and the next F1 makes a
    // new one; a viewer that still exists is reused. The dialog is its parent and deletes it at
    // the latest with itself.
    if (!m_help)
        m_help = new HelpViewer(QDir(m_plan.shareFolder).filePath("help"), this);
    m_help->showTopic("setup");
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void SetupDialog::addPasswordPage(Panel& page)
{
    page.row(passwordField("txtAdmin", m_plan.passwords.administrator,
                           m_isNew ? "Rendszergazdai jelszó*:" : "Új rendszergazdai jelszó:"));
    page.row(passwordField("txtAdminAgain", m_repeatedPassword, "Még egyszer:"));
    page.row(passwordField("txtUsers", m_users, "Felhasználói jelszavak:"));
    page.row(passwordField("txtPrivileged", m_plan.passwords.privileged, "Kiemelt jelszó:"));

    QString hint = "Több felhasználói jelszót vesszővel válasszon el. A kiemelt jelszóval céget lehet felvenni és új "
                   "évet nyitni; belépni akkor lehet vele, ha a felhasználói jelszavak között is szerepel.";
    if (!m_isNew)
        hint += " Az üresen hagyott jelszavak nem változnak.";
    page.row(label(hint).wrapped());
}

void SetupDialog::addFirmPage(Panel& page)
{
    page.row(firmField(&Alkalmazo::fnev).label("Neve*:"));
    page.row(firmField(&Alkalmazo::irsz).label("Irányítószáma*:"));
    page.row(firmField(&Alkalmazo::hely).label("Székhelye*:"));
    page.row(firmField(&Alkalmazo::cim).label("Címe*:"));
    page.row(firmField(&Alkalmazo::ado).label("Adószáma*:"));
    // The filter reads m_year at the time it is called, not when the page is built, so it goes by
    // the year then chosen.
    page.row(combo(firmBinding(&Alkalmazo::adotipus), taxationTypes())
                 .narrow([this](const Option& type) { return isTaxationOffered(type.value.number().toInt(), m_year); })
                 .label("Adózás típusa*:"));
    page.row(firmField(&Alkalmazo::kapcsolat).label("Kapcsolattartó neve*:"));
    page.row(firmField(&Alkalmazo::telefon).label("Telefonszáma*:"));
    page.row(firmField(&Alkalmazo::bank1));
    page.row(firmField(&Alkalmazo::bank2));
}

void SetupDialog::addClientPage(Panel& page)
{
    // The table below is gone when this method returns, but its prefix pointers lead into m_plan,
    // which lives as long as the dialog. The inputs are therefore bound to the plan's strings and
    // not to the table.
    ClientPrefixes& prefixes = m_plan.clientPrefixes;
    // Each firm with rules of its own is named by what its rules change.
    const struct {
        const char* name;
        QString* prefix;
        const char* caption;
        const char* tip;
    } clients[] = {
        {"fenkar", &prefixes.fenkar, "Pótlék a szabadság napjaira (2023-tól):",
         "A szabadság napjaira járó pótlék a szabadság jogcímének százalékával"},
        {"korvet", &prefixes.korvet, "Fizetett ünnep külön nap nélkül (2020-tól):",
         "A fizetett ünnep nem külön napként fizetendő, a távolléti díj osztója ünnep nélkül; két további tételoszlop"},
        {"wendrik", &prefixes.wendrik, "Saját levonási szabályok, SAP-export:",
         "Saját távolléti díj és letiltás, a levonási eltérések fájlja és az Adatexport SAP-nak menüpont"},
        {"tiremo", &prefixes.tiremo, "Aláírássor a januári bérjegyzéken:",
         "A januári bérjegyzéken aláírássor, fizetett ünnep és napok bérforma szerint"},
        {"salmuz (2019-ig)", &prefixes.salmuzBefore2020, "Letiltás a tételekkel (2019-ig):",
         "A tételek letiltása a tételekkel együtt, a járulékalap minimuma a biztosítási kód szerint"},
        {"salmuz (2020-tól)", &prefixes.salmuzFrom2020, "Letiltás a tételekkel (2020-tól):",
         "A tételek letiltása a tételekkel együtt, a járulékalap minimuma a biztosítási kód szerint"},
    };
    page.row(label("Az egyedi szabályú ügyfelek adószámának első nyolc jegye. Általában üresen marad.").wrapped());
    // A prefix is the first eight digits of a tax number, hence the width of 8 and a mask of eight
    // nines.
    for (const auto& client : clients) {
        page.row(textField(variable(client.name, *client.prefix), 8)
                     .mask("99999999")
                     .label(client.caption)
                     .tip(client.tip)
                     .status(client.tip));
    }
    page.row(passwordField("txtAlternativeUsers", m_alternativeUsers, "Második jelszólista:")
                 .tip("A felhasználói jelszavak helyett ez érvényes, ha a config.fpw TITLE sorában „w” betű van"));
}

void SetupDialog::addUpdatePage(Panel& page)
{
    // A new installation has no settings to show, so its fields start empty and its boxes
    // unticked. For the two boxes anything but "1" counts as off, which matches the "1" and "0"
    // that store writes.
    if (!m_isNew) {
        m_updateHost = m_installation.setting("update/host");
        m_updatePort = m_installation.setting("update/port");
        m_updateUser = m_installation.setting("update/user");
        m_updatePassword = m_installation.setting("update/password");
        m_updateWww = m_installation.setting("update/www") == "1";
        m_updatePassive = m_installation.setting("update/passive") == "1";
    }
    page.row(label("A programfrissítés FTP kiszolgálója. Üresen hagyva a program nem keres frissítést.").wrapped());
    page.row(textField(variable("txtUpdateHost", m_updateHost)).width(40).label("Kiszolgáló neve:"));
    page.row(textField(variable("txtUpdatePort", m_updatePort), 5).mask("99999").label("Port (alapértelmezés 21):"));
    page.row(textField(variable("txtUpdateUser", m_updateUser)).width(20).label("Felhasználónév:"));
    page.row(passwordField("txtUpdatePassword", m_updatePassword, "Jelszó:"));
    page.row(checkBox(variable("chkUpdateWww", m_updateWww), "A letöltési mappa a „www” mappa alatt van"));
    page.row(checkBox(variable("chkUpdatePassive", m_updatePassive), "Passzív adatkapcsolat"));
}

// The text is taken by reference and must outlive the input, so pass a member, not a local. The
// name is also what checkPasswords puts into a Refusal to point at the input, so the two must be
// changed together.
Input& SetupDialog::passwordField(const QString& name, QString& text, const QString& label)
{
    return textField(variable(name, text)).password().width(passwordWidth).label(label);
}

Input& SetupDialog::firmField(ColumnRef column)
{
    return field(firmBinding(column));
}

// A new firm has no registry to be a row of yet, so the inputs work on the plan's own row.
Binding SetupDialog::firmBinding(ColumnRef column)
{
    Binding binding;
    binding.column = column.declared();
    // The row index is ignored, as there is just the one row. The column is captured by value
    // because the parameter is gone by the time the input calls back, while the row is reached
    // through the dialog and so is always the current one.
    binding.get = [this, column](int) { return column.get(m_plan.employer); };
    binding.set = [this, column](const Value& value) { column.set(m_plan.employer, value); };
    return binding;
}

// Returns the first refusal found, with the name of the input to mend, or an empty verdict. On an
// existing installation two empty new passwords match each other and pass, which is how a user
// leaves the password as it is.
Verdict SetupDialog::checkPasswords() const
{
    const QString administrator = m_plan.passwords.administrator.trimmed();
    // The stored passwords are loaded at each attempt, and only the administrator's own will do;
    // another password that matches is refused here.
    if (!m_isNew && !Passwords::load(m_installation).match(m_presentPassword.trimmed()).administrator)
        return Refusal{"Hibás rendszergazdai jelszó!", "txtPresent"};
    if (m_isNew && administrator.isEmpty())
        return Refusal{"Kérem a rendszergazdai jelszót megadni!", "txtAdmin"};
    if (administrator != m_repeatedPassword.trimmed())
        return Refusal{"A két rendszergazdai jelszó nem egyezik!", "txtAdminAgain"};
    return {};
}

Verdict SetupDialog::checkFirm() const
{
    // A firm that was installed without its data must not stand in the way of a new password.
    if (!m_isNew && sameValues(m_plan.employer, m_storedEmployer))
        return {};

    // Checked as a stored row: the rule for new rows is about the folders of further companies.
    Alkalmazo employer = m_plan.employer;
    // Set on the copy, so the plan's row keeps its own record number.
    employer.recno = 1;
    if (const Verdict refusal = checkEmployer(employer, false))
        return refusal;
    // A fault without a text is let through; only one that has something to tell the user refuses
    // the firm.
    if (const Verdict fault = bankAccountFault(employer.bank2); fault && !fault->text.isEmpty())
        return Refusal{fault->text, "bank2"};
    return {};
}

// One refusal is shown at a time: the firm is not looked at until the passwords pass. The dialog
// closes only after store has returned, so a refusal or an Error leaves it open with the input
// intact for another try.
void SetupDialog::confirm()
{
    Verdict refusal = checkPasswords();
    if (!refusal)
        refusal = checkFirm();
    if (refusal)
        return tell(*refusal);

    try {
        store();
    } catch (const Error& error) {
        return prompter().stop(error.message());
    }
    accept();
}

// Expects that confirm has run the checks. It completes the plan first, then takes one of two
// ways: installing, or changing what is there.
void SetupDialog::store()
{
    m_plan.passwords.users = passwordsIn(m_users);
    m_plan.passwords.alternativeUsers = passwordsIn(m_alternativeUsers);
    Alkalmazo& employer = m_plan.employer;
    // The rate follows from the taxation type and the year. On an existing firm it is looked up
    // again only when the type changed, so a changed address leaves the stored rate alone.
    if (m_isNew || employer.adotipus != m_storedEmployer.adotipus)
        employer.adokulcs = gakulcs(employer.adotipus, m_year);

    // Host, port and user lose their outer blanks; the password is kept exactly as typed.
    const QMap<QString, QString> update = {
        {"update/host", m_updateHost.trimmed()}, {"update/port", m_updatePort.trimmed()},
        {"update/user", m_updateUser.trimmed()}, {"update/password", m_updatePassword},
        {"update/www", m_updateWww ? "1" : "0"}, {"update/passive", m_updatePassive ? "1" : "0"}};
    if (m_isNew) {
        // Year and folder are set only now because the spinner may have moved m_year since the
        // plan was made. The settings follow the install call, since they belong to the
        // installation it makes.
        employer.ev = QString::number(m_year);
        employer.dir = Installation::mainCompanyDir(m_year);
        install::install(m_installation, m_plan);
        m_installation.setSettings(update);
        return;
    }
    Registry registry(m_installation);
    Transaction transaction(registry.db());
    // The untouched copy serves as the old row and the edited one as the new.
    registry.db().update(m_storedEmployer, employer);
    m_installation.setClientPrefixes(m_plan.clientPrefixes);
    install::changePasswords(m_installation, m_plan.passwords);
    m_installation.setSettings(update);
    // The commit comes last, so an exception from any step above leaves before it and the change
    // of the firm's row is not committed.
    transaction.commit();
}

} // namespace zan
