// A libFuzzer target: whatever the definitions of own lists in a table of them (as the transfer file between
// companies carries them), each one is refused with its problem, or lists the sample company, or stops on an Error.

#include "core/clock.h"
#include "core/error.h"
#include "files/dbase.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "support/test_company.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using namespace zan;

    static int argc = 1;
    static char program[] = "fuzzer";
    static char* argv[] = {program, nullptr};
    static const QCoreApplication application(argc, argv);
    static test::TestCompany company(2025, test::Content::Sample);
    static const FixedClock clock(Date(2025, 3, 15));
    static CompanyScope scope(company.company(), clock);
    const Database& db = company.db();
    try {
        const DbaseFile file = parseDbase(QByteArrayView(data, qsizetype(size)), {}, "zanlst.inp", CodePage::Cp1250);
        for (const std::vector<Value>& cells : file.table.rows) {
            Zanlst definition = db.newRow<Zanlst>();
            for (std::size_t column = 0; column < cells.size(); ++column) {
                try {
                    definition.set(file.table.fields[column].name.toLower(), cells[column]);
                } catch (const Error&) {
                    // A column that the definitions do not have, or a value of another type, is left out.
                }
            }
            try {
                const ownlists::OwnList list(db, definition, scope);
                if (list.problem().isEmpty())
                    list.read();
            } catch (const Error&) {
                // A list that fails as it reads stops with its message.
            }
        }
    } catch (const Error&) {
        // So does a table that is no table.
    }
    return 0;
}
