#pragma once

#include "core/prompter.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zan {
class CompanyScope;
class Database;
} // namespace zan

// The condition of an own list is never typed: it is built from operands, data operations, comparisons and links.
namespace zan::ownlists {

/// An entry of the operand list: a field, the system date, or one of the two parameters.
struct Operand {
    enum class Kind { Field, Fixed, Variable };
    QString caption;
    QString expression = {}; ///< "ZANTOVAR.ZAN12", "DATE()"
    QChar type = {};         ///< N, C, D or L
    Kind kind = Kind::Field;
};

/// An entry of the operation, comparison or link list. In a template "..." stands for the operand or the part so
/// far, and "?" for what the user types.
struct Step {
    QString caption;
    QString code;
    QChar result = {};       ///< Of an operation; none for an arithmetic operator.
    QString offeredFor = {}; ///< Of an operation: the type letters.
};

std::span<const Step> dataOperations();
std::span<const Step> comparisons();
std::span<const Step> links();
/// The operations for an operand of this type, in their order.
std::vector<Step> operationsFor(QChar type);

/// "fix paraméter", "vált.paraméter", the fields of both tables and "Rendszerdátum".
std::vector<Operand> operandsOf(const Database& db, const QString& firstTable, const QString& secondTable);

/// After the editor's "Kész": the parameters, then of each table the fields not chosen for the line and the chosen
/// ones in line order; no system date.
std::vector<Operand> operandsAfterChoosing(const Database& db, const QString& firstTable, const QString& secondTable,
                                           const QStringList& chosen);

/// The type letter of an expression's value on the current rows; nothing if it is no expression there.
using TypeOf = std::function<std::optional<QChar>(const QString& expression)>;
/// Evaluates on the first rows of the list's tables.
TypeOf typeOnFirstRows(const Database& db, CompanyScope& scope, const QString& firstTable, const QString& secondTable);

class ConditionBuilder {
public:
    enum List { Operands, Operations, ComparisonList, Links };

    /// Starts from the stored condition and its wording.
    ConditionBuilder(const QString& wording, const QString& expression, TypeOf typeOf, Prompter& prompter);

    void chooseOperand(const Operand& operand);
    void chooseOperation(const Step& operation);
    void chooseComparison(const Step& comparison);
    void chooseLink(const Step& link);
    /// The right click: the link applied to the whole condition.
    void applyLinkToWhole(const Step& link);
    /// "Kész". True when the condition is logical, or empty; then condition() and wording() are to be stored.
    bool done();
    /// "Törlés": the part, or the whole condition when no part is begun.
    void clear();
    /// The tables of the list were chosen again: what is built so far stays, and is typed on their rows.
    void typeOn(TypeOf typeOf) { m_typeOf = std::move(typeOf); }

    bool isEnabled(List list) const { return m_enabled[list]; }
    /// What the operation list offers now.
    const std::vector<Step>& offeredOperations() const { return m_operations; }

    const QString& partText() const { return m_partText; }
    const QString& partExpression() const { return m_partExpression; }
    QChar partType() const { return m_partType; }
    const QString& wholeText() const { return m_wholeText; }
    const QString& wholeExpression() const { return m_wholeExpression; }
    /// Whether a part is under construction, which blocks the save.
    bool isBuilding() const { return !m_partText.isEmpty(); }

    /// What "Kész" gave: `lst29` and `lst30`, stored together.
    const QString& condition() const { return m_condition; }
    const QString& wording() const { return m_wording; }

private:
    void enableOnly(std::initializer_list<List> lists);
    QString ask(const QString& prompt, const QString& suggested);
    void refuse(const QString& why);

    TypeOf m_typeOf;
    Prompter& m_prompter;
    QString m_partText;
    QString m_partExpression;
    QChar m_partType;
    QString m_operand;
    QString m_wholeText;
    QString m_wholeExpression;
    QString m_condition;
    QString m_wording;
    std::vector<Step> m_operations;
    bool m_enabled[4] = {};
};

} // namespace zan::ownlists
