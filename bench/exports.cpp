// The writers of the tax authority's import file and of the pension registry's text file, each against evaluating
// the same expressions over the same rows without writing anything.

#include "exports.h"
#include "measuring.h"

#include "core/clock.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "expr/expression.h"
#include "files/dbase.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/nyenyi_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QTemporaryDir>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace zan::test {
namespace {

// With twenty expressions for each person, a round evaluates 200,000 of them.
constexpr int persons = 10'000;
constexpr int fields = 20;

// Builds the rows in memory that both the writers and the bare evaluation walk: two identifiers, a
// name and twenty number columns, c0 to c19.
DataTable people()
{
    DataTable table{{{"zan11", FieldType::Text, 11}, {"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}}};
    for (int i = 0; i < fields; ++i)
        table.fields.push_back({"c" + QString::number(i), FieldType::Number, 12});
    for (int person = 0; person < persons; ++person) {
        std::vector<Value>& row = table.addRow();
        // The large base keeps the identifiers at their full width and distinct: person 42 gets
        // 10000000042 here and 100000042 in the next column.
        row[0] = zeroPadded(10'000'000'000 + person, 11);
        row[1] = zeroPadded(100'000'000 + person, 9);
        row[2] = "Dolgozó Név " + QString::number(person);
        // The three text columns come first, so c0 stands at index 3. Person 10 has 70 + 2 * 1,003
        // = 2,076 in c2.
        for (int i = 0; i < fields; ++i)
            row[3 + i] = Number(person * 7 + i * 1'003);
    }
    return table;
}

/// What the definition tables' expressions are like: columns, texts cut and padded, amounts chosen and rounded.
QStringList expressions()
{
    QStringList all;
    for (int i = 0; i < fields; ++i) {
        const QString c = "c" + QString::number(i);
        // The twenty fields cycle through five kinds of expression, four of each: c7, for one, is
        // rounded after multiplying, as 7 % 5 is 2.
        switch (i % 5) {
        case 0: all << "alltrim(zan12)"; break;
        case 1: all << "iif(" + c + " > 100, " + c + ", 0)"; break;
        case 2: all << "round(" + c + " * 0.185, 0)"; break;
        case 3: all << "padl(alltrim(str(" + c + ", 12)), 12, '0')"; break;
        default: all << "left(zan11, 8)"; break;
        }
    }
    return all;
}

/// Evaluates each expression once for every person.
double bareEvaluation(const DataTable& table, const QStringList& texts, const expr::Scope& scope)
{
    // Parsing is done before the clock starts, so only evaluation is timed.
    std::vector<expr::Expression> parsed;
    for (const QString& text : texts)
        parsed.emplace_back(text);
    // The row list's name has to be the one that the loop below asks for, and the one under which
    // the writers get their rows.
    const returns::RowList list("zantovar", table);
    // The loop runs these cursors to the end, so every call makes its own and starts at the first
    // row again.
    returns::Cursors cursors({&list}, scope);
    static volatile qint64 blanks = 0; // so that no evaluation can be left out
    return milliseconds([&] {
        for (; !cursors.atEnd("zantovar"); cursors.skip("zantovar")) {
            for (const expr::Expression& expression : parsed)
                blanks = blanks + expression.evaluate(cursors).isBlank();
        }
    });
}

// Writes the definition table that tells abev_export which expressions to evaluate, one line for
// each field with codes 200 to 219. The expressions come from the same function as those of the
// bare evaluation, so both sides work out the same values.
void writeAbevDefinition(const Installation& installation)
{
    DataTable table{{{"nyomtatvan", FieldType::Text, 20},
                     {"lap", FieldType::Text, 13},
                     {"kod", FieldType::Number, 5},
                     {"zanfield", FieldType::Text, 100},
                     {"max_hossz", FieldType::Number, 3},
                     {"dinamikus", FieldType::Text, 20}}};
    const QStringList texts = expressions();
    // Only the twentieth line has "T SKIP"; the others have "T".
    for (int i = 0; i < fields; ++i)
        table.rows.push_back({"25MERES", "B", 200 + i, texts[i], 40, i + 1 == fields ? "T SKIP" : "T"});
    makeFolder(installation.folder() + "/reports");
    writeDbase(installation.folder() + "/reports/25MERES_mezodef.dbf", table);
}

// The counterpart for nyenyi_export, with codes 01 to 20. Each expression is wrapped in
// transform(), so the bare side has to wrap its own in the same way.
void writeNyenyiDefinition(const Installation& installation)
{
    DataTable table{{{"kod", FieldType::Text, 2},
                     {"zanfield", FieldType::Text, 100},
                     {"zantable", FieldType::Text, 10},
                     {"kulcstol", FieldType::Text, 40},
                     {"kulcsig", FieldType::Text, 40},
                     {"kizaro", FieldType::Text, 10},
                     {"atalakito", FieldType::Text, 10},
                     {"atalakitas", FieldType::Text, 10},
                     {"max_hossz", FieldType::Number, 3},
                     {"dinamikus", FieldType::Text, 20}}};
    const QStringList texts = expressions();
    for (int i = 0; i < fields; ++i) {
        // The key range columns stay empty and both flags are .F., so the lines differ in code and
        // expression, and the last one in its "T SKIP".
        table.rows.push_back({zeroPadded(i + 1, 2), "transform(" + texts[i] + ")", "", "", "", ".F.", ".F.", "", 60,
                              i + 1 == fields ? "T SKIP" : "T"});
    }
    makeFolder(installation.folder() + "/reports");
    writeDbase(installation.folder() + "/reports/nyenyi2008_mezodef.dbf", table);
}

} // namespace

void measureExports(const std::function<void(const char*, double)>& print)
{
    TestCompany data;
    QTemporaryDir folder;
    // Both export folders are pointed at the temporary one, so the written files vanish with it at
    // the end. The changed copy takes effect only through setEmployer.
    Alkalmazo employer = data.company().employer();
    employer.abev_dir = folder.path();
    employer.nyenyi_dir = folder.path();
    data.company().setEmployer(employer);
    writeFile(folder.path() + "/nyenyi.exe", "");
    // The definitions have to be on disk before the first export, which finds them by name.
    writeAbevDefinition(data.installation());
    writeNyenyiDefinition(data.installation());

    const FixedClock clock({2025, 4, 2});
    const CompanyScope scope(data.company(), clock);
    ScriptedPrompter prompter;
    const returns::Exporting exporting{data.company(), scope, prompter, {}};
    const DataTable table = people();
    const returns::RowList zantovar("zantovar", table);

    // A file or an evaluation of a hundred milliseconds or so is only ever slowed by whatever else the machine and
    // the disk serve at that moment: each side is measured in three rounds, and its quickest counts.
    double abev = std::numeric_limits<double>::max();
    double bare = abev;
    double abevMegabytes = 0;
    for (int round = 0; round < 3; ++round) {
        // Taken right before the export, so the difference leaves out what the preparation had
        // already used.
        const double before = peakMegabytes();
        const double file = milliseconds([&] {
            // The name is that of the table from writeAbevDefinition, with a backslash and without
            // its extension. A failed export throws, as its short time would otherwise win as the
            // quickest.
            if (!returns::abev_export(exporting, "reports\\25MERES_mezodef", {&zantovar}).written)
                throw Error("The import file was not written.");
        });
        // The first round's file is the one that raises the peak.
        abevMegabytes = round == 0 ? peakMegabytes() - before : abevMegabytes;
        const double expressionsAlone = bareEvaluation(table, expressions(), scope);
        std::fprintf(stderr, "  the import file of %d lines takes %.0f ms, its bare expressions %.0f ms\n",
                     persons * fields, file, expressionsAlone);
        // The two minima are kept apart and may come from different rounds: files of 300, 280 and
        // 290 ms with evaluations of 100, 110 and 95 ms give 280 / 95, about 2.9.
        abev = std::min(abev, file);
        bare = std::min(bare, expressionsAlone);
    }
    std::fprintf(stderr, "  the import file adds %.0f MB\n", abevMegabytes);
    print("abev_vs_eval", abev / bare);
    print("abev_mb", abevMegabytes);

    // The same wrapping as in writeNyenyiDefinition; without it the bare side would do less work
    // and the ratio would come out too high.
    QStringList transformed;
    for (const QString& text : expressions())
        transformed << "transform(" + text + ")";
    double nyenyi = std::numeric_limits<double>::max();
    double bareNyenyi = nyenyi;
    for (int round = 0; round < 3; ++round) {
        const double file = milliseconds([&] {
            if (!returns::nyenyi_export(exporting, "reports\\nyenyi2008_mezodef", {&zantovar}).written)
                throw Error("ZAN2NYE.TXT was not written.");
        });
        const double expressionsAlone = bareEvaluation(table, transformed, scope);
        std::fprintf(stderr, "  ZAN2NYE.TXT of %d persons takes %.0f ms, its bare expressions %.0f ms\n", persons, file,
                     expressionsAlone);
        nyenyi = std::min(nyenyi, file);
        bareNyenyi = std::min(bareNyenyi, expressionsAlone);
    }
    // Only the time is reported for this writer; the memory was measured for the first one alone.
    print("nyenyi_vs_eval", nyenyi / bareNyenyi);
}

} // namespace zan::test
