#include "payroll/ownlists/condition_builder.h"

#include "core/text.h"
#include "expr/expression.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "store/database.h"

#include <QRegularExpression>

#include <memory>

namespace zan::ownlists {
namespace {

const QString noCondition = QStringLiteral("Leválogatási szempont nincs megadva");
const QString textOnly = QStringLiteral("Adattipus hiba! (Ez a művelet csak szöveg tipusra értelmezett)");
const QString logicalOnly = QStringLiteral("Adattipus hiba! (Ez a művelet csak logikai tipusra értelmezett)");

const Step operations[] = {
    {"plusz", "+", {}, "NCD"},
    {"mínusz", "-", {}, "NCD"},
    {"szorozva", "*", {}, "N"},
    {"osztva", "/", {}, "N"},
    {"számértéke", "VAL(...)", 'N', "C"},
    {"szám szöveg értéke", "STR(...)", 'C', "N"},
    {"dátum szöveg értéke", "DTOC(...)", 'C', "D"},
    {"szöveg eleje", "LEFT(...,?)", 'C', "C"},
    {"szöveg vége", "RIGHT(...,?)", 'C', "C"},
    {"szöveg közepe", "SUBSTR(...,?,?)", 'C', "C"},
    {"szöveg szava", "GetWordNum(...,?)", 'C', "C"},
    {"dátumértéke", "CTOD(...)", 'D', "C"},
    {"éve", "YEAR(...)", 'N', "D"},
    {"hónapja", "MONTH(...)", 'N', "D"},
    {"hete", "WEEK(...)", 'N', "D"},
    {"heti napszáma", "DOW(...)", 'N', "D"},
    {"hónap napja", "DAY(...)", 'N', "D"},
    // From the first day of the date's year, which is the first day of the month that it begins.
    {"év napja", "(...-GOMONTH(...-DAY(...)+1,1-MONTH(...))+1)", 'N', "D"},
};

const Step comparisonSteps[] = {
    {"egyenlő", "="},
    {"nem egyenlő", "#"},
    {"kisebb mint", "<"},
    {"nagyobb mint", ">"},
    {"kisebb vagy egyenlő", "<="},
    {"nagyobb vagy egyenlő", ">="},
    {"üres", "EMPTY(...)"},
    {"nem üres", "!EMPTY(...)"},
    {"NULL értékű", "ISNULL(...)"},
    {"nem NULL értékű", "!ISNULL(...)"},
    {"tartalmaz", "?$..."},
    {"nem tartalmaz", "!(?$...)"},
    {"része", "...$?"},
    {"nem része", "!(...$?)"},
    {"értékeken belüli", "BETWEEN(...,?,?)"},
    {"értékeken kívüli", "!BETWEEN(...,?,?)"},
};

const Step linkSteps[] = {
    {"kiértékelése", "(...)"},
    {"tagadása", "!(...)"},
    {"és", " .AND. "},
    {"vagy", " .OR. "},
};

QChar typeLetter(FieldType type)
{
    switch (type) {
    case FieldType::Number:
    case FieldType::Currency: return 'N';
    case FieldType::Date: return 'D';
    case FieldType::Logical: return 'L';
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return 'C';
}

QChar typeLetter(const Value& value)
{
    return value.isNumber() ? 'N' : value.isDate() ? 'D' : value.isLogical() ? 'L' : 'C';
}

/// Every occurrence of the operand that stands as a whole, not as the beginning of a longer name.
QString replaceWhole(const QString& text, const QString& operand, const QString& by)
{
    const QRegularExpression whole("(?<![\\w.])" + QRegularExpression::escape(operand) + "(?![\\w(])",
                                   QRegularExpression::UseUnicodePropertiesOption);
    return QString(text).replace(whole, by);
}

/// A typed value as the expression language writes it: a number as typed, a date between braces, a text quoted.
QString literal(const Value& value)
{
    if (value.isNumber())
        return value.number().toString();
    if (value.isDate())
        return u'{' + value.date().toString() + u'}';
    const QString text = trimRight(value.text());
    return !text.contains(u'"') ? u'"' + text + u'"' : !text.contains(u']') ? u'[' + text + u']' : u'\'' + text + u'\'';
}

} // namespace

std::span<const Step> dataOperations()
{
    return operations;
}

std::span<const Step> comparisons()
{
    return comparisonSteps;
}

std::span<const Step> links()
{
    return linkSteps;
}

std::vector<Step> operationsFor(QChar type)
{
    std::vector<Step> offered;
    for (const Step& step : operations) {
        if (step.offeredFor.contains(type))
            offered.push_back(step);
    }
    return offered;
}

std::vector<Operand> operandsOf(const Database& db, const QString& firstTable, const QString& secondTable)
{
    std::vector<Operand> operands{{"fix paraméter", {}, {}, Operand::Kind::Fixed},
                                  {"vált.paraméter", {}, {}, Operand::Kind::Variable}};
    for (const QString& name : {firstTable, secondTable}) {
        const Table* table = name.isEmpty() ? nullptr : db.table(name.toLower());
        if (!table)
            continue;
        for (const Column& column : table->columns)
            operands.push_back(
                {column.caption, name.toUpper() + u'.' + column.name.toUpper(), typeLetter(column.type)});
    }
    operands.push_back({"Rendszerdátum", "DATE()", 'D'});
    return operands;
}

std::vector<Operand> operandsAfterChoosing(const Database& db, const QString& firstTable, const QString& secondTable,
                                           const QStringList& chosen)
{
    std::vector<Operand> all = operandsOf(db, firstTable, secondTable);
    std::vector<Operand> operands(all.begin(), all.begin() + 2);
    for (const QString& table : {firstTable, secondTable}) {
        if (table.isEmpty())
            continue;
        const QString prefix = table.toUpper() + u'.';
        const auto ofTable = [&](const Operand& operand) { return operand.expression.startsWith(prefix); };
        for (const Operand& operand : all) {
            if (ofTable(operand) && !chosen.contains(operand.expression))
                operands.push_back(operand);
        }
        for (const QString& field : chosen) {
            const auto found = std::ranges::find(all, field, &Operand::expression);
            if (found != all.end() && ofTable(*found))
                operands.push_back(*found);
        }
    }
    return operands;
}

TypeOf typeOnFirstRows(const Database& db, CompanyScope& scope, const QString& firstTable, const QString& secondTable)
{
    const RowType* first = rowTypeNamed(firstTable);
    const RowType* second = secondTable.isEmpty() ? nullptr : rowTypeNamed(secondTable);
    if (!first)
        return [](const QString&) { return std::nullopt; };
    auto rows = std::make_shared<std::vector<std::unique_ptr<Row>>>();
    const auto firstOf = [&](const RowType* type) -> const Row* {
        if (!type || !db.table(type->name()))
            return nullptr;
        auto found = db.from(*type).rows();
        if (found.empty())
            return nullptr;
        rows->push_back(std::move(found.front()));
        return rows->back().get();
    };
    const Row* firstRow = firstOf(first);
    const Row* secondRow = firstOf(second);
    return [first, second, firstRow, secondRow, rows, &scope](const QString& text) -> std::optional<QChar> {
        try {
            const ListScope current(*first, firstRow, second, secondRow, scope);
            return typeLetter(expr::Expression(text).evaluate(current));
        } catch (const Error&) {
            return std::nullopt;
        }
    };
}

ConditionBuilder::ConditionBuilder(const QString& wording, const QString& expression, TypeOf typeOf, Prompter& prompter)
    : m_typeOf(std::move(typeOf)),
      m_prompter(prompter),
      m_wholeExpression(expression.trimmed()),
      m_condition(expression.trimmed()),
      m_wording(wording)
{
    if (!m_wholeExpression.isEmpty())
        m_wholeText = wording;
    m_operations.assign(std::begin(operations), std::end(operations));
    enableOnly({m_wholeExpression.isEmpty() ? Operands : Links});
}

void ConditionBuilder::enableOnly(std::initializer_list<List> lists)
{
    for (bool& enabled : m_enabled)
        enabled = false;
    for (const List list : lists)
        m_enabled[list] = true;
}

QString ConditionBuilder::ask(const QString& prompt, const QString& suggested)
{
    return m_prompter.egyinput(prompt, suggested).text().trimmed();
}

void ConditionBuilder::refuse(const QString& why)
{
    m_prompter.refuse(why);
}

void ConditionBuilder::chooseOperand(const Operand& operand)
{
    if (operand.kind == Operand::Kind::Variable)
        return;
    if (operand.kind == Operand::Kind::Fixed) {
        const Value suggested = m_partType == u'N'   ? Value(Number(0))
                                : m_partType == u'D' ? Value(Date())
                                                     : Value(QString());
        const Value typed = m_prompter.egyinput("fix paraméter", suggested);
        const QString shown = typed.isNumber() ? typed.number().toString()
                              : typed.isDate() ? typed.date().toString()
                                               : typed.text().trimmed();
        m_partText += "fix paraméter(" + shown + ") ";
        m_partExpression += literal(typed);
        if (m_typeOf(m_partExpression) == u'L') {
            m_partType = 'L';
            enableOnly({Links});
        } else {
            enableOnly({Operations, ComparisonList});
        }
        return;
    }
    m_partText += operand.caption + u' ';
    m_operand = operand.expression;
    m_partExpression += operand.expression;
    m_partType = operand.type;
    if (operand.type == u'L')
        return enableOnly({Links});
    m_operations = operationsFor(operand.type);
    enableOnly({Operations, ComparisonList});
}

void ConditionBuilder::chooseOperation(const Step& operation)
{
    if (operation.code.contains("...")) {
        m_partText += operation.caption + u' ';
        const bool wrapsWhole = m_partExpression.startsWith(u'(') || m_partExpression.startsWith("!(")
                                || !m_partExpression.contains(QRegularExpression("[-+*/=]")) || m_operand.isEmpty();
        QString result = QString(operation.code).replace("...", wrapsWhole ? m_partExpression : m_operand);
        const auto typeIn = [&](const QString& mark, const QString& suggested) {
            if (!result.contains(mark))
                return;
            const QString answer = ask(operation.caption, suggested);
            m_partText += "(" + answer + ") ";
            result.replace(mark, answer);
        };
        typeIn("?,?", " , ");
        typeIn("?", " ");
        m_partExpression = wrapsWhole ? result : replaceWhole(m_partExpression, m_operand, result);
        m_operand = result;
    } else {
        m_partText += operation.caption + u' ';
        m_partExpression += operation.code;
    }
    m_enabled[Links] = true;
    if (operation.result.isNull()) {
        enableOnly({Operands});
    } else if (operation.result != m_partType) {
        m_partType = operation.result;
        m_operations = operationsFor(m_partType);
    }
}

void ConditionBuilder::chooseComparison(const Step& comparison)
{
    const QString& code = comparison.code;
    if (code.contains("...") && code.contains(u'$') && m_partType != u'C')
        return refuse(textOnly);
    m_partText += comparison.caption + u' ';
    if (code.contains("...")) {
        QString result = QString(code).replace("...", m_partExpression);
        if (result.contains("?,?")) {
            const QString answer = ask(comparison.caption, " , ");
            m_partText += "(" + answer + ") ";
            result.replace("?,?", answer);
        }
        if (result.contains(u'?')) {
            const QString answer = ask(comparison.caption, " ");
            const QString value = result.contains(u'$') ? u'[' + answer + u']' : answer;
            m_partText += "(" + answer + ") ";
            result.replace(u'?', value);
        }
        m_partExpression = result;
        m_partType = 'L';
        enableOnly({Links});
    } else {
        m_partExpression += code;
        enableOnly({Operands});
    }
}

void ConditionBuilder::chooseLink(const Step& link)
{
    if (link.code.contains("...")) {
        if (m_partType != u'L')
            return refuse(logicalOnly);
        m_partText += link.caption + u' ';
        m_partExpression = QString(link.code).replace("...", m_partExpression);
        m_partType = 'L';
        return enableOnly({Links});
    }
    m_partText += link.caption + u' ';
    m_partExpression += link.code;
    m_wholeText += m_partText;
    m_wholeExpression += m_partExpression;
    m_partText.clear();
    m_partExpression.clear();
    m_partType = {};
    m_operand.clear();
    enableOnly({Operands});
}

void ConditionBuilder::applyLinkToWhole(const Step& link)
{
    if (!link.code.contains("..."))
        return;
    const QString whole = m_wholeExpression + m_partExpression;
    if (m_typeOf(whole) != u'L')
        return refuse(logicalOnly);
    m_wholeText += m_partText + link.caption + u' ';
    m_wholeExpression = QString(link.code).replace("...", whole);
    m_partText.clear();
    m_partExpression.clear();
    m_partType = {};
}

bool ConditionBuilder::done()
{
    if (!m_partText.isEmpty()) {
        enableOnly({Links});
        if (m_wholeExpression.isEmpty())
            m_wholeText.clear();
        m_wholeExpression += m_partExpression;
        m_wholeText += m_partText;
        m_partText.clear();
        m_partExpression.clear();
        m_partType = {};
        m_operand.clear();
    }
    if (m_wholeExpression.isEmpty()) {
        m_condition.clear();
        m_wording = noCondition;
        m_wholeText = noCondition;
        return true;
    }
    if (m_typeOf(m_wholeExpression) != u'L') {
        m_prompter.refuse("Hibás a feltételdefiníció, nem menthető!\n(" + m_wholeExpression
                              + ")\nKattintással tovább, ismétlés...",
                          Prompter::untilKey);
        m_wholeText.clear();
        m_wholeExpression.clear();
        enableOnly({Operands});
        return false;
    }
    m_condition = m_wholeExpression;
    m_wording = m_wholeText;
    return true;
}

void ConditionBuilder::clear()
{
    if (m_partText.isEmpty() && !m_wholeText.isEmpty()) {
        m_wholeText.clear();
        m_wholeExpression.clear();
    } else {
        m_partText.clear();
        m_partExpression.clear();
        m_partType = {};
        m_operand.clear();
    }
    enableOnly({Operands});
}

} // namespace zan::ownlists
