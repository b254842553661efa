/*
 * Builds the table of identifier tests for rules, each entry turning expression arguments into the
 * plain text or flag that its function takes.
 */
#include "store/rule_procedures.h"

#include "core/identifiers.h"
#include "core/text.h"

namespace zan {
namespace {

/// Scopes pad a stored text to its column's width; one left out reads as blank.
QString textOf(expr::Arguments arguments, std::size_t i)
{
    return i < arguments.size() ? trimRight(arguments[i].text()) : QString();
}

bool flagOf(expr::Arguments arguments, std::size_t i)
{
    // A flag left out is false, so checksum with one argument runs as if false were given.
    return i < arguments.size() && arguments[i].logical();
}

} // namespace

const expr::Functions& ruleProcedures()
{
    // Filled at the first call and kept for the whole run, so the returned reference stays valid
    // and later calls cost nothing.
    static const expr::Functions functions = [] {
        using Arguments = expr::Arguments;
        expr::Functions all;
        all.add("szuldate", 1, 1, [](Arguments a) -> Value { return szuldate(textOf(a, 0)); });
        all.add("checksum", 1, 2, [](Arguments a) -> Value { return checksum(textOf(a, 0), flagOf(a, 1)); });
        all.add("zanszem_", 1, 1, [](Arguments a) -> Value { return zanszem_(textOf(a, 0)); });
        all.add("bankell", 1, 2, [](Arguments a) -> Value { return bankell(textOf(a, 0)); });
        all.add("checkcdv", 1, 1, [](Arguments a) -> Value { return checkcdv(textOf(a, 0)); });
        return all;
    }();
    return functions;
}

} // namespace zan
