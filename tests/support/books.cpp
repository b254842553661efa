/*
 * Small payroll tables are written row by row for the tests, with plain defaults that a caller can
 * override. The helpers mostly take one path: a new row gets its defaults, then the caller's
 * function, and is then inserted. Books builds on this with a whole company: calendar, one tax
 * band and parameters come first, and the rules are read from those tables on demand. The year
 * before gets a database of its own when it is first asked for.
 */
#include "support/books.h"

#include "core/safe_file.h"
#include "payroll/rules/month_names.h"

namespace zan::test {
namespace {

template <class R>
void fillIn(const Fill<R>& fill, R& row)
{
    // Callers may leave the function out, and calling an empty std::function would throw.
    if (fill)
        fill(row);
}

} // namespace

void Ledger::addCalendar(int year)
{
    Transaction transaction(db);
    for (int month = 1; month <= 12; ++month) {
        add<Bernap>([&](Bernap& row) {
            row.honap = monthText(month);
            // Each month's row gets 31 marks, so munkanap is also asked about dates such as 30
            // February.
            for (int day = 1; day <= 31; ++day)
                setDayMark(row, day, munkanap({year, month, day}));
            // 1 May becomes a holiday only if it would be a working day: in 2025 it is a Thursday
            // and changes, in 2027 it is a Saturday and keeps its mark.
            if (month == 5 && dayMark(row, 1) == DayMark::Working) {
                setDayMark(row, 1, DayMark::Holiday);
                row.ho_01 = row.ho_02 = 1;
            }
            // This comes last because munka_napok is given the row with its marks, and the holiday
            // must be among them.
            row.ho_00 = munka_napok(row);
        });
    }
    transaction.commit();
}

// Replaces all bands. For {1000, 10} and {3000, 20} the second row runs from 1001 to 3000 at 20 %
// and carries 100, the tax on the 1000 below it.
void Ledger::setBands(const std::vector<std::pair<int, int>>& bands)
{
    db.eraseAll(db.from<Adotabla>());
    Number below;
    Number taxBelow;
    for (const auto& [upper, rate] : bands) {
        Adotabla band;
        band.tbl11 = below + 1;
        band.tbl12 = upper;
        band.tbl13 = rate;
        band.tbl14 = taxBelow;
        db.insert(band);
        taxBelow += (upper - below) * rate / 100;
        below = upper;
    }
}

void Ledger::addItem(const QString& dictionary, int number, const QString& text, const Fill<Zankodszo>& fill)
{
    add<Zankodszo>([&](Zankodszo& row) {
        row.kod1 = dictionary;
        row.kod2 = number;
        row.kod3 = text;
        fillIn(fill, row);
    });
}

Berjogcm Ledger::addTitle(int code, const QString& name, int taxType, const Fill<Berjogcm>& fill)
{
    return add<Berjogcm>([&](Berjogcm& row) {
        row.jog10 = code;
        row.jog11 = name;
        row.jog13 = taxType;
        fillIn(fill, row);
    });
}

Zantovar Ledger::addEmployee(const QString& id, const Fill<Zantovar>& fill)
{
    return add<Zantovar>([&](Zantovar& row) {
        row.zan11 = id;
        row.zan12 = "Teszt Elek";
        row.zan43 = {2000, 1, 1};
        row.zan53 = 8;
        row.zan134 = PayForm::Monthly;
        // The caller's function runs after the defaults, so it can replace any of them; the other
        // helpers keep the same order.
        fillIn(fill, row);
    });
}

Zanalk Ledger::addContractor(const QString& id, const Fill<Zanalk>& fill)
{
    return add<Zanalk>([&](Zanalk& row) {
        row.alk11 = id;
        row.alk12 = "Megbízott Miklós";
        fillIn(fill, row);
    });
}

Zanber Ledger::addPayment(const QString& id, int month, int title, const Number& gross, const Fill<Zanber>& fill)
{
    return add<Zanber>([&](Zanber& row) {
        row.ber11 = id;
        // Both months start out the same; a test that needs them to differ sets one in its own
        // function.
        row.ber10 = row.ber12 = monthText(month);
        row.ber27 = title;
        row.ber14 = gross;
        fillIn(fill, row);
    });
}

void Ledger::addPayslip(const QString& id, int month, const Fill<Berlist>& fill)
{
    add<Berlist>([&](Berlist& row) {
        row.blt11 = id;
        row.blt00 = row.blt10 = monthText(month);
        fillIn(fill, row);
    });
}

// TestCompany is the first base, so its database is there when Ledger takes a reference to it, and
// the company is there for the rules.
Books::Books(int year) : TestCompany(year, Content::Empty), Ledger(TestCompany::db()), m_rules(company())
{
    addCalendar(year);
    setBands({{9'999'999, 15}});
    add<Zanparm>([&](Zanparm& par) {
        par.par_modat = {year, 1, 1};
        par.par_minber = 200'000;
        par.par_atlber = 500'000;
        par.par_mintb = 30;
        par.par_kifad = par.par_oszta = par.par_ertpa = 15;
        par.par_tbjar = 18.5_n;
        par.par_nyug1 = 10;
        par.par_eujar = 8.5_n;
        par.par_etjar = 4;
        par.par_mpjar = 1.5_n;
        par.par_eho4 = 14;
        par.par_tb1 = 13;
    });
}

const Rulebook& Books::rules()
{
    // Tests change rows between calls, so the rules are refreshed each time before they are handed
    // out.
    m_rules.refresh();
    return m_rules;
}

Ledger& Books::lastYear()
{
    // Later calls return the same ledger, with whatever rows the test has put in it.
    if (!m_lastYear) {
        const int year = company().ev() - 1;
        const QString dir = Installation::mainCompanyDir(year);
        // The folder has to exist before a database can be created in it.
        makeFolder(installation().resolve(dir));
        m_lastYearsDb = std::make_unique<Database>(installation().companyDatabasePath(dir), Database::Mode::Create);
        m_lastYearsDb->createCompanyTables(year);
        // The ledger only refers to the database, so the database is kept in a member beside it.
        m_lastYear = std::make_unique<Ledger>(*m_lastYearsDb);
        m_lastYear->addCalendar(year);
    }
    return *m_lastYear;
}

} // namespace zan::test
