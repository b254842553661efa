#pragma once

#include "forms/workspace.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <deque>

namespace zan::test {

/// The application as a form sees it, over a TestCompany and with a scripted user.
///
///     TestWorkspace workspace;
///     auto& form = workspace.open("zankod");
///     workspace.user.willAnswer(Answer::Yes);
class TestWorkspace : public Workspace {
public:
    /// Takes the arguments of a TestCompany. Today is 15 March of the tax year, and the administrator is logged in.
    template <class... Arguments>
    explicit TestWorkspace(Arguments... arguments) : data(arguments...), today(Date(data.company().ev(), 3, 15))
    {
        enterYear(data.company().ev());
    }
    ~TestWorkspace() override;

    TestCompany data;
    FixedClock today;
    ScriptedPrompter user;
    Role loggedInAs = Role::Administrator;
    bool alone = false;
    int loginsAskedFor = 0;

    /// Opens a modeless form of the form table and gives its window.
    template <class Form = Window>
    Form& open(const QString& name, const FormArguments& arguments = {})
    {
        openForm(name, arguments);
        return dynamic_cast<Form&>(openWindow(name));
    }
    /// The last opened window of that name that is still open. Throws when there is none.
    QWidget& openWindow(const QString& name) const;

    /// Lets go of the windows that have been closed, as the program's work area does.
    void releaseClosedWindows();

    /// Stands in for a form. The list that it returns collects the arguments of the calls.
    const std::vector<FormArguments>& stub(const QString& name, Value result = {});
    /// Runs what whenNoWindowIsOpen() was given.
    void runWaitingSteps();

    const Installation& installation() const override { return m_installation; }
    const Clock& clock() const override { return today; }
    Prompter& prompter() override { return user; }
    /// Without a preview, to the built-in PDF printer, into `pdfFolder()` under the layout's name.
    Printing& printing() override;
    QString pdfFolder() const;

    bool hasCompany() const override { return true; }
    Company& company() override { return m_switchedTo ? *m_switchedTo : data.company(); }
    Role role() const override { return loggedInAs; }
    bool worksAlone() const override { return alone; }
    void endWorkingAlone() override { alone = false; }
    void switchCompany(const Alkalmazo& employer) override;
    void backToLogin() override { ++loginsAskedFor; }

    bool isOpen(const QString& name) const override { return find(name) != nullptr; }
    void present(const QString& name, std::unique_ptr<QWidget> window) override;
    void whenNoWindowIsOpen(std::function<void()> step) override { m_waiting.push_back(std::move(step)); }
    /// Lets a failure through to the test.
    bool attempt(const std::function<void()>& operation) override;
    /// Saves into the installation's folder under the proposed name, and records what it shows and starts.
    returns::ExportDesk exportDesk() override;
    QStringList shownFiles;
    /// Each start as the program followed by its arguments.
    std::vector<QStringList> startedPrograms;
    /// Records the file instead of opening it, and opens it only while the desktop has a program for it.
    bool launchWithDesktop(const QString& path) override
    {
        openedFiles.push_back(path);
        return desktopOpensFiles;
    }
    std::vector<QString> openedFiles;
    bool desktopOpensFiles = true;

private:
    QWidget* find(const QString& name) const;

    const Installation& m_installation = data.installation();
    std::unique_ptr<Company> m_switchedTo;
    std::shared_ptr<Printing> m_printing;
    std::deque<std::function<void()>> m_waiting;
    std::deque<std::vector<FormArguments>> m_stubCalls;
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> m_windows;
};

} // namespace zan::test
