/*
 * Makes the payroll rules callable by name from expressions. Two tables pair a name and its
 * argument counts with a function: general procedures see only their arguments, company procedures
 * also get the Rulebook and the caller's scope. generalFunctions() builds the first set once;
 * companyFunctions() copies it and adds the second, with one Rulebook shared by the closures.
 * CompanyScope loads the employer's columns, the month's parameters and date limits as variables
 * and installs those functions, which read some of the variables, such as ho and par_modat, back
 * through the scope.
 */
#include "payroll/rules/expression_functions.h"

#include "core/cash_denominations.h"
#include "core/clock.h"
#include "core/identifiers.h"
#include "core/text.h"
#include "expr/expression.h"
#include "expr/lenient.h"
#include "payroll/rules/addresses.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/currency.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/export_fields.h"
#include "payroll/rules/field_text.h"
#include "payroll/rules/insured_periods.h"
#include "payroll/rules/last_reported.h"
#include "payroll/rules/leave_quota.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/month_figures.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/nyenyi_record.h"
#include "payroll/rules/other_obligations.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/person_names.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/return_codes.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/status.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"
#include "store/row_scope.h"
#include "store/rule_procedures.h"

#include <algorithm>

namespace zan {
namespace {

/// Years, months and codes come as numbers or as texts.
int wholeOf(const Value& value)
{
    // A text goes through parseLeading(), so "03" gives 3 just as the number 3 does.
    return (value.isText() ? Number::parseLeading(value.text()) : value.number()).toInt();
}

/// The arguments of a call, counted from 0. One that is left out reads as blank.
class Given {
public:
    explicit Given(expr::Arguments arguments) : m_arguments(arguments) {}

    bool has(std::size_t i) const { return i < m_arguments.size(); }
    // Reading past the end is allowed and yields a blank Value, so optional arguments need has()
    // only where a missing one differs from a blank one.
    Value operator[](std::size_t i) const { return has(i) ? m_arguments[i] : Value(); }

    /// Scopes pad a stored text to its column's width.
    QString text(std::size_t i) const { return trimRight((*this)[i].text()); }
    Number number(std::size_t i) const { return (*this)[i].number(); }
    Date date(std::size_t i) const { return (*this)[i].date(); }
    bool flag(std::size_t i) const { return (*this)[i].logical(); }
    int whole(std::size_t i) const { return wholeOf((*this)[i]); }

    /// From "202503".
    Month yearAndMonth(std::size_t i) const { return has(i) ? Month(whole(i) / 100, whole(i) % 100) : Month(); }
    /// Nothing where another type stands for "not given".
    std::optional<Number> numberIfAny(std::size_t i) const
    {
        return (*this)[i].isNumber() ? std::optional(number(i)) : std::nullopt;
    }

private:
    expr::Arguments m_arguments;
};

/// A call of a procedure that looks at the company and at what is current in the caller's scope.
struct Call : Given {
    // Both are references: the closure in companyFunctions() keeps the Rulebook alive, the scope
    // belongs to the caller, and a Call is meant for one run only.
    const Rulebook& rules;
    const expr::Scope& scope;

    const Database& db() const { return rules.db(); }
    Value variable(const QString& name) const { return scope.value({"m", name}).value_or(Value()); }
    // ho is a text in CompanyScope, hence wholeOf(). A missing or zero month counts as 1; nothing
    // here caps it at 12.
    int month() const { return std::max(wholeOf(variable("ho")), 1); }

    const Zanparm& par() const
    {
        const std::vector<Zanparm>& rows = rules.parameterRows();
        // The row whose date stands in m.par_modat goes before the month's own, so a procedure
        // calculates with the same parameters that the expression sees as variables.
        const auto named = std::ranges::find(rows, variable("par_modat").date(), &Zanparm::par_modat);
        return named != rows.end() ? *named : rules.parameters(month());
    }

