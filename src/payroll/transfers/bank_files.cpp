/*
 * Turns a list of transfer items into the files of several banks: fixed-width text, a workbook or
 * a dBase table. bankFileItems() prepares such a list: it checks the orderer's account, drops zero
 * amounts and refuses the whole list if one item cannot be transferred. The fixed-width writers
 * describe their records as layouts and share addItems(), which calls a fill function for each
 * item in list order and names the beneficiary in an Error. The workbook and the table build their
 * rows themselves and make their own checks.
 */
#include "payroll/transfers/bank_files.h"

#include "core/error.h"
#include "core/format.h"
#include "core/identifiers.h"
#include "core/text.h"
#include "files/dbase.h"
#include "files/sheet.h"
#include "files/sheet_formats.h"
#include "payroll/rules/calendar.h"

#include <QFileInfo>

namespace zan {
namespace {

using Kind = FixedField::Kind;

// Text fields that a layout cuts; the others refuse a longer text.
FixedField cut(const QString& name, int width)
{
    return {name, width, Kind::Text, true};
}
FixedField fixed(const QString& name, const QString& constant)
{
    // The width is taken from the constant, so the two cannot disagree.
    return {name, static_cast<int>(constant.size()), Kind::Text, false, constant};
}
FixedField blanks(const QString& name, int width)
{
    // By its kind an ordinary text field; the separate name marks the fields that no writer here
    // sets.
    return {name, width};
}

/// Whether each item's record starts from blank, or the fill sets every field but the constants, so that what an item
/// leaves unset is what the item before it set alike.
enum class Filling { FromBlank, OverTheLast };

/// Each item's record added to the file in turn; an Error says whose item it is.
template <typename Fill>
void addItems(FixedWidthFile& file, const RecordLayout& layout, const std::vector<BankItem>& items, Fill fill,
              Filling filling = Filling::FromBlank)
{
    file.reserve(qsizetype(items.size()), layout.width());
    // One record serves all items, which is why what happens to it between two items has to be
    // settled below.
    FixedRecord record(layout);
    for (const BankItem& item : items) {
        try {
            // Tested before the fill, so the writers that come through here need no test of their
            // own for the sign.
            if (item.amount < 0)
                throw Error(ErrorKind::Overflow, "Negatív összeg nem utalható: " + item.amount.toString());
            // With OverTheLast nothing is wiped: a field that the fill forgets would carry the
            // previous person's data into this record.
            if (filling == Filling::FromBlank)
                record.clear();
            fill(record, item);
        } catch (const Error& error) {
            // The kind is kept and the name put in front. The Error leaves the writer before its
            // return, so no half-filled file is handed over.
            throw Error(error.kind(), trim(item.beneficiary) + ": " + error.message());
        }
        file.add(record);
    }
}

/// An account without its dashes and blanks, made in a text that the items of a file share.
class Digits {
public:
    // The view refers either to the account passed in or to m_text, so it holds only until the
    // next call and no longer than that account.
    QStringView operator()(const QString& account)
    {
        // An account with nothing to remove is returned as it stands, without copying a character.
        if (!account.contains(u'-') && !account.contains(u' '))
            return account;
        // The full length is the most that can remain; the view ends where the copying ended.
        // "11-22" makes room for 5 and gives a view of 4.
        m_text.resize(account.size());
        const QChar* end = std::remove_copy_if(account.begin(), account.end(), m_text.data(),
                                               [](QChar c) { return c == u'-' || c == u' '; });
        return QStringView(m_text.constData(), end);
    }

private:
    QString m_text;
};

/// The same text, not only an equal one: the items of a file share most of their remarks.
bool isSameText(const QString& a, const QString& b)
{
    // Compares the buffer and the length, not the characters. Equal texts in separate buffers give
    // false, which only costs the caller a repeated write.
    return a.constData() == b.constData() && a.size() == b.size();
}

QString ordererWithSeat(const Orderer& orderer)
{
    return trim(orderer.name) + u' ' + trim(orderer.seat);
}

} // namespace

QString bankItemFault(const BankItem& item)
{
    // The first fault found is the one reported, so a negative amount hides a missing account. An
    // empty result means that the item can be transferred.
    if (item.amount < 0)
        return "negatív összeg";
    if (!item.amount.isInteger())
        return "az összeg nem egész forint";
    // A blank account gets its own words before bankAccountFault() is asked: a fault with an empty
    // text, which ordererRefusal() reckons with, would read here as no fault.
    if (isBlank(item.account))
        return "nincs bankszámlaszám";
    if (const Verdict fault = bankAccountFault(item.account))
        return fault->text;
    return {};
}

// Goes through the whole list instead of stopping at the first fault, so one message names all the
// refused items, a line for each.
Verdict bankItemsRefusal(const std::vector<BankItem>& items)
{
    QStringList refused;
    for (const BankItem& item : items) {
        const QString fault = bankItemFault(item);
        if (fault.isEmpty())
            continue;
        // Both names appear only where they differ: "A (B)" when B receives the money for A,
        // otherwise just "B".
        const QString whose = isBlank(item.whose) || trim(item.whose) == trim(item.beneficiary)
                                  ? trim(item.beneficiary)
                                  : trim(item.whose) + " (" + trim(item.beneficiary) + ")";
        // An amount with a fraction is shown to two decimals, because the fraction may be the very
        // reason for the refusal.
        const QString amount =
            item.amount.isInteger() ? formatForints(item.amount) : formatNumber(item.amount, 2) + " Ft";
        // A blank account is left out together with its comma, so the line reads name, amount and
        // fault.
        refused << whose + ", " + (isBlank(item.account) ? QString() : trim(item.account) + ", ") + amount + ": "
                       + fault;
    }
    if (refused.isEmpty())
        return {};
    return Refusal{"Az átutalási állomány nem készült el, mert a következő tételek nem utalhatók:\n"
                   + refused.join(u'\n')};
}

Verdict ordererRefusal(const Orderer& orderer)
{
    const Verdict fault = bankAccountFault(orderer.account);
    if (!fault)
        return {};
    // A fault without a text is reported as a missing account, so the message does not end without
    // a reason.
    const QString why = fault->text.isEmpty() ? QString("nincs bankszámlaszám") : fault->text;
    return Refusal{"Az átutalási állomány nem készült el, mert a munkáltató bankszámlaszáma nem terhelhető:\n"
                   + trim(orderer.name) + ", " + (isBlank(orderer.account) ? QString() : trim(orderer.account) + ": ")
                   + why};
}

std::variant<Refusal, std::vector<BankItem>> bankFileItems(const Orderer& orderer, std::vector<BankItem> items)
{
    // The orderer comes first: without an account to debit the items do not matter, and only this
    // refusal is returned.
    if (Verdict refused = ordererRefusal(orderer))
        return std::move(*refused);
    // Zero amounts go before the check, so a person with nothing to receive and no account does
    // not hold up the file.
    std::erase_if(items, [](const BankItem& item) { return item.amount == 0; });
    if (Verdict refused = bankItemsRefusal(items))
        return std::move(*refused);
    // The list may be empty here, when there were no items or only zero ones; that is not a
    // refusal.
    return items;
}

BankLayout postingBankLayout(const QString& bank1)
{
    static const std::pair<QString, BankLayout> words[] = {
        {"cib", BankLayout::Cib},           {"budapest", BankLayout::Budapest},
        {"kincstár", BankLayout::Treasury}, {"raiffeisen", BankLayout::Raiffeisen},
        {"sberbank", BankLayout::Sberbank}, {"otp", BankLayout::Otp},
    };
    const QString name = bank1.toLower();
    // The first word found decides, so a name that holds two of them gets the layout listed
    // earlier. The words must stay in lower case, since the name is lowered before the search.
    for (const auto& [word, layout] : words)
        if (name.contains(word))
            return layout;
    return BankLayout::None;
}

// Knows two layouts only, and is stricter than postingBankLayout(): one word may stand anywhere in
// either case, the other must open the name in exactly this spelling.
BankLayout transferBankLayout(const QString& bank1)
{
    if (bank1.toLower().contains("sberbank"))
        return BankLayout::Sberbank;
    if (bank1.startsWith("Raiffeisen"))
        return BankLayout::Raiffeisen;
    return BankLayout::None;
}

Date transferValueDate(const Calendar& calendar, const QDateTime& now)
{
    const Date today = Date::fromQDate(now.date());
    // The turn comes at 16:00: at 15:59 the search still starts today, at 16:00 tomorrow. On a
    // Friday at 16:30 it starts from Saturday and, over an ordinary weekend, ends on Monday.
    return workingDayOnOrAfter(calendar, now.time().hour() > 15 ? today + 1 : today);
}

// Removes the same two characters as Digits, but returns a text of its own that does not depend on
// a later call.
QString accountWithoutDashes(const QString& account)
{
    QString digits = account;
    digits.remove(u'-');
    digits.remove(u' ');
    return digits;
}

QByteArray cibWorkbook(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use)
{
    struct Column {
        const char* name;
        int width;
        const char* title;
    };
    // name is the key that put() looks for, title is what the first row shows, and width is where
    // put() cuts the text.
    static const Column columns[] = {
        {"bizazon", 10, "1Azonosító"},
        {"kedvnev", 32, "Kedvezményezett neve"},
        {"pfjsz", 24, "Kedvezmény. számlaszáma"},
        {"orkod", 2, "Or"},
        {"jcim", 3, "Jc."},
        {"osszeg", 12, "Összeg (HUF)"},
        {"kozl1", 32, "Közlemény"},
        {"egyazon", 32, "Partnerek közti egyedi azonosító"},
        {"erteknap", 10, "Értéknap"},
        {"atutalo", 32, "Átutaló személy azonosítója"},
        {"cegnev", 32, "Átutaló szervezet azonosítója"},
        {"tfiznev", 32, "Tényleges fizető neve"},
        {"tfszmaz", 32, "Tényleges fizető személy azon."},
        {"tfszvaz", 32, "Tényleges fizetý szervezet azon."},
        {"kszmazo", 32, "Kedvezményezett személy azon."},
        {"kszvazo", 32, "Kedvezményezett szervezet azon."},
        {"tkneve", 32, "Tényleges kedvezményezett neve"},
        {"tkazon", 32, "Tényleges kedv. személy azon."},
        {"tkszazo", 32, "Tényleges kedv. szervezet azon."},
        {"jogcim", 4, "Jogc"},
    };
    DataTable table;
    std::vector<QString> titles;
    for (const Column& column : columns) {
        // This column is missing for deductions, so the put() of "erteknap" below has to stay
        // behind its own test, or it would look for a column that is not there.
        if (use == BankFileUse::Deductions && QLatin1String(column.name) == "erteknap")
            continue;
        table.fields.push_back({column.name, FieldType::Text, column.width});
        titles.push_back(column.title);
    }
    // Titles and fields were added in the same pass, so each title meets its own column even when
    // one has been left out.
    std::ranges::copy(titles, table.addRow().begin());
    // Cuts a longer text without a word, so whatever must not be shortened has to be tested before
    // it is put.
    const auto put = [&](std::size_t row, const char* field, const QString& text) {
        const int index = table.indexOf(field);
        table.rows[row][index] = Value(text.left(table.fields[index].width));
    };
    for (const BankItem& item : items) {
        const QString account = accountWithoutDashes(item.account);
        const QString amount = item.amount.toString(0);
        // A cut amount or account would still look valid: 1234567890123 has 13 digits and would
        // lose its last one in put(). These items are refused instead; names and remarks may be
        // cut.
        if (item.amount < 0 || !item.amount.isInteger() || amount.size() > 12 || account.size() > 24)
            throw Error(ErrorKind::Overflow, QString("%1: az összeg vagy a számlaszám nem fér a CIB állományba: %2, %3")
                                                 .arg(trim(item.beneficiary), amount, item.account));
        table.addRow();
        const std::size_t row = table.rows.size() - 1;
        put(row, "bizazon", item.identifier);
        put(row, "kedvnev", item.beneficiary);
        put(row, "pfjsz", account);
        // Cells are text, so the amount is padded on the left to the full width: 150000 gets six
        // blanks in front.
        put(row, "osszeg", amount.rightJustified(12));
        put(row, "kozl1", item.remark1);
        if (use == BankFileUse::SummaryRows)
            put(row, "erteknap", item.valueDate.toString());
        put(row, "cegnev", ordererWithSeat(orderer));
        put(row, "jogcim", "MUN");
    }
    return excel5Workbook(Sheet(table), CodePage::Cp1250);
}

FixedWidthFile budapestFile(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use)
{
    // osszeg is followed by the constant ".00", so the two fields together read as an amount with
    // two decimals.
    static const RecordLayout line = {
        cut("bizazon", 20),
        fixed("tkod", "410"),
        {"banksz", 24},
        cut("cegnev", 32),
        blanks("tkod2", 4),
        {"pfjsz", 24},
        cut("kedvnev", 32),
        {"erteknap", 8, Kind::Date},
        {"osszeg", 12, Kind::Amount},
        fixed("tizedes", ".00"),
        fixed("devjel", "HUF"),
        cut("kozl1", 32),
        cut("kozl2", 32),
        cut("kozl3", 32),
        {"orkod", 2},
        {"trkod", 3},
        blanks("ures", 15),
        blanks("tart", 10),
    };
    // The places of the fields are looked up by name once and then reused, so the items do not
    // search for them again. They belong to this layout and serve no other.
    static const FieldAt bizazon = line.field("bizazon"), banksz = line.field("banksz"), cegnev = line.field("cegnev"),
                         pfjsz = line.field("pfjsz"), kedvnev = line.field("kedvnev"),
                         erteknap = line.field("erteknap"), osszeg = line.field("osszeg"), kozl1 = line.field("kozl1"),
                         kozl2 = line.field("kozl2"), kozl3 = line.field("kozl3"), orkod = line.field("orkod"),
                         trkod = line.field("trkod");
    FixedWidthFile file(CodePage::Cp1250);
    const QString account = accountWithoutDashes(orderer.account);
    const QString name = ordererWithSeat(orderer);
    Digits digits;
    // The orderer's fields stay from the first record on, and so does a remark that an item shares with the one before.
    const BankItem* before = nullptr;
    const auto remark = [&](FixedRecord& record, FieldAt field, const BankItem& item, QString BankItem::*text) {
        // Skipping the write is right only because the record is not cleared between items and
        // nothing else writes the remark fields. The first item has none before it and writes all
        // three.
        if (!before || !isSameText(before->*text, item.*text))
            record.set(field, item.*text);
    };
    addItems(
        file, line, items,
        [&](FixedRecord& record, const BankItem& item) {
            if (!before) {
                record.set(banksz, account).set(cegnev, name);
                // In other uses these two fields are not set at all and stay in each record as the
                // new record had them.
                if (use == BankFileUse::SummaryRows)
                    record.set(orkod, "HU").set(trkod, "000");
            }
            // These are set for each item, even when empty, since an unset one would repeat the
            // previous item's value.
            record.set(bizazon, item.identifier)
                .set(pfjsz, digits(item.account))
                .set(kedvnev, item.beneficiary)
                .set(erteknap, item.valueDate)
                .set(osszeg, item.amount);
            remark(record, kozl1, item, &BankItem::remark1);
            remark(record, kozl2, item, &BankItem::remark2);
            remark(record, kozl3, item, &BankItem::remark3);
            // Moves on only after the three remarks have been compared with the item before. The
            // pointer holds because items does not change while the file is built.
            before = &item;
        },
        Filling::OverTheLast);
    return file;
}

FixedWidthFile treasuryFile(const std::vector<BankItem>& items, const Orderer& orderer, Date today, int earlierFiles,
                            const QString& headText)
{
    static const RecordLayout head = {
        fixed("azonosito", "F1azonosító??"),
        {"datum", 8, Kind::Date},
        {"sorszam", 4, Kind::Digits},
        {"szamla", 24},
        {"datum2", 8, Kind::Date},
        fixed("jc", "JC?"),
        cut("cegnev", 35),
        cut("szoveg", 52),
        cut("kt", 41),
    };
    static const RecordLayout line = {
        {"sorszam", 6, Kind::Digits}, blanks("ures1", 8), {"osszeg", 10, Kind::Digits}, {"pfjsz", 24},
        cut("adoszam", 24),           cut("kedvnev", 32), blanks("ures2", 32),          cut("kedvnev2", 32),
        blanks("ures3", 18),
    };
    // The head record stands before the items but contains their total, so the amounts are summed
    // in a pass of their own.
    Number total;
    for (const BankItem& item : items)
        total += item.amount;
    FixedWidthFile file(CodePage::Cp852);
    FixedRecord first(head);
    // The total is filled up to ten digits: 1250000 gives "KT?0001250000/", which is 14
    // characters. Three copies make 42, and the field of 41 cuts off the last slash.
    const QString kt = "KT?" + zeroPadded(round(total).toInt64(), 10) + u'/';
    first.set("datum", today)
        .set("sorszam", earlierFiles)
        .set("szamla", accountWithoutDashes(orderer.account))
        .set("datum2", today)
        .set("cegnev", orderer.name)
        .set("szoveg", headText)
        .set("kt", kt + kt + kt);
    file.add(first);
    int sequence = 0;
    const QString taxNumber = trim(orderer.taxNumber) + " adószám";
    addItems(file, line, items, [&](FixedRecord& record, const BankItem& item) {
        // Counted up before use, so the items are numbered from 1 in list order. The record starts
        // blank each time, so the tax number is set again although it is the same for all.
        record.set("sorszam", ++sequence)
            .set("osszeg", item.amount)
            .set("pfjsz", accountWithoutDashes(item.account))
            .set("adoszam", taxNumber)
            .set("kedvnev", item.beneficiary)
            .set("kedvnev2", item.beneficiary);
    });
    return file;
}

FixedWidthFile raiffeisenTextFile(const std::vector<BankItem>& items, const Orderer& orderer, BankFileUse use)
{
    static const RecordLayout line = {
        {"osszeg", 15, Kind::Amount, false, {}, 2},
        {"erteknap", 8, Kind::Date},
        blanks("szamla", 13),
        {"kezdpfjsz", 24},
        {"pfjsz", 24},
        cut("kedvnev", 32),
        {"orszagkod", 2},
        {"jogcim", 3},
        blanks("filler", 15),
        cut("indok", 70),
        blanks("referencia", 6),
        blanks("kulsref", 10),
        blanks("refszam", 6),
        cut("megjegyzes", 20),
    };
    FixedWidthFile file(CodePage::Cp852);
    // The same for all items, so the dashes and blanks are removed once, before the loop.
    const QString ordererAccount = accountWithoutDashes(orderer.account);
    addItems(file, line, items, [&](FixedRecord& record, const BankItem& item) {
        record.set("osszeg", item.amount)
            .set("erteknap", item.valueDate)
            .set("kezdpfjsz", ordererAccount)
            .set("pfjsz", accountWithoutDashes(item.account))
            .set("kedvnev", item.beneficiary)
            .set("indok", item.remark)
            .set("megjegyzes", item.note);
        // In other uses both fields stay blank, because the record is cleared for each item.
        if (use == BankFileUse::SummaryRows)
            record.set("orszagkod", "HU").set("jogcim", "MUN");
    });
    return file;
}

DataTable raiffeisenTable(const std::vector<BankItem>& items, const Orderer& orderer)
{
    // The columns follow those of raiffeisenTextFile(). The rows below are filled by position, so
    // a column added or moved here shifts the numbers there.
    DataTable table{{
        {"osszeg", FieldType::Number, 15, 2},
        {"erteknap", FieldType::Date, 8},
        {"szamla", FieldType::Text, 13},
        {"kezdpfjsz", FieldType::Text, 24},
        {"pfjsz", FieldType::Text, 24},
        {"kedvnev", FieldType::Text, 32},
        {"orszagkod", FieldType::Text, 2},
        {"jogcim", FieldType::Text, 3},
        {"filler", FieldType::Text, 15},
        {"indok", FieldType::Text, 70},
        {"referencia", FieldType::Text, 6},
        {"kulsref", FieldType::Text, 10},
        {"refszam", FieldType::Text, 6},
        {"megjegyzés", FieldType::Text, 20},
    }};
    const QString ordererAccount = accountWithoutDashes(orderer.account);
    for (const BankItem& item : items) {
        const QString account = accountWithoutDashes(item.account);
        // These items do not pass through addItems(), so the sign is tested here. Accounts are
        // refused and not cut, since a shortened one would no longer be the same account. The test
        // comes before addRow(), so a refused item adds no row.
        if (item.amount < 0 || account.size() > 24 || ordererAccount.size() > 24)
            throw Error(ErrorKind::Overflow, QString("%1: a negatív összeg vagy a 24 jegynél hosszabb számlaszám nem "
                                                     "utalható: %2, %3")
                                                 .arg(trim(item.beneficiary), item.amount.toString(), item.account));
        // Positions 2, 8, 10 and 12 are not filled. Unlike the text file, the table takes the
        // item's reference, in kulsref, and the country and title codes do not depend on a use.
        std::vector<Value>& row = table.addRow();
        row[0] = Value(round(item.amount, 2));
        row[1] = Value(item.valueDate);
        row[3] = Value(ordererAccount);
        row[4] = Value(account);
        // The text is put on one line before it is cut, so the limit is measured on what is
        // stored.
        row[5] = Value(onOneLine(item.beneficiary).left(32));
        row[6] = Value(QString("HU"));
        row[7] = Value(QString("MUN"));
        row[9] = Value(onOneLine(item.remark).left(70));
        row[11] = Value(onOneLine(item.reference).left(10));
        row[13] = Value(onOneLine(item.note).left(20));
    }
    return table;
}

QByteArray raiffeisenTableBytes(const QString& name, const std::vector<BankItem>& items, const Orderer& orderer)
{
    return dbaseBytes(name, raiffeisenTable(items, orderer), CodePage::Cp1250);
}

// Writes a head record 01, a record 02 for each item and a closing record 03 with their count and
// sum. The closing record has to come last, because its numbers are gathered while the items are
// filled.
FixedWidthFile sberbankFile(const SberbankHead& head, const std::vector<BankItem>& items)
{
    static const RecordLayout first = {
        fixed("jelzo", "01"), fixed("uzenet", "ATUTAL"),  fixed("duplum", "0"),   {"adoazon", 13},   {"uzensor", 12},
        {"atuszla", 24},      {"terhdat", 8, Kind::Date}, fixed("jogcim", "MUN"), cut("cegnev", 35), cut("kozlem", 70),
    };
    static const RecordLayout item = {
        fixed("jelzo", "02"),
        {"bsorsz", 6, Kind::Digits},
        {"tkdat", 8, Kind::Date},
        {"cosszeg", 10, Kind::Digits},
        {"pfjsz", 24},
        cut("kozl1", 24),
        cut("kozl2", 35),
        cut("kozl3", 35),
        cut("kedvnev", 35),
        cut("kozlem", 70),
    };
    static const RecordLayout closing = {
        fixed("jelzo", "03"),
        {"tetazon", 6, Kind::Digits},
        {"cosszes", 16, Kind::Digits},
    };
    FixedWidthFile file(CodePage::Cp852);
    // adoazon is 13 wide: the letter and the first 8 characters of the tax number padded to 12
    // make exactly that.
    file.add(FixedRecord(first)
                 .set("adoazon", u'A' + padRight(head.orderer.taxNumber.left(8), 12))
                 .set("uzensor", head.serial)
                 .set("atuszla", accountWithoutDashes(head.orderer.account))
                 .set("terhdat", head.debitDate)
                 .set("cegnev", head.orderer.name)
                 .set("kozlem", head.remark));
    int sequence = 0;
    Number sum;
    addItems(file, item, items, [&](FixedRecord& record, const BankItem& each) {
        // kozl2, kozl3 and kedvnev get at most 32 characters although their fields hold 35; kozl1
        // is left to the layout, which cuts it at 24.
        record.set("bsorsz", ++sequence)
            .set("tkdat", each.valueDate)
            .set("cosszeg", each.amount)
            .set("pfjsz", accountWithoutDashes(each.account))
            .set("kozl1", each.remark1)
            .set("kozl2", each.remark2.left(32))
            .set("kozl3", each.remark3.left(32))
            .set("kedvnev", each.beneficiary.left(32))
            .set("kozlem", each.remark);
        sum += each.amount;
    });
    // sequence and sum are complete only after addItems() has run. For an empty list both are 0,
    // and the file still has its head and closing records.
    file.add(FixedRecord(closing).set("tetazon", sequence).set("cosszes", round(sum)));
    return file;
}

DailySeries sberbankOfDay(const QString& folder, Date today)
{
    return serialOfDay(folder, today, ".121");
}

QString sberbankSerial(const NumberedFile& file)
{
    // Drops the folder and only the last suffix: "day/a.b.121" gives "a.b".
    return QFileInfo(file.path).completeBaseName();
}

FixedWidthFile otpFile(const std::vector<BankItem>& items)
{
    // kozl1 is a blank field in this layout, so remark1 is not written; only remark2 and remark3
    // reach the file.
    static const RecordLayout line = {
        blanks("tkdat", 8),
        fixed("tkod", "1"),
        {"pfjsz", 24},
        cut("kedvnev", 32),
        {"cosszeg", 14, Kind::Digits},
        fixed("devjel", "HUF"),
        blanks("kozl1", 32),
        cut("kozl2", 32),
        cut("kozl3", 32),
        {"erteknap", 8, Kind::Date},
        cut("bizazon", 24),
    };
    FixedWidthFile file(CodePage::Cp1250);
    addItems(file, line, items, [&](FixedRecord& record, const BankItem& item) {
        // The amount goes in as hundredths without a decimal mark: 150000 becomes 15000000. The 14
        // digits of the field thus leave 12 for whole forints.
        record.set("pfjsz", accountWithoutDashes(item.account))
            .set("kedvnev", item.beneficiary)
            .set("cosszeg", item.amount * 100)
            .set("kozl2", item.remark2)
            .set("kozl3", item.remark3)
            .set("erteknap", item.valueDate)
            .set("bizazon", item.identifier);
    });
    return file;
}

} // namespace zan
