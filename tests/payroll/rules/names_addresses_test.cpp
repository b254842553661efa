/*
 * Checks how a name is split into its family and given parts and how an address in one line is
 * split into its fields. The first tests call the C++ functions directly; the last one reaches
 * them through an expression, as an export definition does, which also covers the conversion of
 * the arguments. Parts that are not found come back as empty texts, so an incomplete name or
 * address still gives a result for each field.
 */
#include "expr/expression.h"
#include "payroll/rules/addresses.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/person_names.h"

namespace zan {
namespace {

TEST(PersonNames, SplitIntoFamilyAndGivenNames)
{
    struct Case {
        const char* name;
        const char* family;
        const char* given;
        const char* first;
        const char* second;
    };
    // The last two words are given names once a family name is left before them, but Ifj. does not
    // count as one: "Ifj. Kovács János" has a single given name. One leading dr is removed, with
    // or without its full stop, and a second one stays. Drávai must not lose its first letters.
    const Case cases[] = {
        // name                         family          given          first     second
        {"dr. horváth-kiss péter", "Horváth-Kiss", "Péter", "Péter", ""},
        {"dr. kovács béla", "Kovács", "Béla", "Béla", ""},
        {"Dr Nagy Anna Mária", "Nagy", "Anna Mária", "Anna", "Mária"},
        {"Dr.szabó éva", "Szabó", "Éva", "Éva", ""},
        {"Drávai Ilona", "Drávai", "Ilona", "Ilona", ""},
        {"Kiss Nagy Anna Mária", "Kiss Nagy", "Anna Mária", "Anna", "Mária"},
        {"Ifj. Kovács János", "Ifj. Kovács", "János", "János", ""},
        {"Dr. Dr. Kiss Péter", "Dr. Kiss", "Péter", "Péter", ""},
        {"  Szabó   Éva  ", "Szabó", "Éva", "Éva", ""},
        {"KOVÁCS", "Kovács", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csaladnev(c.name), c.family) << c.name;
        EXPECT_EQ(utonev(c.name), c.given) << c.name;
        EXPECT_EQ(utonev1(c.name), c.first) << c.name;
        EXPECT_EQ(utonev2(c.name), c.second) << c.name;
    }
    // A letter after a hyphen is a capital as well, and the remaining letters are made small.
    EXPECT_EQ(MProper("horváth-kiss péter"), "Horváth-Kiss Péter");
    EXPECT_EQ(MProper("NAGY-SZABÓ ÉVA-MÁRIA"), "Nagy-Szabó Éva-Mária");
}

TEST(Addresses, SplitIntoStreetHouseNumberFloorAndDoor)
{
    struct Case {
        const char* address;
        Town town;
        const char* street;
        const char* type;
        const char* number;
        const char* floor;
        const char* door;
    };
    // An address does not show by itself whether it starts with a town: "Pécs Pécsi" could be the
    // name of a street. The caller has to say so.
    constexpr Town no = Town::Absent;
    // The type of the street divides the line, so the 1. in "Május 1. utca 12" belongs to the
    // street and 12 is the house number. Short forms are written out, u. as utca and krt. as
    // körút, while numbers keep their full stops. The sétány is left out of the street, but is not
    // returned as a type.
    const Case cases[] = {
        // address                       town        street       type     number  floor  door
        {"Vasút út 3", no, "Vasút", "út", "3", "", ""},
        {"Pécs Pécsi út 3", Town::First, "Pécsi", "út", "3", "", ""},
        {"Petőfi u. 12. 3/14", no, "Petőfi", "utca", "12.", "3", "14"},
        {"Petőfi u.12", no, "Petőfi", "utca", "12", "", ""},
        {"Kis Pál utca 5", no, "Kis Pál", "utca", "5", "", ""},
        {"Május 1. utca 12", no, "Május 1.", "utca", "12", "", ""},
        {"Kossuth tér 3. 2/5", no, "Kossuth", "tér", "3.", "2", "5"},
        {"Rákóczi krt. 21. 2. em. 5.", no, "Rákóczi", "körút", "21.", "2.", "5."},
        {"Budapest, Váci út 10.", Town::First, "Váci", "út", "10.", "", ""},
        {"Szeged Kárász utca 7 1/3", Town::First, "Kárász", "utca", "7", "1", "3"},
        {"Fő sétány 3", no, "Fő", "", "3", "", ""},
        {"Fő tér", no, "Fő", "", "", "", ""},
        {"", no, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cim_utca(c.address, c.town), c.street) << c.address;
        EXPECT_EQ(cim_utjel(c.address, c.town), c.type) << c.address;
        EXPECT_EQ(cim_hazszam(c.address, c.town), c.number) << c.address;
        EXPECT_EQ(cim_emelet(c.address, c.town), c.floor) << c.address;
        EXPECT_EQ(cim_ajto(c.address, c.town), c.door) << c.address;
    }
}

TEST(Addresses, PostcodeGivenOrFromTheAddress)
{
    // A postcode given apart, as text or as number, goes before whatever the address contains.
    EXPECT_EQ(cim_irsz(" 7621 ", "Király u. 1"), "7621");
    EXPECT_EQ(cim_irsz(1051, "Budapest"), "1051");
    // An empty text or a zero means that none was given, and then the digits at the start of the
    // address are used.
    EXPECT_EQ(cim_irsz("", "1111 Budapest, Fő u. 1"), "1111");
    EXPECT_EQ(cim_irsz(0, "Budapest, Fő u. 1"), "");
}

TEST(Addresses, AndNamesInTheExportDefinitions)
{
    expr::Variables scope;
    // The functions are put into a bare scope without a company or a person, so they must work
    // from their arguments alone.
    scope.functions() = generalFunctions();
    // The second argument .T. says that a town comes first; leaving it out has the effect of
    // Town::Absent. Results are joined as texts: floor 3, door 14 and postcode 1051 make 3141051.
    const std::pair<const char*, Value> cases[] = {
        {"cim_utca('Pécs Pécsi út 3', .T.) + '/' + cim_utca('Vasút út 3')", "Pécsi/Vasút"},
        {"cim_hazszam('Pécs Pécsi út 3', .F.) + cim_utjel('Petőfi u. 12. 3/14')", "3utca"},
        {"cim_emelet('Petőfi u. 12. 3/14') + cim_ajto('Petőfi u. 12. 3/14') + cim_irsz(1051, '')", "3141051"},
        {"csaladnev('dr. horváth-kiss péter') + utonev('dr. horváth-kiss péter')", "Horváth-KissPéter"},
        {"utonev1('Dr Nagy Anna Mária') + utonev2('Dr Nagy Anna Mária') + MProper('kis-nagy')", "AnnaMáriaKis-Nagy"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(expr::Expression(text).evaluate(scope), value) << text;
}

} // namespace
} // namespace zan
