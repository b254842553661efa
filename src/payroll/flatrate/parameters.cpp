/*
 * Builds the set of values that the sheet is worked out from, and turns it into the text of a
 * settings file and back. The defaults come from the year's first parameter row, a small table of
 * minimums and the owner's records, in an order where later values use earlier ones. Writing and
 * reading share one list that ties a line's name and kind to a getter and a checking setter, so
 * both directions follow the same entries. Reading starts from the defaults and replaces a value
 * only when its line passes the checks.
 */
#include "payroll/flatrate/parameters.h"

#include "payroll/rules/periods.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/tax_allowances.h"
#include "rows/zantovar.h"

#include <functional>

namespace zan::flatrate {

// The order must match the Status enum, because statusOf derives the number from the position.
const QStringList& statusTexts()
{
    static const QStringList texts = {"Főállás", "Mellékállás", "Nyugdíjas", "Diák", "Szünetelés"};
    return texts;
}

int statusOf(const QString& text)
{
    // indexOf gives -1 for a text that is not listed, so adding one yields 0, NoStatus. "Diák" is
    // at index 3 and becomes 4.
    return static_cast<int>(statusTexts().indexOf(text.trimmed())) + 1;
}

bool Allowance::appliesIn(Month month) const
{
    // The whole month is compared with the period, so an allowance counts by month and not by a
    // single day. One that is switched off never applies, whatever its dates are.
    return on && ido_atfedes(from, to, month.firstDay(), month.lastDay());
}

int SheetParameters::costRatio() const
{
    // Reads the number in front of the percent sign: "80%" gives 80.
    return Number::parseLeading(par_ktg).toInt();
}

const QStringList& costRatios()
{
    static const QStringList ratios = {"40%", "80%", "90%"};
    return ratios;
}

void takeYearValues(SheetParameters& parameters, const Rulebook& rules)
{
    const std::vector<Zanparm>& rows = rules.parameterRows();
    // Without rows the values already in the parameters stay as they are.
    if (rows.empty())
        return;
    const Zanparm& first = rows.front();
    parameters.par_minber = first.par_minber;
    parameters.par_garmin = first.par_garmin;
    parameters.par_atlber = first.par_atlber;
    parameters.par_kifad = first.par_kifad;
    parameters.par_tbjar = first.par_tbjar;
}

namespace {

/// The year's minimums where the sheet knows them better than the parameters do.
struct YearMinimums {
    int ev;
    int minber;
    int garmin;
    int atlber;
};

// Used only for a value that is still zero after the parameter row has been read. A year that is
// not listed gets nothing from here.
constexpr YearMinimums yearMinimums[] = {
    {2023, 232'000, 296'400, 499'952},
    {2024, 266'800, 326'000, 574'945},
    {2025, 290'800, 348'800, 632'440}, // the year before's average raised by a tenth
};

/// From this year the sheet's own rates replace those of the parameters.
constexpr int ownRatesFrom = 2023;

/// An expiry date that falls in the tax year; empty otherwise.
Date inYear(Date date, int ev)
{
    // setDate refuses dates of another year, so keeping only those of the tax year lets a default
    // survive being written and read back.
    return !date.isEmpty() && date.year() == ev ? date : Date();
}

// The first match in the order of the records wins. The pointer refers into the vector, so it must
// not outlive it; null means there is no such record.
const Berado* firstOfKind(const std::vector<Berado>& records, int kind)
{
    const auto found = std::ranges::find(records, kind, &Berado::ado12);
    return found == records.end() ? nullptr : &*found;
}

// Needs the switch to be set already, since an allowance that is off is left untouched. Only the
// end date is filled; the start stays open.
void allowanceFromRecords(Allowance& allowance, const std::vector<Berado>& records, int kind, int ev)
{
    if (!allowance.on)
        return;
    if (const Berado* record = firstOfKind(records, kind))
        allowance.to = inYear(record->ado15, ev);
}

// The order of the tests decides when several hold: an owner with zan125 set and a zan53 of 8 is a
// pensioner, not in full employment.
int defaultStatus(const Rulebook& rules, const Zantovar& owner)
{
    if (owner.zan125)
        return Nyugdijas;
    if (owner.zan53 >= 7)
        return Foallas;
    if (rules.dictionaries().employmentCode(owner.zan46).startsWith(u"36"))
        return Diak;
    return Mellekallas;
}

} // namespace

SheetParameters sheetDefaults(const Rulebook& rules, const Zantovar* owner)
{
    const int ev = rules.ev();
    SheetParameters p;
    takeYearValues(p, rules);
    // Takes the place of an absent owner, so the code below can read its fields without testing
    // for null. It has to live as long as the reference to it.
    const Zantovar none;
    const Zantovar& person = owner ? *owner : none;

    for (StatusPeriod& period : p.periods)
        period.kozep = person.zan76 >= 6;
    for (const YearMinimums& year : yearMinimums) {
        if (year.ev != ev)
            continue;
        if (p.par_minber.isZero())
            p.par_minber = year.minber;
        if (p.par_garmin.isZero())
            p.par_garmin = year.garmin;
        if (p.par_atlber.isZero())
            p.par_atlber = year.atlber;
    }
    // Comes after the table has filled the gaps; earlier it could multiply a zero. With the 2024
    // table value it is 266,800 * 6 = 1,600,800.
    p.par_minber6 = p.par_minber * 6;
    // These rates overwrite what the row gave, and must be in place before par_gyk is worked out
    // from par_kifad.
    if (ev >= ownRatesFrom) {
        p.par_kifad = 15;
        p.par_tbjar = 18.5_n;
        if (!rules.parameterRows().empty())
            p.par_szocho = rules.parameterRows().front().par_tb1;
    }
    p.par_ktg = "40%";

    const Month december(ev, 12);
    const std::vector<Berado> records = owner ? taxAllowancesOf(rules.db(), owner->zan11) : std::vector<Berado>();
    const auto hasKind = [&records](int kind) { return firstOfKind(records, kind) != nullptr; };
    const Berado* family = firstOfKind(records, 11);
    // These three switches are decided by rule functions asked about December, while the ones
    // below depend on whether a record of their kind exists.
    if (owner) {
        p.netak.on = gy4anya(rules.db(), owner->zan11, december);
        p.ak25.on = am25kedv(rules.db(), owner->zan11, december);
        p.anya30.on = anya30kedv(rules.db(), owner->zan11, december);
    }
    p.szk.on = hasKind(6);
    p.ehk.on = hasKind(9);
    p.csk.on = family != nullptr;
    p.csjk.on = family && family->ado14;
    if (p.csk.on && p.par_gyer == 0)
        p.par_gyer = person.zan29;
    // The switch is on only when family is not null. A base of 100,000 at a rate of 15 gives
    // 15,000 of tax a month.
    if (p.csk.on)
        p.par_gyk = round(family->ado13 * p.par_kifad / 100);
    allowanceFromRecords(p.netak, records, 12, ev);
    allowanceFromRecords(p.ak25, records, 13, ev);
    allowanceFromRecords(p.anya30, records, 15, ev);
    allowanceFromRecords(p.szk, records, 6, ev);
    allowanceFromRecords(p.ehk, records, 9, ev);
    allowanceFromRecords(p.csk, records, 11, ev);
    // This allowance has no record kind of its own and ends with the family allowance, so csk.to
    // has to be set first.
    if (p.csjk.on)
        p.csjk.to = p.csk.to;

    p.periods[0].status = defaultStatus(rules, person);
    p.periods[1].status = Foallas;
    p.periods[2].status = Foallas;
    return p;
}

namespace {

/// What a line of the settings file can set.
struct Setting {
    const char* name;
    char kind; ///< N, C, D or L
    std::function<Value(const SheetParameters&)> get;
    std::function<bool(SheetParameters&, const Value&, int ev)> set; ///< False for a value out of range.
    bool own = true; ///< The year's values are kept, but reopening takes them from the parameters.
};

// The entry holds a pointer to the member, so one getter and setter pair serves any Number field.
// Zero is accepted, a negative value is refused.
Setting number(const char* name, Number SheetParameters::*member, bool own = true)
{
    return {name, 'N', [member](const SheetParameters& p) { return Value(p.*member); },
            [member](SheetParameters& p, const Value& v, int) {
                if (v.number() < 0)
                    return false;
                p.*member = v.number();
                return true;
            },
            own};
}

bool setDate(Date& date, const Value& value, int ev)
{
    // An empty date is accepted and clears the bound. For 2024, 2025-01-15 is refused and the old
    // date stays.
    if (!value.date().isEmpty() && value.date().year() != ev)
        return false;
    date = value.date();
    return true;
}

void addAllowance(std::vector<Setting>& settings, const char* on, const char* from, const char* to,
                  Allowance SheetParameters::*member)
{
    settings.push_back({on, 'L', [member](const SheetParameters& p) { return Value((p.*member).on); },
                        [member](SheetParameters& p, const Value& v, int) {
                            (p.*member).on = v.logical();
                            return true;
                        }});
    settings.push_back(
        {from, 'D', [member](const SheetParameters& p) { return Value((p.*member).from); },
         [member](SheetParameters& p, const Value& v, int ev) { return setDate((p.*member).from, v, ev); }});
    settings.push_back(
        {to, 'D', [member](const SheetParameters& p) { return Value((p.*member).to); },
         [member](SheetParameters& p, const Value& v, int ev) { return setDate((p.*member).to, v, ev); }});
}

void addPeriod(std::vector<Setting>& settings, int i, const char* stat, const char* from, const char* to,
               const char* kozep)
{
    settings.push_back({stat, 'N', [i](const SheetParameters& p) { return Value(p.periods[i].status); },
                        [i](SheetParameters& p, const Value& v, int) {
                            const Number status = v.number();
                            // The bounds are the enum's, 0 for none up to 5 for Szuneteles; a
                            // fraction such as 2.5 is refused as well.
                            if (!status.isInteger() || status < 0 || status > 5)
                                return false;
                            p.periods[i].status = status.toInt();
                            return true;
                        }});
    settings.push_back({from, 'D', [i](const SheetParameters& p) { return Value(p.periods[i].from); },
                        [i](SheetParameters& p, const Value& v, int ev) { return setDate(p.periods[i].from, v, ev); }});
    settings.push_back({to, 'D', [i](const SheetParameters& p) { return Value(p.periods[i].to); },
                        [i](SheetParameters& p, const Value& v, int ev) { return setDate(p.periods[i].to, v, ev); }});
    settings.push_back({kozep, 'L', [i](const SheetParameters& p) { return Value(p.periods[i].kozep); },
                        [i](SheetParameters& p, const Value& v, int) {
                            p.periods[i].kozep = v.logical();
                            return true;
                        }});
}

const std::vector<Setting>& settings()
{
    // Built once on first use and constant afterwards, so iterators from separate calls can be
    // compared. The order here is the order of lines in the written file; reading goes by name.
    static const std::vector<Setting> all = [] {
        std::vector<Setting> s;
        s.push_back(number("par_minber", &SheetParameters::par_minber, false));
        s.push_back(number("par_garmin", &SheetParameters::par_garmin, false));
        s.push_back(number("par_atlber", &SheetParameters::par_atlber, false));
        s.push_back(number("par_kifad", &SheetParameters::par_kifad, false));
        s.push_back(number("par_tbjar", &SheetParameters::par_tbjar, false));
        addPeriod(s, 0, "par_stat", "par_stattol", "par_statig", "par_közép");
        addPeriod(s, 1, "par_stat2", "par_stat2tol", "par_stat2ig", "par_közép2");
        addPeriod(s, 2, "par_stat3", "par_stat3tol", "par_stat3ig", "par_közép3");
        s.push_back({"par_ktg", 'C', [](const SheetParameters& p) { return Value(p.par_ktg); },
                     [](SheetParameters& p, const Value& v, int) {
                         // The text has to equal a listed ratio, percent sign included: "40" alone
                         // is refused.
                         if (!costRatios().contains(v.text()))
                             return false;
                         p.par_ktg = v.text();
                         return true;
                     }});
        s.push_back(number("par_minber6", &SheetParameters::par_minber6));
        s.push_back(number("par_szocho", &SheetParameters::par_szocho));
        addAllowance(s, "par_netak", "par_netaktol", "par_netakig", &SheetParameters::netak);
        addAllowance(s, "par_25ak", "par_25aktol", "par_25akig", &SheetParameters::ak25);
        addAllowance(s, "par_30anya", "par_30anyatol", "par_30anyaig", &SheetParameters::anya30);
        addAllowance(s, "par_szk", "par_szktol", "par_szkig", &SheetParameters::szk);
        addAllowance(s, "par_ehk", "par_ehktol", "par_ehkig", &SheetParameters::ehk);
        addAllowance(s, "par_csk", "par_csktol", "par_cskig", &SheetParameters::csk);
        s.push_back({"par_gyer", 'N', [](const SheetParameters& p) { return Value(p.par_gyer); },
                     [](SheetParameters& p, const Value& v, int) {
                         const Number n = v.number();
                         if (!n.isInteger() || n < 0 || n > 9)
                             return false;
                         p.par_gyer = n.toInt();
                         return true;
                     }});
        s.push_back(number("par_gyk", &SheetParameters::par_gyk));
        addAllowance(s, "par_csjk", "par_csjktol", "par_csjkig", &SheetParameters::csjk);
        addAllowance(s, "par_szocak", "par_szocaktol", "par_szocakig", &SheetParameters::szocak);
        return s;
    }();
    return all;
}

QString textOf(const Value& value)
{
    if (value.isDate())
        return value.date().isEmpty() ? QString() : value.date().toString();
    if (value.isLogical())
        return value.logical() ? "Igen" : "Nem";
    if (value.isNumber())
        return value.number().toString();
    return value.text();
}

// The reverse of textOf. No value means that the text does not fit the kind, which differs from a
// valid empty date.
std::optional<Value> valueOf(char kind, const QString& text)
{
    switch (kind) {
    case 'N':
        if (const std::optional<Number> n = Number::parse(text))
            return Value(*n);
        return std::nullopt;
    case 'D': {
        if (text.isEmpty())
            return Value(Date());
        // Dotted dates are accepted as well as dashed ones: 2024.03.15 is read as 2024-03-15.
        const Date date = Date::fromIso(QString(text).replace('.', '-'));
        return date.isEmpty() ? std::nullopt : std::optional<Value>(date);
    }
    case 'L':
        if (text == u"Igen" || text == u"Nem")
            return Value(text == u"Igen");
        return std::nullopt;
    default: return Value(text);
    }
}

} // namespace

QByteArray settingsText(const SheetParameters& parameters)
{
    QString text = "# Átalányadós lap beállításai: név, fajta (N szám, C szöveg, D dátum, L logikai), érték\n";
    for (const Setting& setting : settings())
        text += QString("%1\t%2\t%3\n").arg(setting.name).arg(setting.kind).arg(textOf(setting.get(parameters)));
    return text.toUtf8();
}

ReadSettings readSettings(QByteArrayView bytes, int ev, const SheetParameters& defaults)
{
    ReadSettings read{defaults, {}};
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // The line is split untrimmed, because an empty date ends in a tab and trimming would lose
        // its third part. Trimming each part instead also drops a carriage return.
        const QStringList parts = line.split('\t');
        const QString name = parts.value(0).trimmed();
        const auto setting = std::ranges::find_if(settings(), [&](const Setting& s) { return name == s.name; });
        const QString kind = parts.value(1).trimmed();
        // The order of the tests matters: the iterator is checked before its kind is read, and the
        // count of parts before the third is taken.
        const std::optional<Value> value =
            setting == settings().end() || parts.size() != 3 || kind != QChar(setting->kind)
                ? std::nullopt
                : valueOf(setting->kind, parts[2].trimmed());
        // The setter works on a copy, so a refused line changes nothing. When a name occurs twice,
        // the last accepted line wins.
        SheetParameters tried = read.parameters;
        if (!value || !setting->set(tried, *value, ev)) {
            read.ignored << (name.isEmpty() ? line.left(40) : name);
            continue;
        }
        // Lines of the year's values are checked like the others, so a bad one is reported, but a
        // good one is dropped here and the default remains.
        if (setting->own)
            read.parameters = tried;
    }
    return read;
}

} // namespace zan::flatrate
