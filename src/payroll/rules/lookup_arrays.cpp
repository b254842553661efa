/*
 * Holds the fixed choices for languages, taxation types, simplified employment and activities,
 * with the rules that depend on the year or the start date. The position of a taxation type ties
 * three places together: the list in gadoTip(), the check in isTaxationOffered() and the rate
 * columns in gakulcs(). The lists that never vary are built on first use and handed out by
 * reference; gaEfogl() builds a new one at each call because one figure depends on the year.
 */
#include "payroll/rules/lookup_arrays.h"

#include "payroll/rules/law.h"
#include "payroll/rules/vocabulary.h"

#include <algorithm>

namespace zan {

const QStringList& gaNyelv()
{
    static const QStringList languages = {"", "német", "angol"};
    return languages;
}

// Positions are stored data and also select the column in gakulcs(), so a new type can only go at
// the end, together with a new rate column.
const QStringList& gadoTip()
{
    static const QStringList types = {"T.A.", "E.V.A.", "KI.V.A.", "K.A.T.A.", "SZJA általános", "SZJA átalány"};
    return types;
}

// Only one type has an end: it is offered for 2019 but not for 2020. The others are offered in any
// year.
bool isTaxationOffered(int adotipus, int ev)
{
    constexpr int lastYearOfEva = 2019;
    return adotipus != Taxation::Eva || ev <= lastYearOfEva;
}

int gakulcs(int adotipus, int ev)
{
    struct Rates {
        int since;
        int byType[Taxation::FlatRateIncomeTax];
    };
    // Each row holds from its year until the next newer one, with one column per taxation type in
    // the order of gadoTip(). The search takes the first row that fits, so the years must descend,
    // and the row of year 0 must stay last to catch everything before 2016.
    static constexpr Rates latestFirst[] = {
        {2022, {9, 0, 10, 0, 15, 15}}, {2021, {9, 0, 11, 0, 15, 0}},  {2020, {9, 0, 12, 0, 15, 0}},
        {2018, {9, 37, 13, 0, 15, 0}}, {2017, {9, 37, 14, 0, 15, 0}}, {2016, {10, 37, 16, 0, 15, 0}},
        {0, {10, 37, 16, 0, 16, 0}},
    };
    // Positions count from 1, so a number below the first type has no column and gets no rate.
    if (adotipus < Taxation::CorporateTax)
        return 0;
    for (const Rates& rates : latestFirst) {
        // Type 3 in 2019 skips the rows of 2022, 2021 and 2020, stops at 2018 and reads the third
        // column: 13. A number beyond the last type reads the last column.
        if (ev >= rates.since)
            return rates.byType[std::min(adotipus, Taxation::FlatRateIncomeTax) - 1];
    }
    return 0;
}

// The figure's unit depends on the year, as its field says: 500 is 500 forints a day before 2023,
// but 0.5 percent of the minimum wage from then on. Code "07" has 4000 in 2021 alone.
std::vector<SimplifiedEmploymentKind> gaEfogl(int ev)
{
    return {
        {"01", "Magánszemély munkáltató háztartásában végzett munka", 0},
        {"02", "Kiemelten közhasznú szervezetnek végzett munka", 0},
        {"03", "Mezőgazdasági idénymunka", 500},
        {"04", "Növénytermesztési idénymunka", 0},
        {"05", "Idegenforgalmi idénymunka", 500},
        {"06", "Alkalmi munka", 1000},
        {"07", "Filmipari statiszta", ev == 2021 ? 4000 : 3000},
    };
}

bool isSimplifiedKindOffered(const QString& code, Date start)
{
    // The month in which the employment starts decides. A start in July 2010 may use every code;
    // from August 2010 "01", "02" and "04" are refused, the same three that have a zero figure in
    // gaEfogl().
    return Month::of(start) < law::dailyPublicBurdenFrom || (code != "01" && code != "02" && code != "04");
}

// Here the code is stored and not the position, so the order of the entries carries no meaning.
const std::vector<CodeAndName>& gaEgykot()
{
    static const std::vector<CodeAndName> ways = {{"1", "Személyi juttatásból"}, {"2", "Egyösszegű céges"}};
    return ways;
}

// Inserting or removing an entry shifts the stored positions just as reordering does, so new
// activities go at the end. That is why the codes are not sorted: "9329" follows "9604". Two codes
// have six digits instead of four, so code that uses them cannot count on a fixed length.
const std::vector<CodeAndName>& gaTeszor()
{
    // The registry stores positions: never reorder.
    static const std::vector<CodeAndName> activities = {
        {"5610", "vendéglátás"},
        {"5621", "rendezvényi étkeztetés"},
        {"5630", "italszolgáltatás"},
        {"5914", "filmvetítés"},
        {"8230", "konferencia, kereskedelmi bemutató szervezése"},
        {"8551", "sport, szabadidős képzés"},
        {"9001", "előadó-művészet"},
        {"9002", "előadó-művészetet kiegészítő tevékenység"},
        {"9004", "művészeti létesítmények működtetése"},
        {"9102", "múzeumi tevékenység"},
        {"9104", "növény-, állatkert, természetvédelmi terület működtetése"},
        {"9311", "sportlétesítmény működtetése"},
        {"9312", "sportegyesületi tevékenység"},
        {"9313", "testedzési szolgáltatás"},
        {"9319", "egyéb sporttevékenység"},
        {"9321", "vidámparki, szórakoztatóparki tevékenység"},
        {"9604", "fizikai közérzetet javító szolgáltatás"},
        {"9329", "m.n.s. egyéb szórakoztatás, szabadidős tevékenység"},
        {"5510", "Szállodai szolgáltatás"},
        {"5520", "Üdülési, egyéb átmeneti szálláshely-szolgáltatás"},
        {"5530", "Kempingszolgáltatás"},
        {"5590", "Egyéb szálláshely-szolgáltatás"},
        {"7911", "Utazásközvetítés"},
        {"7912", "Utazásszervezés"},
        {"4939", "M.n.s. egyéb szárazföldi személyszállítás"},
        {"4719", "Iparcikk jellegű bolti vegyes kiskereskedelem"},
        {"4743", "Audio-, videoberendezés kiskereskedelme"},
        {"4751", "Textil-kiskereskedelem"},
        {"4754", "Villamos háztartási készülék kiskereskedelme"},
        {"4759", "Bútor, világítási eszköz, egyéb háztartási cikk kiskereskedelme"},
        {"4761", "Könyv-kiskereskedelem"},
        {"476203", "Papír-, írószer-, irodaszer- és nyomtatvány-kiskereskedelem"},
        {"4763", "Zene-, videofelvétel kiskereskedelme"},
        {"4764", "Sportszer-kiskereskedelem"},
        {"4765", "Játék-kiskereskedelem"},
        {"4771", "Ruházat kiskereskedelem"},
        {"4772", "Lábbeli-, bőráru-kiskereskedelem"},
        {"4777", "Óra-, ékszer-kiskereskedelem"},
        {"4778", "Egyéb m.n.s. új áru kiskereskedelme"},
        {"4779", "Használtcikk bolti kiskereskedelme"},
        {"7722", "Videokazetta, lemez kölcsönzése"},
        {"7729", "Egyéb személyi használatú, háztartási cikk kölcsönzése"},
        {"7990", "Egyéb foglalás"},
        {"9200", "Szerencsejáték, fogadás, kivéve a totózó és lottózó"},
        {"9521", "Szórakoztatóelektronikai cikk javítása"},
        {"9523", "Lábbeli, egyéb bőráru javítása"},
        {"9524", "Bútor, lakberendezési tárgy javítása"},
        {"9525", "Óra-, ékszerjavítás"},
        {"9529", "Egyéb személyi, háztartási cikk javítása"},
        {"9602", "Fodrászat, szépségápolás"},
        {"9609", "M.n.s. egyéb személyi szolgáltatás"},
        {"477601", "Virág-, koszorú-, dísznövény-kiskereskedelem"},
        {"5629", "Oktatási intézményben működő vállalkozások esetén Egyéb vendéglátás"},
        {"8553", "Járművezető-oktatás"},
        {"8559", "M.n.s. egyéb oktatás"},
        {"8560", "Oktatást kiegészítő"},
    };
    return activities;
}

} // namespace zan
