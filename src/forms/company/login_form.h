#pragma once

#include "forms/workspace.h"
#include "kit/table_rows.h"
#include "payroll/company/registry.h"

namespace zan {

class EmployerEditor;
class PasswordBox;

/// Who was logged in, and where, when the login is run again.
struct EarlierLogin {
    Role role = Role::None;
    int year = 0;
};

struct LoginResult {
    enum class Outcome {
        EndProgram,
        GoBack,            ///< to the earlier company, with the earlier role
        Entered,           ///< the role and the company are set
        CheckAllCompanies, ///< of the year
    };

    Outcome outcome = Outcome::EndProgram;
    int year = 0;
    Role role = Role::None;
    std::unique_ptr<Company> company = {};
    bool structureCheck = false;
};

/// `login`: the choice of tax year and company, the password, and the upkeep of the employer registry.
class LoginForm : public Window {
public:
    /// The registry must offer at least one company.
    LoginForm(Workspace& workspace, Registry& registry, const EarlierLogin& earlier);
    ~LoginForm() override;

    LoginResult takeResult() { return std::move(m_result); }
    bool isEditing() const override { return m_editing; }

private:
    void addChoices();
    void addButtons();
    Button& barButton(const QString& name, const QString& caption, const QString& icon, void (LoginForm::*action)());
    Action reporting(void (LoginForm::*action)());
    void fitToLayout();

    void opened() override;
    void refreshing() override;
    void focusStart() override;
    bool mayClose() override { return m_finished; }

    int startYear() const;
    void listCompanies();
    void yearChosen();
    /// The company that is current in the list, as the registry has it now.
    Alkalmazo chosenCompany() const;
    bool hasRole(Role role) const;

    void enter();
    void refusePassword();
    void reportUnopened(const Alkalmazo& employer);
    void restoreFromArchive(const Alkalmazo& employer);
    void leave();
    void finish(LoginResult result);

    // The upkeep of the registry, in login_upkeep.cpp
    void addOrSave();
    void editOrCancel();
    void offerSecondCompany();
    void startEditing(const Alkalmazo& row, const QString& firstField);
    void stopEditing();
    void save();
    void createAndEnter(Alkalmazo employer);
    void deleteChosen();
    void restoreDeleted();
    void searchCompanies();
    void printStatistics();
    void printRegistrationSheets();
    void checkAllCompanies();

    Workspace& m_workspace;
    Registry& m_registry;
    const EarlierLogin m_earlier;
    /// As they stood when the form opened, less those deleted since.
    std::vector<Alkalmazo> m_offered;
    const bool m_severalCompanies;
    bool m_fullLayout;
    int m_year;
    ValueRows<Alkalmazo>& m_companies;
    std::unique_ptr<PasswordBox> m_password;
    std::unique_ptr<EmployerEditor> m_editor;
    Button* m_add = nullptr;
    Button* m_edit = nullptr;
    int m_triesLeft = 2;
    bool m_editing = false;
    bool m_finished = false;
    LoginResult m_result;
};

} // namespace zan
