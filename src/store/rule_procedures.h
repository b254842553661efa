#pragma once

#include "expr/scope.h"

namespace zan {

/// The identifier tests that the columns' rules call (`zanszem_`, `checksum`, ...). Every database has them, however
/// it is opened; the program's other procedures are added to these.
const expr::Functions& ruleProcedures();

} // namespace zan
