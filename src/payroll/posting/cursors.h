#pragma once

#include "core/data_table.h"
#include "core/date.h"
#include "core/number.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The three working tables of the wage posting, held in memory: the summary rows (fokfil), the analytic rows of each
// person (analfil) and the posting lines with their accounts (booking). Prints, month close and the export read them
// as tables with the fields of fokfil, analfil and booking.
namespace zan::posting {

/// Whom an amount is counted for: employees, pensioners, everybody else; none for the employer's own obligations.
enum class Group : std::uint8_t { None, Employee, Pensioner, Other };

/// "FO", "NY", "MB"; empty for none.
QString groupCode(Group group);

/// Halves away from zero, to whole forints: how summary and analytic amounts grow.
qint64 wholeForints(const Number& amount);

/// A line of the posting summary. Its record number is its identity for as long as the form is open.
struct SummaryRow {
    int jogkod = 0; ///< The title, the dictionary item, or the obligation code.
    QString jogcim; ///< The text, by which every step finds the row.
    qint64 mindossz = 0;
    qint64 fo_ossz = 0;
    int fo_fo = 0;
    qint64 ny_ossz = 0;
    int ny_fo = 0;
    qint64 mb_ossz = 0;
    int mb_fo = 0;
    qint64 jaralap = 0; ///< The bases given with the amounts.
    bool listaz = false;
    qint64 atuossz = 0;              ///< To transfer, where the row has a payee.
    QString atucim;                  ///< The payee.
    QString adonem;                  ///< The treasury's tax kind.
    int bevsor = 0;                  ///< The line of the employer's return.
    QString bevmez;                  ///< The return field of the amounts.
    QString bevamez;                 ///< The return field of the bases.
    std::array<qint64, 12> months{}; ///< By posting month.
    Number statlsz;                  ///< The statistical headcount, with one decimal.

    qint64& total(Group group);
    int& headcount(Group group);
    /// Whether a run left anything on it: a total, a base or a headcount.
    bool hasContent() const;
    /// Zeroes what a run fills.
    void clearAmounts();
};

/// The summary rows in the order of the catalogue.
class Summary {
public:
    /// Returns the row's record number, counted from 1.
    int append(SummaryRow row);
    int size() const { return static_cast<int>(m_rows.size()); }
    SummaryRow& at(int recno) { return m_rows.at(recno - 1); }
    const SummaryRow& at(int recno) const { return m_rows.at(recno - 1); }
    std::vector<SummaryRow>& rows() { return m_rows; }
    const std::vector<SummaryRow>& rows() const { return m_rows; }
    void setText(int recno, const QString& text);

    /// The first row, in text order, whose text begins with `text`; 0 when none. Texts compare by their characters,
    /// leading blanks counting, and a tie falls to the lower record number.
    int find(const QString& text) const;
    /// The first row in text order that the test lets through; 0 when none.
    template <class Test>
    int findFirst(Test test) const
    {
        for (const int recno : textOrder())
            if (test(m_rows[recno - 1]))
                return recno;
        return 0;
    }

    /// Every field of fokfil, in record order; with `onlyFilled` only the rows that hold something.
    DataTable table(bool onlyFilled = false) const;

private:
    const std::vector<int>& textOrder() const;

    std::vector<SummaryRow> m_rows;
    mutable std::vector<int> m_textOrder; ///< Record numbers; rebuilt when a text changes.
    mutable bool m_ordered = true;
};

/// Whom an analytic row is of: held once, however many rows he has.
struct Person {
    QString key; ///< zan11 or alk11.
    QString name;
    QString taj;
    QString adoszam;
};

struct AnalyticRow {
    int summary = 0; ///< The summary row's record number.
    Group group = Group::None;
    std::uint8_t month = 0; ///< The subject month.
    int person = 0;         ///< In persons().
    qint64 osszeg = 0;
    qint64 jaralap = 0;
    int lev_rn = 0; ///< The deduction row transferred on the person's behalf; 99999 for his own bank account.
};

/// The analytic rows, found by summary row, group, person and subject month.
class Analytics {
public:
    int personIndex(const Person& person);
    /// -1 for a person who has no row.
    int personOf(const QString& key) const { return m_personByKey.value(key, -1); }
    const std::vector<Person>& persons() const { return m_persons; }

