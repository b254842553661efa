/*
 * Turns two semicolon-separated text files and two dBase tables into the same kind of list.
 * Nothing is kept between calls, so each call reads its file again. An empty path gives an empty
 * list.
 */
#include "payroll/master/code_lists.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"

namespace zan::master {
namespace {

CodeList readTextList(const QString& path)
{
    CodeList list;
    if (path.isEmpty())
        return list;
    for (const QString& line : decodeText(readFile(path)).split('\n')) {
        const auto part = [&line](int index) { return line.section(';', index, index).remove('"').trimmed(); };
        // Headings and blank lines drop out here, as their first part does not begin with a number
        // above 0.
        if (Number::parseLeading(part(0)) > 0)
            list.push_back({part(0), part(1), Date::fromDigits(digitsOf(part(2)))});
    }
    return list;
}

CodeList readTableList(const QString& path)
{
    CodeList list;
    if (path.isEmpty())
        return list;
    const DataTable table = readDbase(path);
    // The rows below are read at positions 0 and 1 unchecked.
    if (table.fields.size() < 2)
        throw Error(ErrorKind::Damaged, "A kódlistában kódnak és megnevezésnek kell állnia: " + path);
    for (const std::vector<Value>& row : table.rows)
        list.push_back({row[0].isNumber() ? row[0].number().toString() : formatValue(row[0]), formatValue(row[1])});
    return list;
}

} // namespace

CodeList gaJogvi(const Installation& installation)
{
    return readTextList(installation.shippedFile("jogviszonyok.csv"));
}

CodeList galkmin(const Installation& installation)
{
    return readTextList(installation.shippedFile("alkmin.csv"));
}

CodeList gaOrszag(const Installation& installation)
{
    return readTableList(installation.shippedFile("orszag.dbf"));
}

CodeList gaFeor(const Installation& installation)
{
    return readTableList(installation.shippedFile("feor.dbf"));
}

// Trims the code sought, not those in the list. The result points into the caller's list and is
// valid only as long as that list lives unchanged.
const Code* findCode(const CodeList& list, const QString& code)
{
    const auto found = std::ranges::find(list, code.trimmed(), &Code::code);
    return found == list.end() ? nullptr : &*found;
}

} // namespace zan::master
