#pragma once

#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/install/made_up_people.h"
#include "payroll/install/starting_codes.h"
#include "rows/zanalk.h"
#include "rows/zantovar.h"

#include <QTemporaryDir>

namespace zan::test {

enum class Content {
    Empty,     ///< Bare tables.
    Installed, ///< What the installer gives: the year's law, dictionaries and titles, but no persons.
    Sample,    ///< The same with the 40 persons of the sample company.
};

/// An installation in a temporary folder, with the main company of one tax year open. It has no passwords, and it
/// uses the shipped files of the build.
class TestCompany {
public:
    explicit TestCompany(int year = 2025, Content content = Content::Installed);

    Installation& installation() { return *m_installation; }
    Company& company() { return *m_company; }
    Database& db() { return m_company->db(); }
    /// Lets another user have the company alone. Only `installation()` may be used afterwards.
    void close() { m_company.reset(); }

    /// An unstored employee with valid identifiers of his own: a man who turns 40 in the tax year, in full time on a
    /// monthly wage. Who changes `zan116` changes the contribution base `zan63` with it.
    Zantovar plainEmployee(const QString& name = "Teszt Elek", const Number& monthlyPay = 400'000);
    /// The same, stored.
    Zantovar addEmployee(const QString& name = "Teszt Elek", const Number& monthlyPay = 400'000);
    Zanalk addContractor(const QString& name = "Megbízott Miklós");

    /// For valid identifiers and bank accounts of any other kind.
    install::MadeUpPeople& people() { return m_people; }

private:
    install::MadeUpPerson personNamed(const QString& name);

    QTemporaryDir m_folder;
    std::unique_ptr<Installation> m_installation;
    std::unique_ptr<Company> m_company;
    install::MadeUpPeople m_people;
};

} // namespace zan::test