    /// Null when there is none.
    AnalyticRow* find(int summary, Group group, int person, int month);
    /// The same for the person of a key; null also for a person who has no row, or no summary row.
    AnalyticRow* findOf(int summary, Group group, const QString& key, int month);
    /// Whether the person has a row of the summary row and group in any month.
    bool hasAny(int summary, Group group, int person) const;
    /// A new row, which find() then finds.
    AnalyticRow& append(int summary, Group group, int person, int month);
    const std::vector<AnalyticRow>& rows() const { return m_rows; }
    AnalyticRow& at(std::size_t index) { return m_rows[index]; }
    std::size_t size() const { return m_rows.size(); }
    /// Empties the rows; the persons stay known.
    void clear();

    /// The indexes of rows() in display order: summary row, group, name in Hungarian order, month. Made once after
    /// each change of the rows, as the form asks for it at every move.
    const std::vector<std::size_t>& order() const;
    /// Every field of analfil, in display order.
    DataTable table() const;

private:
    static std::uint64_t keyOf(int summary, Group group, int person, int month);

    std::vector<Person> m_persons;
    QHash<QString, int> m_personByKey;
    std::vector<AnalyticRow> m_rows;
    QHash<std::uint64_t, int> m_byKey;
    QHash<std::uint64_t, int> m_counted;                     ///< Summary row, group and person, with month 0.
    mutable std::optional<std::vector<std::size_t>> m_order; ///< Until a row is added or the rows are emptied.
};

/// A line of the posting file.
struct PostingLine {
    Date bookdate;
    QString bookassets; ///< The debit account, "999.999" and a sub-account.
    QString bookliabil; ///< The credit account.
    Number booksum1;    ///< Two decimals.
    Number booksum2;
    QString bookdesc;
    QString note2;
    QString bookinv; ///< The part of the item: "00000" for a line that the summary leaves out, "00001"..., "1"...
    int bookbank = 0;
    int bookline = 0; ///< The title or the dictionary item.
    QString bookpart; ///< "JOG11", "LEV19", "LEV11".
    QString bookwork; ///< The order of the posting list.
    Date date;
    QString time;
    int jogcim = 0; ///< The title code of a cash-book program.

    /// Source, item number in two characters and the part.
    QString key() const;
};

/// The posting lines. The lines that the catalogue lays out come first; bank twins and cost-centre lines follow.
class Postings {
public:
    int append(PostingLine line);
    int size() const { return static_cast<int>(m_lines.size()); }
    PostingLine& at(int recno) { return m_lines.at(recno - 1); }
    const PostingLine& at(int recno) const { return m_lines.at(recno - 1); }
    std::vector<PostingLine>& lines() { return m_lines; }
    const std::vector<PostingLine>& lines() const { return m_lines; }
    /// The part of a line was changed.
    void reindex();

    /// The first line, by source, item and part, whose key begins with `key`; 0 when none.
    int find(const QString& key) const;
    /// The line of these accounts and bank flag; 0 when none.
    int findBank(const QString& assets, const QString& liabilities, int bank) const;
    /// The line of these accounts and item; 0 when none.
    int findAccounts(const QString& assets, const QString& liabilities, int item) const;

    /// Every field of booking, by source, item and part.
    DataTable table() const;
    /// The fields of booking, and a line's values of them.
    static std::vector<Field> fields();
    static std::vector<Value> record(const PostingLine& line);
    /// The same in the order of the posting list: work code, part, accounts, and the item where `byItem`.
    DataTable listTable(bool byItem) const;

private:
    DataTable tableOf(const std::vector<int>& order) const;

    std::vector<PostingLine> m_lines;
    QHash<QString, std::vector<int>> m_byItem; ///< Source and item: record numbers by part, then record number.
};

/// "999.999": three characters, a point and three more, of an account's digits; the rest follows unchanged.
QString accountShape(const QString& account);

} // namespace zan::posting