    std::optional<Zantovar> employeeIfAny() const
    {
        std::optional<Value> id = scope.value({"zantovar", "zan11"});
        // Tried only when the qualified name is unknown, not when it is blank. The bare name is
        // one that ContractorVariables can answer with a contractor's alk11.
        if (!id)
            id = scope.value({"", "zan11"});
        return id ? findEmployee(db(), trimRight(id->text())) : std::nullopt;
    }
    Zantovar employee() const { return employeeIfAny().value_or(Zantovar()); }

    /// The person of the export: `m.zan11`, else the current employee.
    QString personId() const
    {
        const Value id = variable("zan11");
        // Unlike in employeeIfAny(), a variable goes first here, and an empty text in it still
        // wins because only null is passed over. The identifier is not looked up, and with none in
        // scope the result is an empty text.
        if (!id.isNull())
            return trimRight(id.text());
        const std::optional<Value> current = scope.value({"zantovar", "zan11"});
        return trimRight(current.value_or(scope.value({"", "zan11"}).value_or(QString())).text());
    }

    /// The calendar row of the month in the first argument; blank when the calendar lacks it.
    Bernap calendarRow() const
    {
        // Without an argument the current month m.ho is meant. find() gives null for a month the
        // calendar lacks, which becomes a blank row, so callers need no check.
        const Bernap* row = rules.calendar().find((*this)[0].isBlank() ? month() : whole(0));
        return row ? *row : Bernap();
    }

