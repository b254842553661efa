// The drop-down lists of a data form whose lines come from tables.

#include "core/format.h"
#include "kit/data_form.h"
#include "rows/berjogcm.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"

namespace zan {
namespace {

constexpr int notSet = 1;
constexpr int dictionaryCodeLength = 10;

// Gives the lines of one dictionary in the order of kod2. An entry with an empty kod3 gets the
// value 1 in place of its own, so kod2 = 5 without a text becomes 1 with a blank text.
Options itemLines(const Database& db, const QString& dictionary)
{
    Options lines;
    for (const Zankodszo& item :
         db.from<Zankodszo>().where(&Zankodszo::kod1, dictionary).orderBy(&Zankodszo::kod2).all())
        lines.push_back({item.kod3.isEmpty() ? notSet : item.kod2, item.kod3});
    return lines;
}

Options titleLines(const Database& db)
{
    Options lines;
    for (const Berjogcm& title :
         db.from<Berjogcm>().only(&Berjogcm::jog10, &Berjogcm::jog11).orderBy(&Berjogcm::jog10).all())
        lines.push_back({title.jog11.isEmpty() ? 0 : title.jog10, title.jog11});
    return lines;
}

/// What two titles must share to stand in for each other on a payslip; blank for a title that is not there.
auto chargesOf(const Database& db, const Value& code)
{
    // A missing title is compared as a default row, so two codes without a title count as equal.
    const Berjogcm t = db.from<Berjogcm>().where(&Berjogcm::jog10, code.number().toInt()).first().value_or(Berjogcm());
    return std::tuple(t.jog13, t.jog20, t.jog21, t.jog22, t.jog23, t.jog24, t.jog31, t.jog32, t.jog33);
}

} // namespace

Combo& DataForm::szotar(Binding binding, const QString& dictionary)
{
    // Must come first: the name, comment and table used below are those of the resolved binding,
    // and they are copied out before it is moved into combo().
    binding = resolve(std::move(binding));
    const QString name = binding.column.name;
    // Without an explicit code, the ten characters after the first one of the column's comment are
    // taken and trimmed: "#SZIN      Colour" gives "SZIN".
    const QString code =
        dictionary.isEmpty() ? binding.column.comment.mid(1, dictionaryCodeLength).trimmed() : dictionary;
    if (binding.exists && !db().from<Zankod>().where(&Zankod::kod1, code).exists()) {
        const QString table = binding.stored ? binding.stored->rowType().name() + '.' : QString();
        prompter().notice(QString("%1-hoz szótár nem létezik: ? %2%1 -> %3").arg(name, table, code));
        // The combo is still made, but its binding now counts as one that does not exist.
        binding.exists = false;
    }
    Combo& list = combo(std::move(binding), [this, code] { return itemLines(db(), code); }).firstLineIfUnknown();
    return list.onLockedWheel([this, &list, name, code] {
        if (context().administrator && !isEditing()) {
            // For the column szin, the code ABC and the value 7, the lines are szin, then
            // SZINABC.kod3, then 7 padded to two places with its text.
            prompter().notice(QString("%1\n%2%3.kod3\n%4 %5")
                                  .arg(name, name.toUpper(), code)
                                  .arg(list.integer(), 2)
                                  .arg(list.display(list.value())));
        }
    });
}

Combo& DataForm::szojog(Binding binding)
{
    return combo(std::move(binding), [this] { return titleLines(db()); }).firstLineIfUnknown();
}

Combo& DataForm::szojogszurt(Binding binding)
{
    Combo& list = szojog(std::move(binding));
    // Keeps the lines whose nine charge columns equal those of the present value, and the line
    // with value 1 regardless. For the other lines both sides are read from the database at each
    // test.
    return list.narrow([this, &list](const Option& line) {
        return line.value == Value(notSet) || chargesOf(db(), line.value) == chargesOf(db(), list.value());
    });
}

Combo& DataForm::lookupCombo(Binding binding, std::function<Selection()> rows, ColumnRef shown, ColumnRef stored)
{
    return combo(std::move(binding), [=] {
        Options lines;
        for (const std::unique_ptr<Row>& row : rows().only({shown, stored}).rows())
            lines.push_back({stored.get(*row), shown.get(*row).text()});
        return lines;
    });
}

Combo& DataForm::distinctValuesCombo(ColumnRef column)
{
    return combo(column, [this, column] {
        Options lines;
        for (const Value& value : db().from(column.rowType()).orderBy(column, Order::Hungarian).values(column)) {
            // Compares with the previous line only, relying on the sort to bring equal values
            // together: B, B, C gives B, C.
            if (lines.empty() || lines.back().value != value)
                lines.push_back({value, formatValue(value)});
        }
        return lines;
    });
}

} // namespace zan
