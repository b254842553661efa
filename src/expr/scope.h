#pragma once

#include "core/value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>

namespace zan {
class Clock;
}

namespace zan::expr {

/// A name in an expression, in lower case: `zantovar.zan12`, `m.ev` (the alias "m"), or `zan12` (no alias).
struct Name {
    QString alias;
    QString field;

    /// From "ZANTOVAR.ZAN12" or "zan12".
    static Name parse(const QString& text);
    QString toString() const;
    bool isVariable() const { return alias == u'm'; }

    bool operator==(const Name&) const = default;
};

using Arguments = std::span<const Value>;

/// Everything that an expression can see. An expression only reads; it has no way to change anything.
class Scope {
public:
    virtual ~Scope() = default;

    /// Nothing if the name is unknown.
    virtual std::optional<Value> value(const Name& name) const = 0;

    /// A function that is not built into the language, by its lower-case name; nothing if it is unknown.
    /// `caller` is the scope of the expression itself: pass it on, so that a procedure sees the innermost rows.
    virtual std::optional<Value> call(const QString& function, Arguments arguments, const Scope& caller) const;

    /// For DATE(), TIME() and two-digit years, which fail in a scope without a clock.
    virtual const Clock* clock() const { return nullptr; }

    /// What DTOC() and TRANSFORM() put between the parts of a date.
    virtual QChar dateSeparator() const { return u'.'; }
};

/// The program's own procedures that expressions may call by name. A scope answers call() from one of these.
class Functions {
public:
    using Plain = std::function<Value(Arguments)>;
    /// For a procedure that reads the current rows itself.
    using Scoped = std::function<Value(Arguments, const Scope&)>;

    /// The procedure is called only with `fewest` to `most` arguments. The case of the name does not matter.
    Functions& add(const QString& name, int fewest, int most, Plain function);
    Functions& add(const QString& name, int fewest, int most, Scoped function);

    bool contains(const QString& lowerCaseName) const { return m_entries.contains(lowerCaseName); }
    std::optional<Value> call(const QString& lowerCaseName, Arguments arguments, const Scope& scope) const;

private:
    struct Entry {
        int fewest = 0;
        int most = 0;
        Scoped function;
    };

    QHash<QString, Entry> m_entries;
};

/// A scope of named values and procedures, which asks an outer scope for whatever it lacks.
class Variables : public Scope {
public:
    Variables() = default;
    /// The outer scope or the clock must outlive this.
    explicit Variables(const Scope* outer) : m_outer(outer) {}
    explicit Variables(const Clock& clock) : m_clock(&clock) {}

    /// "ev" answers to both `ev` and `m.ev`; "zantovar.zan12" only to its whole name.
    Variables& set(const QString& name, Value value);
    Functions& functions() { return m_functions; }

    std::optional<Value> value(const Name& name) const override;
    std::optional<Value> call(const QString& function, Arguments arguments, const Scope& caller) const override;
    const Clock* clock() const override { return m_outer ? m_outer->clock() : m_clock; }
    QChar dateSeparator() const override { return m_outer ? m_outer->dateSeparator() : Scope::dateSeparator(); }

private:
    const Scope* m_outer = nullptr;
    const Clock* m_clock = nullptr;
    QHash<QString, Value> m_values;
    Functions m_functions;
};

} // namespace zan::expr
