// What the person-data page sends out and takes in: the notice of a long absence and the e-mail addresses.

#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "forms/employees/sections.h"
#include "kit/pickers.h"
#include "kit/text_viewer.h"
#include "payroll/employees/absence_notice.h"
#include "payroll/employees/email_import.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"

#include <QFile>
#include <QLockFile>

namespace zan::employees {
namespace {

enum NoticeKind { TakeoverStarts = 1, PaymentEnds };

void exportAbsenceNotice(EmployeeForm& form, const QString& code)
{
    const std::optional<Zantovar> employee = findEmployee(form.db(), form.person().zan11);
    if (!employee)
        return;
    const int kind = form.prompter().valasz(
        {.question =
             "Kíván a " + code + " nyomtatványhoz " + employee->zan12.trimmed() + "\nrészére adatokat exportálni?",
         .captions = {"Eü. szolg. járulék átvállalás kezdetéről", "Eü. szolg. járulék fizetés végéről", "Mégsem"}});
    if (kind != TakeoverStarts && kind != PaymentEnds)
        return;
    Workspace& workspace = form.workspace();
    CompanyScope scope(workspace.company(), workspace.clock(), workspace.ho());
    scope.set("nMb", kind).set("lcRec", recordText(employee->recno)).set("nSorsz", Value()).set("nDataSess", Value());
    const returns::RowList row("zantovar", std::vector<const Row*>{&*employee});
    returns::abev_export({workspace.company(), scope, form.prompter(), workspace.exportDesk()},
                         "reports\\" + code + "_mezodef", {&row});
}

/// The table of the last import; it stops with a message naming the file when the table cannot be used.
std::optional<DataTable> addressTable(Prompter& prompter, const QString& path)
{
    try {
        DataTable table = readDbase(path);
        if (table.indexOf("név") >= 0 && table.indexOf("e_mail") >= 0)
            return table;
    } catch (const Error&) {
    }
    prompter.stop("Az e-mail címek táblája hibás, az import nem folytatható:\n" + path);
    return std::nullopt;
}

/// The rows to apply: those of the chosen file, which replace the table's, or the table's own when none is chosen.
std::optional<DataTable> chosenRows(Prompter& prompter, const QString& table, DataTable previous,
                                    QStringList& unmatched)
{
    const QString csv = pickFile("Email címek importálása", QFileInfo(table).path(), "CSV fájl (*.csv)",
                                 "CSV fájl megnyitása", "Nyitás");
    if (csv.isEmpty())
        return previous;
    QByteArray content;
    try {
        content = readFile(csv);
    } catch (const Error&) {
        prompter.stop("A CSV állomány nem olvasható, az import nem folytatható:\n" + csv);
        return std::nullopt;
    }
    AddressLines lines = readAddressLines(content, previous.fields);
    writeDbase(table, lines.rows);
    unmatched << lines.unreadable;
    return std::move(lines.rows);
}

/// Saves the form's pending changes with the import, in one transaction. A person whose row the form holds gets the
/// address in that working copy, so that the form's own save later finds no other user's change in it. False when
/// the form's save was refused; the addresses then stay pending with the rest.
bool storeWithPendingChanges(EmployeeForm& form, const AddressMatches& matches, AddressImport& imported)
{
    AddressMatches written;
    int pending = 0;
    for (const auto& [person, address] : matches.persons) {
        if (Row* copy = form.buffer().workingCopy(person)) {
            static_cast<Zantovar&>(*copy).zan97 = address;
            ++pending;
        } else {
            written.persons.emplace_back(person, address);
        }
    }
    const auto write = [&] { imported = storeAddresses(form.db(), written); };
    if (form.buffer().isDirty()) {
        if (!form.store(write))
            return false;
    } else {
        write();
    }
    imported.stored += pending;
    return true;
}

void importAddresses(EmployeeForm& form, const QString& table)
{
    Prompter& prompter = form.prompter();
    QLockFile alone(table + ".lck");
    if (!alone.tryLock(0)) {
        prompter.stop("Az e-mail címek tábláját más használja:\n" + table);
        return;
    }
    const QString log = unmatchedNamesFile(form.workspace().company());
    QFile::remove(log);
    const std::optional<DataTable> previous = addressTable(prompter, table);
    if (!previous)
        return;
    QStringList unmatched;
    const std::optional<DataTable> rows = chosenRows(prompter, table, *previous, unmatched);
    if (!rows)
        return;

    const AddressMatches matches = matchAddresses(form.db(), form.ev(), *rows, form.statusFilter());
    unmatched << matches.notFound;
    AddressImport imported;
    bool stored = false;
    try {
        stored = storeWithPendingChanges(form, matches, imported);
    } catch (const Error&) {
        stored = false;
    }
    if (stored) {
        prompter.notice(QString::number(imported.stored).rightJustified(10) + " db cím importálva");
    } else {
        // Nothing of the import is stored; the names that matched nobody are still worth showing.
        prompter.notice(QString::number(matches.persons.size()).rightJustified(10) + " db cím mentése sikertelen");
    }
    if (!imported.conflicting.isEmpty())
        prompter.warn("Más felhasználó időközben megváltoztatta az e-mail címét, az ő címe maradt:\n"
                      + imported.conflicting.join('\n'));
    if (!unmatched.isEmpty()) {
        const QString text = unmatchedNames(unmatched);
        writeFile(log, text.toUtf8());
        form.workspace().present("nemtalált", std::make_unique<TextViewer>(form.context(), "nemtalált.txt", text));
    }
    if (!form.isEditing())
        form.persons.reload();
}

} // namespace

Button* absenceNoticeButton(EmployeeForm& form)
{
    const QString code = absenceNoticeCode(form.workspace().installation(), form.ev());
    if (code.isEmpty())
        return nullptr;
    Button& button = form.button("cmdAbev", {}, [&form, code] { exportAbsenceNotice(form, code); });
    button.icon("document-export").small().tip(code + " adatexport ABEV-nek");
    return &button.enabledIf([&form] {
        return form.persons.hasRow() && offersAbsenceNotice(form.db(), form.person(), form.workspace().clock().today());
    });
}

Button* addressImportButton(EmployeeForm& form)
{
    const QString table = emailTable(form.workspace().company());
    if (table.isEmpty())
        return nullptr;
    return &updateButton(form, "Command3", "Email címek importálása", [&form, table] {
                importAddresses(form, table);
            }).enabledIf([] { return true; });
}

} // namespace zan::employees
