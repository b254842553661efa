/*
 * Registers the general expression functions on a database as soon as it is opened.
 */
#include "payroll/company/company_database.h"

#include "payroll/rules/expression_functions.h"

namespace zan {

CompanyDatabase::CompanyDatabase(const QString& path, Mode mode) : Database(path, mode)
{
    setRuleFunctions(generalFunctions());
}

} // namespace zan
