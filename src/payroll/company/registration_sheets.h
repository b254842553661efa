#pragma once

#include "report/report_data.h"
#include "store/row.h"

namespace zan {

class Prompter;
class Registry;

/// The layout runs over `alkalmazo`, each company with its row of `zanlibs`. `mb` is the representative's registry row
/// and `zantovar` the contact person, blank where there is none.
struct RegistrationSheet {
    QString layout;
    ReportData data;
};

/// Asks which of the pension registry's sheets are wanted, of one company or of all. Only layouts that exist are
/// offered.
std::vector<RegistrationSheet> registrationSheets(const Registry& registry, int year, RecNo currentCompany,
                                                  const std::function<bool(const QString&)>& layoutExists,
                                                  Prompter& prompter);

} // namespace zan
