#pragma once

#include "core/data_table.h"
#include "payroll/rules/tax_credit.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zantovar.h"

// The rows of the printed lists of occasional payments. They print in the order in which they are added.
namespace zan {

class Rulebook;
struct Zanparm;

/// What a list shows and needs of a person.
struct ListedPayee {
    explicit ListedPayee(const Zantovar& employee);
    explicit ListedPayee(const Zanalk& contractor);

    QString id;
    QString name;
    bool isContractor = false;
    SupplementTerms supplement;
    QString simplifiedKind;
    Zantovar employee; ///< Blank for a contractor.
};

/// What the payment list withholds from an item (`levossz`): the tax advance, the contributions, the solidarity
/// contribution of a `jog33` title at `par_mvjar`, the entrepreneur's contribution of a `jog53` title and the other
/// withholdings. The gross less this is what is paid out.
Number withheld(const Rulebook& rules, const Zanparm& par, const ListedPayee& payee, const Zanber& item);

/// `zanber2`, without rows.
DataTable paymentTable();
/// Adds a settled item with its tax base, its public burden and the total of what is withheld from it.
void addPaymentRow(DataTable& table, const Rulebook& rules, int month, const ListedPayee& payee, const Zanber& item);
/// Adds the row of the person's totals before the month, if there are any. Its ber43 is the last day there is.
void addEarlierMonthsRow(DataTable& table, const Rulebook& rules, int month, const ListedPayee& payee);

/// `zanber3`, without rows.
DataTable smallAmountTable();
void addSmallAmountRow(DataTable& table, const Rulebook& rules, const ListedPayee& payee, const Zanber& item);

} // namespace zan
