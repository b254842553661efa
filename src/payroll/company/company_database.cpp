#include "payroll/company/company_database.h"

#include "expr/scope.h"
#include "payroll/rules/identifiers.h"

namespace zan {

CompanyDatabase::CompanyDatabase(const QString& path, Mode mode) : Database(path, mode)
{
    expr::Functions procedures;
    procedures.add("zanszem_", 1, 1, [](expr::Arguments a) -> Value { return zanszem_(a[0].text()); });
    procedures.add("checksum", 2, 2, [](expr::Arguments a) -> Value { return checksum(a[0].text(), a[1].logical()); });
    setRuleFunctions(procedures);
}

} // namespace zan
