#pragma once

#include "rows/alkalmazo.h"
#include "store/database.h"

#include <memory>
#include <optional>

namespace zan {

class Installation;

/// Rules of single client firms, each recognised by the beginning of its tax number.
struct ClientSwitches {
    bool wendrik = false;
    bool korvet = false;
    bool salmuz = false;
    bool tiremo = false;
    bool fenkar = false;
};

/// What the shared rules know of one employer's open tax year. The open company is one; the rules ask no more of it.
class CompanyYear {
public:
    virtual ~CompanyYear() = default;

    virtual Database& db() = 0;
    virtual const Database& db() const = 0;
    virtual const Installation& installation() const = 0;
    /// The absolute path of the company's data folder.
    virtual const QString& folder() const = 0;
    /// The tax year.
    virtual int ev() const = 0;
    virtual const Alkalmazo& employer() const = 0;
    virtual const ClientSwitches& switches() const = 0;
    /// The same company's database of the year before, read-only; null when there is none.
    virtual std::unique_ptr<Database> openPreviousYear() const = 0;
    /// The registry row of the year's main company, the firm that keeps the books of the others.
    virtual std::optional<Alkalmazo> mainCompanyOfYear() const = 0;
};

} // namespace zan
