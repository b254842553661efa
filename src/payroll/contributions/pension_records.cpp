/*
 * Wraps the pension lists as row lists under their table names, sorts those that need an order,
 * and passes them with the year's definition table to the XML writer.
 */
#include "payroll/contributions/pension_records.h"

#include "payroll/returns/walked_rows.h"

namespace zan::contributions {

QString pensionRecordsDefinition(int ev)
{
    return "reports\\nyenyi" + QString::number(ev) + "_mezodef";
}

returns::NyenyiExport exportPensionRecords(const returns::Exporting& exporting, int ev, const PensionLists& lists)
{
    using returns::RowList;
    // The persons get no sort key, so they go in the row order of the list itself.
    const RowList persons("mvtorzs", lists.mvtorzs);
    RowList memberships("mvnyplap", lists.mvnyplap);
    RowList codes("mvjarlap", lists.mvjarlap);
    RowList earnings("mvjovlap", lists.mvjovlap);
    RowList startCard("mvstalap", lists.mvstalap);
    RowList jobs("mvkorlap", lists.mvkorlap);
    RowList times("mvidolap", lists.mvidolap);
    RowList absences("mvtavlap", lists.mvtavlap);
    // dtos turns a date into yyyymmdd text, so a person's memberships sort by date even though the
    // key is text.
    memberships.orderedBy("kulcs + dtos(lev07)", exporting.scope);
    for (RowList* list : {&codes, &earnings, &startCard, &jobs, &times})
        list->orderedBy("kulcs + adt12 + hotol", exporting.scope);
    absences.orderedBy("kulcs + adt12 + zan64", exporting.scope);
    return returns::nyenyi_to_xml(exporting, pensionRecordsDefinition(ev),
                                  {&persons, &memberships, &codes, &earnings, &startCard, &jobs, &times, &absences});
}

} // namespace zan::contributions
