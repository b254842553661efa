/*
 * Resolves the names and procedure calls of an expression. Variables looks in its own tables first
 * and then asks its outer scope, so an inner entry hides an outer one. An empty optional means
 * "unknown here" and keeps the search going, whereas a null value counts as found and ends it.
 */
#include "expr/scope.h"

#include "core/error.h"
#include "expr/built_ins.h"

namespace zan::expr {
namespace {

// Drops the alias m, so that m.ev and ev share the key "ev"; other aliases remain part of the key.
QString keyOf(const Name& name)
{
    return name.isVariable() ? name.field : name.toString();
}

} // namespace

Name Name::parse(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    const qsizetype point = lower.indexOf(u'.');
    // Only the first point divides: "a.b.c" has the alias "a" and the field "b.c".
    return point < 0 ? Name{{}, lower} : Name{lower.left(point), lower.mid(point + 1)};
}

QString Name::toString() const
{
    return alias.isEmpty() ? field : alias + u'.' + field;
}

std::optional<Value> Scope::call(const QString&, Arguments, const Scope&) const
{
    return std::nullopt;
}

Functions& Functions::add(const QString& name, int fewest, int most, Plain function)
{
    // Wrapped to ignore the scope, so that an entry needs to hold one kind of function only.
    return add(name, fewest, most,
               [function = std::move(function)](Arguments arguments, const Scope&) { return function(arguments); });
}

Functions& Functions::add(const QString& name, int fewest, int most, Scoped function)
{
    // A second procedure of the same name replaces the first.
    m_entries.insert(name.toLower(), {fewest, most, std::move(function)});
    return *this;
}

std::optional<Value> Functions::call(const QString& lowerCaseName, Arguments arguments, const Scope& scope) const
{
    const auto entry = m_entries.constFind(lowerCaseName);
    if (entry == m_entries.constEnd())
        return std::nullopt;
    // A known name with a wrong count throws, so no outer scope is tried for it.
    if (std::ssize(arguments) < entry->fewest || std::ssize(arguments) > entry->most)
        throw Error(ErrorKind::Expression, wrongArgumentCount(lowerCaseName));
    return entry->function(arguments, scope);
}

Variables& Variables::set(const QString& name, Value value)
{
    m_values.insert(keyOf(Name::parse(name)), std::move(value));
    return *this;
}

std::optional<Value> Variables::value(const Name& name) const
{
    if (const auto found = m_values.constFind(keyOf(name)); found != m_values.constEnd())
        return *found;
    return m_outer ? m_outer->value(name) : std::nullopt;
}

std::optional<Value> Variables::call(const QString& function, Arguments arguments, const Scope& caller) const
{
    if (auto result = m_functions.call(function, arguments, caller))
        return result;
    return m_outer ? m_outer->call(function, arguments, caller) : std::nullopt;
}

} // namespace zan::expr