    /// The rulebook of the year whose table an argument names: a caller's copy of last year's has a name of its own.
    const Rulebook* yearOfTable(std::size_t i, QStringView ownName) const
    {
        // With the own name "zanlevon", a missing argument or "ZANLEVON" means this year, and
        // another name means last year. Last year's pointer may be null, so callers test it.
        return !has(i) || text(i).compare(ownName, Qt::CaseInsensitive) == 0 ? &rules : rules.previousYear();
    }
};

struct GeneralProcedure {
    const char* name;
    int fewest;
    int most;
    // A plain function pointer keeps the table constexpr, so lambdas placed in it cannot capture.
    Value (*run)(const Given&);
};

struct CompanyProcedure {
    const char* name;
    int fewest;
    int most;
    Value (*run)(const Call&);
};

Value overlap(const Given& a)
{
    // A number in fifth place decides before anything else and has the others read as dates.
    // Otherwise the type of the first argument alone picks texts or dates.
    if (a[4].isNumber())
        return ido_atfedes(a.date(0), a.date(1), a.date(2), a.date(3), a.whole(4));
    if (a[0].isText())
        return ido_atfedes(a.text(0), a.text(1), a.text(2), a.text(3));
    return ido_atfedes(a.date(0), a.date(1), a.date(2), a.date(3));
}

Value monthColumn(const Given& a)
{
    return a[1].isNumber() ? bermezo(a.whole(0), a.whole(1)) : bermezo(a.whole(0), a[1].text());
}

/// The town flag of the address procedures is any second argument.
Town townOf(const Given& a)
{
    return a.has(1) ? Town::First : Town::Absent;
}

Value nameOfMonth(const Given& a)
{
    const MonthLanguage language = a.flag(2) ? MonthLanguage::English : MonthLanguage::Hungarian;
    return hava(a.whole(0), a.numberIfAny(1).value_or(0).toInt(), language);
}

// Each row gives the name, the fewest and the most arguments and the function. Arguments between
// the two counts may be absent, so the function must cope with a blank there.
constexpr GeneralProcedure generalProcedures[] = {
    {"ido_atfedes", 4, 5, overlap},
    {"bermezo", 1, 2, monthColumn},
    {"hava", 1, 3, nameOfMonth},
    {"munkanap", 1, 3, [](const Given& a) -> Value { return trim(munkanap(a.date(0))); }},

    {"nyugjog", 2, 2, [](const Given& a) -> Value { return nyugjog(a.text(0), a.date(1)); }},
    {"kiskoru", 2, 2, [](const Given& a) -> Value { return kiskoru(a.text(0), a.date(1)); }},

    {"zanellatas", 2, 2, [](const Given& a) -> Value { return zanellatas(a.whole(0), a.text(1)); }},
    {"kitöltött", 3, 3, [](const Given& a) -> Value { return kitoltott(a.whole(0), a.whole(1), a.text(2)); }},
    {"ekho_kod", 0, 0, [](const Given&) -> Value { return ekho_kod(); }},
    {"gy4kedv_jogcim", 1, 1, [](const Given& a) -> Value { return gy4kedv_jogcim(a.text(0)); }},
    {"am25kedv_jogcim", 1, 1, [](const Given& a) -> Value { return am25kedv_jogcim(a.text(0)); }},
    {"anya30kedv_jogcim", 1, 1, [](const Given& a) -> Value { return anya30kedv_jogcim(a.text(0)); }},

    {"kerekit", 1, 1, [](const Given& a) -> Value { return kerekit(a.number(0)); }},
    {"tele_num", 1, 1, [](const Given& a) -> Value { return a[0].isText() ? tele_num(a.text(0)) : QString(); }},
    {"onespace", 1, 1, [](const Given& a) -> Value { return onespace(a.text(0)); }},

    {"mproper", 1, 1, [](const Given& a) -> Value { return MProper(a.text(0)); }},
    {"csaladnev", 1, 1, [](const Given& a) -> Value { return csaladnev(a.text(0)); }},
    {"utonev", 1, 1, [](const Given& a) -> Value { return utonev(a.text(0)); }},
    {"utonev1", 1, 1, [](const Given& a) -> Value { return utonev1(a.text(0)); }},
    {"utonev2", 1, 1, [](const Given& a) -> Value { return utonev2(a.text(0)); }},
    {"cim_irsz", 2, 2, [](const Given& a) -> Value { return cim_irsz(a[0], a.text(1)); }},
    {"cim_utca", 1, 2, [](const Given& a) -> Value { return cim_utca(a.text(0), townOf(a)); }},
    {"cim_utjel", 1, 2, [](const Given& a) -> Value { return cim_utjel(a.text(0), townOf(a)); }},
    {"cim_hazszam", 1, 2, [](const Given& a) -> Value { return cim_hazszam(a.text(0), townOf(a)); }},
    {"cim_emelet", 1, 2, [](const Given& a) -> Value { return cim_emelet(a.text(0), townOf(a)); }},
    {"cim_ajto", 1, 2, [](const Given& a) -> Value { return cim_ajto(a.text(0), townOf(a)); }},
    // The export puts the contractor's columns into its scope itself (ContractorVariables): a call only evaluates.
    {"zan_var", 0, 1, [](const Given&) -> Value { return true; }},
    {"xml_szöveg", 1, 1, [](const Given& a) -> Value { return xmlEscaped(a[0].isText() ? a.text(0) : ""); }},
};

Value itemValue(const Call& c)
{
    return c.has(2) ? szoertek(c.rules, c.whole(0), c.text(1), c.text(2)) : szoertek(c.rules, c.whole(0), c.text(1));
}

Value fieldText(const Call& c)
{
    const auto wholeIfAny = [&](int i) { return c[i].isNumber() ? std::optional(c.whole(i)) : std::nullopt; };
    // The first argument is the field's name as a text, not its value. It is used twice: parsed,
    // to find the column's definition, and evaluated in the caller's scope, to get the value to
    // format.
    const expr::Name name = expr::Name::parse(c.text(0));
    const Table* table = c.db().table(name.alias);
    return trans_form(c.rules, expr::valueOrNull(c.text(0), c.scope), table ? table->column(name.field) : nullptr,
                      {wholeIfAny(1), wholeIfAny(2), c[3].isText() ? c.text(3) : QString()});
}

Value cardTotal(const Call& c)
{
    if (!c[0].isText())
        return QString();
    // The amounts are not arguments; they are read by name from the caller's scope, which
    // therefore has to hold ossz, keret and marad for the flagged form, or osszesen for the other.
    const auto amount = [&](const char* name) { return expr::valueOrNull(name, c.scope).number(); };
    return c.flag(1) ? kartossz(c.text(0), amount("ossz"), amount("keret"), amount("marad"))
                     : kartossz(c.text(0), amount("osszesen"));
}

Value workingDays(const Call& c)
{
    // A null among two given arguments gives 0. has(1) is needed, since a call without arguments
    // also reads as null but asks for the whole month.
    if (c.has(1) && (c[0].isNull() || c[1].isNull()))
        return 0;
    const PaidHolidays holidays = c.has(2) ? PaidHolidays::Counted : PaidHolidays::LeftOut;
    if (c[0].isDate() && c[1].isDate() && !c[0].isBlank())
        return munka_napok(c.rules.calendar(), c.date(0), c.date(1), holidays);
    // A current calendar row in scope decides the month before m.ho does.
    const std::optional<Value> current = c.scope.value({"bernap", "honap"});
    const Bernap& row = c.rules.calendar().month(current ? wholeOf(*current) : c.month());
    const bool byNumbers = c[0].isNumber() && c[1].isNumber();
    // (5, 10) counts from day 5 to day 10 of the row's month; anything but two numbers asks for
    // days 1 to 31, whatever the month's length.
    return munka_napok(row, byNumbers ? c.whole(0) : 1, byNumbers ? c.whole(1) : 31, holidays);
}

Value missingDays(const Call& c)
{
    // Without a current employee a blank row is used here, and its identifier then goes into the
    // absence query.
    const Zantovar employee = c.employee();
    const std::vector<Zantavol> absences = absencesOf(c.db(), employee.zan11, c.rules.ev(), c.whole(0));
    return hiany_nap(c.rules.calendar(), employee, c.whole(0), absences).toText();
}

Value reachedRetirementAge(const Call& c)
{
    // Evaluating DATE() in the caller's scope, and not asking the system directly, leaves today's
    // date to that scope.
    const Date date = c[1].isDate() ? c.date(1) : expr::Expression("DATE()").evaluate(c.scope).date();
    return nyugjog_2009(c.text(0), date);
}

Value legalStatus(const Call& c)
{
    const std::optional<Zantovar> employee = c.employeeIfAny();
    // The pointer leads into the local optional, so bejel_jogcim() may use it only during the
    // call.
    return bejel_jogcim(c.rules.employer(), employee ? &*employee : nullptr);
}

Value fundColumn(const Call& c)
{
    // The column is checked first, so an unknown name gives an empty text without a search for the
    // payee. A known column of a person without a payee comes from a blank Zanatut and keeps its
    // type.
    const int column = Zanatut::rowType().indexOf(c.text(2));
    return column < 0 ? QString() : magnyug(c.rules, c.whole(0), c.text(1)).value_or(Zanatut()).get(column);
}

Value occasionalSum(const Call& c)
{
    if (!c.has(2))
        return 0;
    // The third argument is the source of an expression. It is parsed once and then evaluated for
    // each item passed in, with that item's columns laid over the caller's scope.
    const expr::Expression amount(c.text(2));
    return megmagnyug(c.db(), c.text(0), c.whole(1),
                      [&](const Zanber& item) { return amount.evaluate(RowScope(item, c.scope)).number(); });
}

Value garnishments(const Call& c)
{
    const Rulebook* year = c.yearOfTable(2, u"zanlevon");
    // A blank table name differs from the own name and would select last year; this test turns it
    // into 0 instead.
    if (!year || c[2].isBlank())
        return 0;
    // A fourth argument is the net amount and selects the limited sum in place of the recorded
    // one.
    return c.has(3) ? letilt(*year, c.text(0), c.whole(1), c.number(3)) : letilt(*year, c.text(0), c.whole(1));
}

Value monthFigure(const Call& c, QStringView table, Number (*figure)(const Rulebook&, const QString&, int))
{
    const Rulebook* year = c.yearOfTable(2, table);
    // The parameter's type picks the overload by person and month where a name such as egyeblev
    // has several. Year and blank name are treated as in garnishments().
    return year && !c[2].isBlank() ? figure(*year, c.text(0), c.whole(1)) : 0;
}

Value exchangeRate(const Call& c)
{
    // Without a currency text the rate is 1, which leaves an amount multiplied by it unchanged.
    return c[0].isText() ? devarfo(c.db(), c.text(0), c[1].isDate() ? std::optional(c.date(1)) : std::nullopt) : 1;
}

Value employerTaxRate(const Call& c)
{
    return c[0].isNumber() ? gakulcs(c.whole(0), c.has(1) ? c.whole(1) : c.rules.ev()) : 0;
}

Value supplementedBase(const Call& c)
{
    // The last three keep a missing argument apart from a given 0; the second makes no difference
    // between them.
    return szuper_brutto(c.par(), c.rules.ev(), c.number(0),
                         {c.numberIfAny(1).value_or(0).toInt(), c.numberIfAny(2), c.numberIfAny(3), c.numberIfAny(4)});
}

Value paidLeaveQuota(const Call& c)
{
    const LeaveQuota quota = c.flag(3) ? LeaveQuota::BaseOnly : LeaveQuota::ByAge;
    return fizszab_nap(c.rules.ev(), c.text(0), c.date(1), c.date(2), quota);
}

/// The second and third arguments of the lump sums: a count of days, or an end and a start.
ExemptDays exemptDaysOf(const Call& c)
{
    // A number is taken as a count of days: (base, 20) gives {20, 0}, and a nonblank third
    // argument gives {20, 1}. Otherwise the end date comes before the start, and a missing start
    // becomes an empty date.
    if (c[1].isNumber())
        return {c.number(1), c[2].isBlank() ? 0 : 1};
    return {c.date(1), c[2].isDate() ? c.date(2) : Date()};
}

Value creditLimit(const Call& c)
{
    // The argument's value is not read; its presence selects CreditLimit::Additional.
    return adojov_hatar(c.rules, c.par(), c.has(0) ? CreditLimit::Additional : CreditLimit::Withdrawal);
}

Value taxCredit(const Call& c)
{
    return c.has(1) ? adojov_2000(c.rules, c.par(), c.month(), c.number(0), c.number(1), c.number(2))
                    : adojov_2000(c.rules, c.par(), c.number(0));
}

Value quarterFigure(const Call& c)
{
    // The employee is read from the database by identifier, so a person without a stored row gives
    // 0.
    const std::optional<Zantovar> employee = findEmployee(c.db(), c.personId());
    if (!employee)
        return 0;
    // Whether m.mnyp holds anything goes in as a flag; its content does not matter.
    return negyedevi(c.rules, c.par(), *employee, c.whole(0), c.number(1), !c.variable("mnyp").isBlank());
}

Value certificateHasFigures(const Call& c)
{
    // igazolk_nyom() calls this for one column name after another until an amount is above 0. The
    // name is lowered for the scope, and a column missing there counts as 0.
    return igazolk_nyom(c.db(), [&](const QString& column) {
        return c.scope.value({"adobev", column.toLower()}).value_or(Value()).number();
    });
}

/// The insured person's identity record, from the current `zantovar` row.
Value insuredRecord(const Call& c)
{
    const auto column = [&](const char* name) {
        std::optional<Value> value = c.scope.value({"zantovar", name});
        // The bare name also reaches what ContractorVariables shows for a contractor, for instance
        // zan22 as 2.
        if (!value)
            value = c.scope.value({"", name});
        return value && !value->isNull() ? *value : Value();
    };
    const auto text = [&](const char* name) { return column(name).isText() ? column(name).text() : QString(); };
    const Value citizenship = column("zan22");
    const int item = citizenship.isNumber() ? wholeOf(citizenship) : 0;
    const Value code = c.rules.dictionaries().szoertek(item, "ZAN22", "kod41");
    // The initialiser goes by position: these texts have to stay in the order of the record's
    // members.
    return nyenyi_bizt({text("zan11"), text("zan137"), text("zan12"), text("zan14"), text("zan21"), text("zan13"),
                        code.isText() ? code.text() : QString()});
}

/// The insured-period income record, from the period and the sums that the records export holds in its scope.
Value insuredIncome(const Call& c)
{
    // The other way round than in insuredRecord(): the bare name goes first and the m. variable is
    // the fallback.
    const auto column = [&](const char* name) {
        std::optional<Value> value = c.scope.value({"", name});
        if (!value)
            value = c.scope.value({"m", name});
        return value && !value->isNull() ? *value : Value();
    };
    const auto text = [&](const char* name) { return column(name).isText() ? column(name).text() : QString(); };
    const auto number = [&](const char* name) { return column(name).isNumber() ? column(name).number() : Number(); };
    const Zantovar employee = c.employee();
    const InsuredIncome income{text("hotol"),      text("hoig"),       text("tavoka"),
                               number("halmjov"),  number("hfizny"),   number("nybmjar"),
                               number("st15alap"), number("st25alap"), employee.zan64};
    const int ev = c.rules.ev();
    // bizkezd() and bizvege() settle the period's limits from hotol, hoig and tavoka, while income
    // hands on the texts as they were read.
    return nyenyi_jov(ev, bizkezd(ev, employee, income.hotol, "01", income.tavoka), bizvege(ev, employee, income.hoig),
                      income);
}

TaxTable taxTableOf(const Call& c)
{
    return c.flag(1) ? TaxTable::Wage1996 : TaxTable::General;
}

// clang-format off
constexpr CompanyProcedure companyProcedures[] = {
    {"szoertek", 2, 3, itemValue},
    {"trans_form", 1, 4, fieldText},
    {"kartossz", 1, 2, cardTotal},
    {"szotarban", 2, 2, [](const Call& c) -> Value {
        return c[0].isText() && c[1].isNumber() && szotarban(c.db(), c.text(0), c.whole(1)); }},
    {"jogcimvan", 1, 1, [](const Call& c) -> Value { return c[0].isNumber() && jogcimvan(c.db(), c.whole(0)); }},
    {"devjel", 1, 1, [](const Call& c) -> Value { return devjel(c.db(), c.text(0)); }},
    {"devarfo", 1, 2, exchangeRate},
    {"gakulcs", 0, 2, employerTaxRate},

    {"munka_napok", 0, 3, workingDays},
    {"hiany_nap", 1, 1, missingDays},
    {"unnep_nap", 1, 1, [](const Call& c) -> Value { return unnep_nap(c.rules.calendar(), c.employee(), c.whole(0)); }},
    {"fizszab_nap", 3, 4, paidLeaveQuota},
    {"betszab_nap", 4, 4, [](const Call& c) -> Value {
        return betszab_nap(c.rules.dictionaries(), c.rules.ev(), c.date(1), c.date(2), c.whole(3)); }},
    {"tavoka", 3, 3, [](const Call& c) -> Value {
        return tavoka(c.rules, c.employee(), c.whole(0), c.text(1), c.text(2)); }},
    {"bizkezd", 2, 3, [](const Call& c) -> Value {
        return bizkezd(c.rules.ev(), c.employee(), c.text(0), c.text(1), c.text(2)); }},
    {"bizvege", 1, 1, [](const Call& c) -> Value { return bizvege(c.rules.ev(), c.employee(), c.text(0)); }},

    {"nyugjog_2009", 1, 2, reachedRetirementAge},
    {"bejel_jogcim", 0, 0, legalStatus},
    {"diaktag", 1, 1, [](const Call& c) -> Value { return diaktag(c.rules, c.text(0)); }},
    {"zanstag", 1, 1, [](const Call& c) -> Value { return zanstag(c.rules, c.par(), c.text(0)); }},
    {"eu_tag", 1, 2, [](const Call& c) -> Value { return EU_tag(c.rules.ev(), c.text(0), c.flag(1)); }},
    {"gy4anya", 2, 2, [](const Call& c) -> Value { return gy4anya(c.db(), c.text(0), c.yearAndMonth(1)); }},
    {"am25kedv", 2, 2, [](const Call& c) -> Value { return am25kedv(c.db(), c.text(0), c.yearAndMonth(1)); }},
    {"anya30kedv", 2, 2, [](const Call& c) -> Value { return anya30kedv(c.db(), c.text(0), c.yearAndMonth(1)); }},
    {"am25limit", 2, 2, [](const Call& c) -> Value {
        // yearAndMonth() splits 202503 into 202503 / 100 = 2025 and 202503 % 100 = 3.
        return am25limit(c.db(), c.par(), c.text(0), c.yearAndMonth(1)); }},
    {"jarkedv", 2, 2, [](const Call& c) -> Value { return jarkedv(c.rules.employer(), c.text(0), c.yearAndMonth(1)); }},

    {"nyugjar", 2, 2, [](const Call& c) -> Value { return nyugjar(c.par(), c.number(0), c.flag(1)); }},
    {"tbjar", 2, 2, [](const Call& c) -> Value { return tbjar(c.par(), c.number(0), c.flag(1)); }},
    {"mvjar", 2, 2, [](const Call& c) -> Value { return mvjar(c.par(), c.number(0), c.flag(1)); }},
    {"eugyjar", 2, 3, [](const Call& c) -> Value { return eugyjar(c.par(), c.number(0), c.flag(1), c.flag(2)); }},
    {"majar", 2, 3, [](const Call& c) -> Value { return majar(c.par(), c.number(0), c.flag(1), c.yearAndMonth(2)); }},
    {"vajar", 2, 3, [](const Call& c) -> Value {
        return vajar(c.rules, c.par(), c.employee(), c.number(0), c.flag(1), c.yearAndMonth(2)); }},
    {"ma_kozteher", 4, 4, [](const Call& c) -> Value {
        return ma_kozteher(c.par(), c.rules.ev(), c.number(0), c.date(1), c.date(2), c.text(3)); }},
    {"eujar", 1, 3, [](const Call& c) -> Value {
        return eujar(c.par(), c.rules.ev(), c.employee().zan53, c.number(0), exemptDaysOf(c)); }},
    {"euszjar", 1, 3, [](const Call& c) -> Value { return euszjar(c.par(), c.number(0), exemptDaysOf(c)); }},
    {"adojov_hatar", 0, 1, creditLimit},
    {"adojov_2000", 1, 4, taxCredit},
    {"szuper_brutto", 1, 5, supplementedBase},
    {"szja_ev", 1, 2, [](const Call& c) -> Value { return c.rules.taxBands().szja_ev(c.number(0), taxTableOf(c)); }},
    {"szja_ho", 1, 2, [](const Call& c) -> Value { return c.rules.taxBands().szja_ho(c.number(0), taxTableOf(c)); }},

    {"cegauto", 0, 2, [](const Call& c) -> Value { return cegauto(c.calendarRow(), c.par(), c.text(1)); }},
    {"termhoz", 0, 2, [](const Call& c) -> Value { return termhoz(c.calendarRow(), c.par(), c.text(1)); }},
    {"term_kot", 0, 2, [](const Call& c) -> Value { return term_kot(c.calendarRow(), c.text(1), c.scope); }},

    {"magnyug", 3, 3, fundColumn},
    {"megmagnyug", 0, 3, occasionalSum},
    {"letilt", 3, 4, garnishments},
    {"egyeblev", 3, 3, [](const Call& c) { return monthFigure(c, u"berlist", egyeblev); }},
    {"egyebado", 3, 3, [](const Call& c) { return monthFigure(c, u"zanber", egyebado); }},
    {"bérelőleg", 2, 2, [](const Call& c) -> Value { return bereloleg(c.rules, c.text(0), c.whole(1)); }},
    {"napidíj", 2, 2, [](const Call& c) -> Value { return napidij(c.rules, c.text(0), c.whole(1)); }},
    {"get_adj162a", 3, 3, [](const Call& c) -> Value { return get_adj162a(c.rules, c.text(0), c.whole(1), c.text(2)); }},
    {"get_blt53", 3, 3, [](const Call& c) -> Value { return get_blt53(c.rules, c.text(0), c.whole(1), c.number(2)); }},
    {"nyenyi_bizt", 0, 0, insuredRecord},
    {"nyenyi_jov", 0, 0, insuredIncome},
    {"allami_ado", 1, 2, [](const Call& c) -> Value { return c[0].isText() ? allami_ado(c.rules, c.text(0)) : "N"; }},

    {"havi_eho", 1, 1, [](const Call& c) -> Value { return havi_eho(c.db(), c.personId(), c.whole(0)); }},
    {"havi_jar", 2, 2, [](const Call& c) -> Value { return havi_jar(c.db(), c.personId(), c.whole(0), c.text(1)); }},
    {"negyedevi", 2, 2, quarterFigure},
    {"igazolk_nyom", 0, 0, certificateHasFigures},
};
// clang-format on

} // namespace

const expr::Functions& generalFunctions()
{
    // Built on first use and shared from then on, so nothing tied to a company may go in.
    static const expr::Functions functions = [] {
        expr::Functions all = ruleProcedures();
        for (const GeneralProcedure& procedure : generalProcedures) {
            all.add(procedure.name, procedure.fewest, procedure.most,
                    [run = procedure.run](expr::Arguments arguments) { return run(Given(arguments)); });
        }
        return all;
    }();
    return functions;
}

expr::Functions companyFunctions(CompanyYear& company)
{
    // Each closure below holds a share, so the Rulebook lives as long as any copy of the returned
    // functions.
    const auto rules = std::make_shared<const Rulebook>(company);
    // A copy: the company's procedures must not get into the shared static set.
    expr::Functions all = generalFunctions();
    for (const CompanyProcedure& procedure : companyProcedures) {
        all.add(procedure.name, procedure.fewest, procedure.most,
                [rules, run = procedure.run](expr::Arguments arguments, const expr::Scope& scope) {
                    return run(Call{Given(arguments), *rules, scope});
                });
    }
    // The accounting firm's row is read from the registry once for the operation.
    auto firm = std::make_shared<std::optional<std::optional<Alkalmazo>>>();
    all.add("konyvelo_ceg", 0, 1, [rules, firm](expr::Arguments arguments, const expr::Scope& scope) -> Value {
        // The outer optional tells whether the registry was asked, the inner one whether there is
        // a firm, so a missing firm is remembered as well. The shared pointer lets copies of the
        // function use one result.
        if (!*firm)
            *firm = rules->company().mainCompanyOfYear();
        return arguments.empty() ? Value(konyvelo_ceg(**firm)) : konyvelo_ceg(**firm, arguments[0], scope);
    });
    return all;
}

CompanyScope::CompanyScope(CompanyYear& company, const Clock& clock, int month) : Variables(clock)
{
    // Serves this constructor only; companyFunctions() makes a Rulebook of its own that lives on
    // in the closures.
    const Rulebook rules(company);
    setColumns(company.employer());
    // These columns include par_modat, by which Call::par() later finds the same row again.
    setColumns(rules.parameters(month));
    set("eveleje", rules.month(1).firstDay());
    set("evvege", rules.month(12).lastDay());
    set("ho", monthText(month));
    set("hoeleje", rules.month(month).firstDay());
    set("hovege", rules.month(month).lastDay());
    functions() = companyFunctions(company);
}

void CompanyScope::setColumns(const Row& row)
{
    for (int column = 0; column < row.type().columnCount(); ++column)
        set(row.type().column(column).name, row.get(column));
}

} // namespace zan
