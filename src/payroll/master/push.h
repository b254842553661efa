#pragma once

#include "core/prompter.h"
#include "payroll/company/company.h"

namespace zan {
struct Berjogcm;
struct Zanatut;
struct Zankodszo;
} // namespace zan

// Copying master data into the other companies of the year. Each push asks its own question, writes every company in
// one transaction, and leaves a busy or broken one as it was.
namespace zan::master {

/// The summary that a push has written into the program folder, for the user to read.
struct PushSummary {
    QString fileName;
    QString text;
};
using Pushed = std::optional<PushSummary>;

Pushed pushItem(Company& company, const Zankodszo& item, Prompter& prompter);
Pushed pushTitle(Company& company, const Berjogcm& title, Prompter& prompter);
Pushed pushPayee(Company& company, const Zanatut& payee, Prompter& prompter);
/// The parameters, the tax bands and the calendar. Outside the main company it only says that they are refreshed.
Pushed pushParameters(Company& company, Prompter& prompter);

/// Into the same company's next or previous year, by the item's number.
void copyItemToOtherYear(Company& company, const Zankodszo& item, Prompter& prompter);

} // namespace zan::master
