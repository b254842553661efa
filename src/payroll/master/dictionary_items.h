#pragma once

#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "store/edit_buffer.h"

// What may be done to the items of a dictionary, and the codes that some of them pack into kod41 and kod42.
namespace zan::master {

bool takesNewItems(const Zankod& dictionary);
/// Of some fixed dictionaries the attributes can still be changed.
bool hasEditableItems(const Zankod& dictionary);
Refusal dictionaryFull();

/// The item with the highest number, if it is a deleted one: adding brings it back.
std::optional<Zankodszo> revivableItem(const Database& db, const QString& dictionary);

/// Inside the save's transaction: gives each new item a number that is still free, and keeps the dictionaries'
/// counters in step with what is added and deleted.
Verdict numberAndCountItems(EditBuffer& buffer);

/// Gives everybody with this job its FEOR code; the number of employees.
qint64 passFeorToEmployees(Database& db, const Zankodszo& job);

// An employment quality: a statistical code and a quality code, or a longer quality code alone.
QString statisticalCode(const Zankodszo& item);
QString qualityCode(const Zankodszo& item);
void setStatisticalCode(Zankodszo& item, const QString& code);
void setQualityCode(Zankodszo& item, const QString& code);

// An absence reason: the private pension fund's code and the pension registry's.
QString fundCode(const Zankodszo& item);
QString registryCode(const Zankodszo& item);
void setAbsenceCodes(Zankodszo& item, const QString& fund, const QString& registry);

/// A job's typical wage, or its tariff code, and its occupational-health class. The class follows a two-digit code in
/// kod41; where it would cut a wage, or pass for one of its digits, it stands in kod43.
struct JobCodes {
    QString wage;
    QString health;
};
JobCodes jobCodes(const Zankodszo& item, bool tariffs);
void setJobCodes(Zankodszo& item, const JobCodes& codes, bool tariffs);

} // namespace zan::master
