#pragma once

#include "payroll/company/company.h"
#include "payroll/company/installation.h"

#include <QTemporaryDir>

namespace zan::test {

/// An installation in a temporary folder, with the main company of one tax year open.
class TestCompany {
public:
    explicit TestCompany(int year = 2025);

    Installation& installation() { return *m_installation; }
    Company& company() { return *m_company; }
    Database& db() { return m_company->db(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Installation> m_installation;
    std::unique_ptr<Company> m_company;
};

} // namespace zan::test
