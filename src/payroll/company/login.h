#pragma once

#include "payroll/company/company.h"
#include "payroll/company/passwords.h"
#include "payroll/company/role.h"

namespace zan {

class Registry;
struct Zanparm;

/// What a password is good for. The second privileged one maintains the registry even where it opens no company.
struct Rights {
    Role role = Role::None;
    bool opensCompany = false;

    bool operator==(const Rights&) const = default;
};

class PasswordCheck {
public:
    explicit PasswordCheck(const Installation& installation);

    /// Blanks around the password do not count.
    Rights rightsOf(const QString& typed) const;

private:
    Passwords m_passwords;
    bool m_alternativeList;
};

/// Opens a company for work, with its client switches set.
std::unique_ptr<Company> openCompany(const Registry& registry, const Alkalmazo& employer,
                                     Access access = Access::Shared);

ClientSwitches clientSwitchesOf(const Registry& registry, const Alkalmazo& employer);

/// `legyedül`: a sole proprietor under flat-rate tax, with nobody else on the payroll.
bool worksAlone(const Company& company);

/// The parameters in force from the login until a month is chosen: those of 1 January.
Zanparm openingParameters(const Company& company);

/// Whether an update has brought a new structure since the company was last opened. Earlier years are left alone.
bool needsStructureCheck(const Installation& installation, const Alkalmazo& employer, Date today);

} // namespace zan
