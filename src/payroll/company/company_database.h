#pragma once

#include "store/database.h"

namespace zan {

/// A company's database with the procedures that its field rules call. Whatever writes persons opens it as this.
class CompanyDatabase : public Database {
public:
    explicit CompanyDatabase(const QString& path, Mode mode = Mode::ReadWrite);
};

} // namespace zan
