#include "payroll/service/title_upgrade.h"

#include "payroll/rules/vocabulary.h"
#include "rows/berjogcm.h"

#include <algorithm>
#include <map>

namespace zan::service {

namespace {

/// Other rules find a title by such parts of its name, whatever their case, and two matches would switch them off.
void ensureTitle(Database& db, const QString& name, const QStringList& parts)
{
    int highestCode = 0;
    for (const Berjogcm& title : db.from<Berjogcm>().withDeleted().all()) {
        const auto isInName = [&](const QString& part) { return title.jog11.contains(part, Qt::CaseInsensitive); };
        if (!title.deleted && std::ranges::all_of(parts, isInName))
            return;
        highestCode = std::max(highestCode, title.jog10);
    }
    auto title = db.newRow<Berjogcm>();
    title.jog10 = highestCode + 1;
    title.jog11 = name;
    db.insert(title);
}

/// The flags that the later columns took over from the earlier ones, in step with them.
void followEarlierFlags(const Database& db, Berjogcm& title)
{
    if (db.has(&Berjogcm::jog51))
        title.jog51 = title.jog21;
    // Solidarity contribution from the person but none from the employer marked an entrepreneur's title.
    if (db.has(&Berjogcm::jog53) && (title.jog53 || (title.jog33 && !title.jog23))) {
        title.jog53 = true;
        title.jog33 = false;
    }
}

void introduceLabourMarketContribution(Database& db)
{
    changeEveryRow<Berjogcm>(db, [](Berjogcm& title) {
        if (title.jog22)
            title.jog20 = false;
        title.jog61 = !title.jog20 && (title.jog21 || title.jog23 || title.jog53);
        title.jog62 = title.jog33 || title.jog53;
    });
}

void endSourceTaxes(Database& db)
{
    const QString ended = "megszűnt ";
    changeEveryRow<Berjogcm>(db, [&](Berjogcm& title) {
        if (title.jog13 == TaxType::SmallAmount && !title.jog11.contains(ended))
            title.jog11 = db.fitted(&Berjogcm::jog11, ended + title.jog11);
        if (title.jog13 == TaxType::RealEstate) {
            title.jog13 = TaxType::Aggregated;
            title.jog15 = title.jog16 = "ADB202";
        }
    });
}

/// The flags that follow the cleared ones follow them at once, so that the next run finds nothing to change.
void mergeHealthContributionIntoSocialTax(Database& db)
{
    changeEveryRow<Berjogcm>(db, [&](Berjogcm& title) {
        title.jog22 = title.jog22 || title.jog20;
        title.jog20 = title.jog21 = title.jog23 = false;
        followEarlierFlags(db, title);
    });
}

void endTrainingContribution(Database& db)
{
    changeEveryRow<Berjogcm>(db, [](Berjogcm& title) { title.jog25 = false; });
}

const std::map<int, void (*)(Database&)> yearRules = {
    {2008, [](Database& db) { ensureTitle(db, "kerekítés", {"kerek"}); }},
    {2009,
     [](Database& db) {
         ensureTitle(db, "családi pótlék", {"csal", "pót"});
     }},
    {2010, introduceLabourMarketContribution},
    {2011, endSourceTaxes},
    {2019, mergeHealthContributionIntoSocialTax},
    {2022, endTrainingContribution},
};

} // namespace

void convertTitleFlags(const Upgrade& upgrade)
{
    Database& db = upgrade.db;
    changeEveryRow<Berjogcm>(db, [&](Berjogcm& title) {
        if (title.jog17 && title.jog18.isZero())
            title.jog18 = 100;

        if (db.has(&Berjogcm::jog30) && (title.jog30 || title.jog13 == TaxType::Securities)) {
            title.jog30 = true;
            title.jog20 = false;
        }
        followEarlierFlags(db, title);
        const bool bearsEveryContribution = title.jog31 && title.jog32 && title.jog52 && title.jog62;
        if (db.has(&Berjogcm::jog34) && (title.jog34 || bearsEveryContribution)) {
            title.jog34 = true;
            title.jog31 = title.jog32 = title.jog52 = title.jog62 = false;
        }
    });
}

void changeTitlesOfYear(const Upgrade& upgrade)
{
    if (const auto rule = yearRules.find(upgrade.ev); rule != yearRules.end())
        rule->second(upgrade.db);
}

} // namespace zan::service
