/*
 * Checks which column and caption each box of the parameter form gets, for several years and for a
 * database that lacks a column, and how old and new values are put into words. boxesOf flattens
 * the groups, lines and boxes into one map, so that a box can be looked up by its name alone.
 */
#include "payroll/master/parameters.h"
#include "support/test_company.h"

namespace zan::master {
namespace {

/// "column caption" by the name of the box.
QHash<QString, QString> boxesOf(const Company& company)
{
    QHash<QString, QString> boxes;
    for (const ParameterGroup& group : parameterGroups(company)) {
        for (const ParameterLine& line : group.lines) {
            for (const ParameterBox& box : line.boxes)
                boxes[box.name] = box.column.name() + ' ' + line.caption;
        }
    }
    return boxes;
}

TEST(Parameters, BoxesFollowTheYear)
{
    // The same box can stand for another column in another year: txtPar_osztb shows par_osztb in
    // 2009 and par_kozte in 2012. An empty text means that the year has no such box, since looking
    // up a missing name gives an empty string.
    const std::map<int, std::map<QString, QString>> years = {
        {2007, {{"txtPar_tb2", "par_tb2 Kieg. tevékenység eü. szolg. járuléka (%):"}}},
        {2009,
         {{"txtPar_osztb", "par_osztb Ösztöndíjas szakmunkástanuló utáni TB (Ft/hó):"},
          {"txtPar_mszor", "par_mszor Minimálbér szorzó járulékkedvezményhez:"},
          {"txtPar_nyad3", "par_nyad3 Kieg. nyugdíjjárulék adókedv. (%):"}}},
        {2012,
         {{"txtPar_maxber", "par_maxber Nyugdíj-járulék köteles maximálbér (Ft/nap):"},
          {"txtPar_osztb", "par_kozte Egyszerűsített foglalkoztatás utáni közteher (%):"},
          {"Igenem1", "par_elvart Elvárt béremelés megtörtént?"},
          {"txtPar_tb1k", ""}}},
        {2019,
         {{"txtPar_kislim", "par_osztb Gyakorlati képzési alapnormatíva (Ft/fő/év):"},
          {"txtPar_nyug3", "par_nyug3 Kiegészítő nyugdíjjárulék maximuma (%):"},
          {"Igenem1", ""},
          {"txtPar_nkor", ""}}},
        {2022,
         {{"txtPar_kislim", "par_atlber Nemzetgazdasági bruttó átlagkereset (Ft/hó):"},
          {"txtPar_nyug3", "par_tbjar Munkavállalói társ.biztosítási járulék (%):"}}},
    };
    for (const auto& [year, expected] : years) {
        test::TestCompany data(year, test::Content::Empty);
        const QHash<QString, QString> boxes = boxesOf(data.company());
        for (const auto& [name, text] : expected)
            EXPECT_EQ(boxes.value(name), text) << year;
    }
}

TEST(Parameters, AMissingColumnLeavesItsBoxOnTheOlderOneAndItsTextEmpty)
{
    test::TestCompany data(2015, test::Content::Empty);
    // The column has to go before the boxes are asked for, because they depend on what the table
    // holds.
    data.db().dropColumn("zanparm", "par_garmin");
    EXPECT_TRUE(boxesOf(data.company())["txtPar_maxber"].startsWith("par_maxber Nyugdíj"));

    Zanparm row;
    row.par_minber = 290'800;
    row.par_tb1 = 13;
    row.par_kifad = 15;
    // The row has the new values and the list the earlier ones, so 266800 comes before 290800. An
    // earlier 0 is left out together with the arrow, and par_elvart, not set in the row, reads as
    // Nem.
    const auto texts = parameterTexts(
        data.db(), row, {{"par_minber", 266'800}, {"par_tb1", 15.5_n}, {"par_kifad", 0}, {"par_elvart", true}});
    EXPECT_EQ(texts["cPAR_MINBER"], " 266800 ->  290800");
    EXPECT_EQ(texts["cPAR_TB1"], " 15,5 ->  13,0");
    EXPECT_EQ(texts["cPAR_KIFAD"], "   15");
    EXPECT_EQ(texts["cPAR_ELVART"], "Igen -> Nem ");
    // The question mark would show if the key were missing; the text must be there and be empty.
    EXPECT_EQ(texts.value("cPAR_GARMIN", "?"), "");
}

} // namespace
} // namespace zan::master
