#pragma once

#include "core/clock.h"
#include "kit/window.h"
#include "payroll/company/company.h"
#include "payroll/company/role.h"
#include "payroll/returns/export_desk.h"

#include <functional>
#include <memory>

namespace zan {

class Printing;
class Workspace;

/// What a form is opened with. From the menu and the desktop panel it is all empty.
struct FormArguments {
    QString title = {};            ///< Replaces the form's caption.
    QString filter = {};           ///< An expression over the form's main table.
    Value key = {};                ///< The row to start on.
    QString order = {};            ///< The tag in which to seek the key.
    std::vector<Value> extra = {}; ///< The form's own.
    bool modal = false;            ///< The caller waits, even for a form that is modeless otherwise.
};

using FormOpener = std::function<Value(Workspace&, const FormArguments&)>;

/// What the forms of one run hand on to each other.
struct RunState {
    std::optional<int> ho; ///< The month in process, 1 to 12; unset until a month form has been opened.
    QString cAzon;         ///< The identifier of the person in process.
};

/// What a form may ask of the application. The program has one; a test has a TestWorkspace.
class Workspace {
public:
    virtual ~Workspace() = default;

    virtual const Installation& installation() const = 0;
    virtual const Clock& clock() const = 0;
    virtual Prompter& prompter() = 0;
    virtual Printing& printing() = 0;
    /// For the constructor of a Window.
    WindowContext windowContext();

    // The login

    /// Only the login's own forms and the about box ever run without a company.
    virtual bool hasCompany() const = 0;
    /// Throws when none is open. It stays the same for as long as any window is open.
    virtual Company& company() = 0;
    Database& db() { return company().db(); }

    virtual Role role() const = 0;
    bool isAdministrator() const { return role() == Role::Administrator; }
    bool isPrivileged() const { return role() >= Role::Privileged; }

    /// `legyedül`, as the login found it, until a form that adds a second person ends it.
    virtual bool worksAlone() const = 0;
    virtual void endWorkingAlone() = 0;

    /// Closes the open company and goes on in this one, as after a login: caption, menu and switches follow. Only for
    /// a modal service form, which must not use the earlier company() afterwards. Opening the same row again takes
    /// over a restored registry row. If it throws, the earlier company is still open.
    virtual void switchCompany(const Alkalmazo& employer) = 0;
    /// Brings up the login, once no window is open.
    virtual void backToLogin() = 0;

    // Shared between the forms

    RunState& state() { return m_state; }
    /// The month in process. At first it is the one before today's: January in January and before the tax year has
    /// begun, December once it is over.
    int ho();

    // Other forms, by their names in forms/form_table.cpp

    bool hasForm(const QString& name) const;
    virtual bool isOpen(const QString& name) const = 0;
    /// `DoForm`. A modal form gives its result when it closes; a modeless one gives null at once. A form that is not
    /// in the table throws a FileMissing error.
    Value openForm(const QString& name, const FormArguments& arguments = {});
    /// Adds a form to those of the table, or stands in for one of them.
    void addForm(const QString& name, FormOpener open) { m_addedForms[name] = std::move(open); }
    /// Puts a modeless window among the work windows, and deletes it when it closes. The form table does this; a form
    /// needs it only for a window that has no entry there, such as a text viewer.
    virtual void present(const QString& name, std::unique_ptr<QWidget> window) = 0;

    /// Runs the step after the present operation, as soon as no window is open, modal or not. Steps keep their order.
    virtual void whenNoWindowIsOpen(std::function<void()> step) = 0;
    /// Runs an operation that may safely be run again. A failure goes to the error handler, whose Retry repeats it.
    /// False when it was abandoned.
    virtual bool attempt(const std::function<void()>& operation) = 0;
    /// Records the state of the run in the error handler's dump files.
    virtual void writeErrorDumps() {}
    /// What the tax authority's exports ask of the desktop: a save dialog, a read-only view of the written file that
    /// does not stop the work, and the start of the form program.
    virtual returns::ExportDesk exportDesk();
    /// Opens a written file with the desktop's program for its type, and says so, naming the file, when none can.
    void openWithDesktop(const QString& path);
    /// Hands a file to the desktop's program for its type; false when the desktop has none to start.
    virtual bool launchWithDesktop(const QString& path);

protected:
    /// To be called when a company is opened: the month in process belongs to a tax year, so a company of another
    /// year starts with the month proposed for it.
    void enterYear(int ev);

private:
    FormOpener openerOf(const QString& name) const;

    RunState m_state;
    int m_stateYear = 0;
    QHash<QString, FormOpener> m_addedForms;
};

} // namespace zan
