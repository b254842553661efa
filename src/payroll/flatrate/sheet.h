#pragma once

#include "core/data_table.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

// The flat-rate tax sheet of a sole proprietor: twelve months of revenue and every figure worked out from it.
namespace zan::flatrate {

/// A row of a sheet table.
struct SheetRow {
    QString megnev;
    std::array<Number, 12> months; ///< `jan` to `dec`, in whole forints once stored.
    Number osszes;
    bool bold = false;

    bool operator==(const SheetRow&) const = default;
};

/// One sheet table. The first holds the whole sheet; the second, row for row, the second parts of split months.
struct Sheet {
    std::vector<SheetRow> rows;

    /// The first row whose label begins with the text; -1 when there is none.
    int find(QStringView label) const;
    /// The month's amount of that row; 0 when the row is missing.
    Number amount(QStringView label, int month) const;
    /// Every amount and total zero.
    void zeroAmounts();
};

/// The labels of the rows, in their order. Rows 1 to 6 are also addressed by their place.
namespace row {
inline constexpr QStringView bevetel = u"Bevétel";
inline constexpr QStringView koltseg = u"Költség";
inline constexpr QStringView jovedelem = u"Jövedelem";
inline constexpr QStringView adomentes = u"Adómentes rész";
inline constexpr QStringView korrigalt = u"Korrigált adóalap";
inline constexpr QStringView szamitottSzja = u"Számított szja";
inline constexpr QStringView negyGyermek = u"Négy vagy több gyermekes anya kedvezmény";
inline constexpr QStringView fiatal25 = u"25 év alatti fiatal kedvezménye";
inline constexpr QStringView anya30 = u"30 év alatti anya kedvezménye";
inline constexpr QStringView szemelyi = u"Személyi kedvezmény";
inline constexpr QStringView elsoHazas = u"Első házas kedvezmény";
inline constexpr QStringView csaladi = u"Családi kedvezmény";
inline constexpr QStringView csokkentettSzja = u"Kedvezménnyel csökkentett szja";
inline constexpr QStringView csaladiJarulekra = u"Családi jár.kedvezményre használható";
inline constexpr QStringView csaladiAlap = u"Családi kedvezmény alapja";
inline constexpr QStringView fizetendoSzja = u"Fizetendő szja";
inline constexpr QStringView gongyolitett = u"Göngyölített jövedelem";
inline constexpr QStringView elozoJarulekalap = u"Előző időszak göngyölített járulékalap";
inline constexpr QStringView mentesitettJarulekalap = u"Jövedelem-mentesített-előző jár.alap";
inline constexpr QStringView elmeletiJarulekalap = u"Elméleti TB járulékalap";
inline constexpr QStringView minimumJarulekalap = u"Minimum járulékalap";
inline constexpr QStringView tenylegesJarulekalap = u"Tényleges TB járulékalap";
inline constexpr QStringView tenylegesJarulek = u"Tényleges TB-járulék";
inline constexpr QStringView csaladiJarulekAlap = u"Családi járulék-kedvezmény alapja";
inline constexpr QStringView csaladiJarulek = u"Családi járulékkedvezmény";
inline constexpr QStringView csokkentettJarulek = u"Kedvezménnyel csökkentett TB-járulék";
inline constexpr QStringView fizetendoJarulek = u"Fizetendő TB-járulék";
inline constexpr QStringView elozoSzochoAlap = u"Előző időszak göngyölített szoc.adóalap";
inline constexpr QStringView mentesitettSzochoAlap = u"Jövedelem-mentesített-előző adóalap";
inline constexpr QStringView elmeletiSzochoAlap = u"Elméleti szoc.ho. adóalap";
inline constexpr QStringView minimumSzochoAlap = u"Minimum szoc.ho. adóalap";
inline constexpr QStringView tenylegesSzochoAlap = u"Tényleges szoc.ho. adóalap";
inline constexpr QStringView tenylegesSzocho = u"Tényleges szoc.hozz.adó";
inline constexpr QStringView szochoKedvezmenyAlap = u"Szoc.hozz.adókedvezmény alapja";
inline constexpr QStringView szochoKedvezmeny = u"Szoc.hozz. adókedvezmény";
inline constexpr QStringView csokkentettSzocho = u"Kedvezménnyel csökkentett szoc.hozz.adó";
inline constexpr QStringView fizetendoSzocho = u"Fizetendő szoc.hozz.adó";
} // namespace row

/// The labels of a new sheet's 37 rows, in their order.
std::span<const QStringView> rowLabels();
/// The 37 rows of a new sheet, every amount zero.
std::vector<SheetRow> newRows();

/// The rows that the display hides while their total is zero.
bool isAllowanceRow(const SheetRow& row);

/// A sheet of an earlier version lacks the base of the family contribution allowance: it goes directly after the
/// month's contribution, and the rows below move one place down. False when nothing was missing.
bool insertMissingRows(Sheet& sheet);

/// The structure of both tables: `megnev`, `jan` to `dec`, `osszes`, `bold`, in this order, as the months are
/// addressed by their place.
const std::vector<Field>& sheetFields();

DataTable toTable(const Sheet& sheet);
/// Throws an Error that names the file when the table lacks the structure, or has its fields in another order.
Sheet fromTable(const DataTable& table, const QString& file);

/// The field name of a month, "jan" to "dec".
QString monthField(int month);

} // namespace zan::flatrate
