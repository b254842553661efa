#include "forms/form_table.h"

#include "forms/company/about_box.h"
#include "forms/company/company_printouts.h"
#include "forms/contributions/contribution_sheet_form.h"
#include "forms/employees/attendance_form.h"
#include "forms/employees/employee_form.h"
#include "forms/employees/pay_change_notice_form.h"
#include "forms/entry/entry_form.h"
#include "forms/entry/payslip_correction_form.h"
#include "forms/entry/totals_form.h"
#include "forms/flatrate/flat_rate_form.h"
#include "forms/lists/income_list_form.h"
#include "forms/lists/occasional_list_form.h"
#include "forms/lists/payslip_form.h"
#include "forms/lists/wage_card_form.h"
#include "forms/mail/mail_settings_form.h"
#include "forms/mail/send_form.h"
#include "forms/master/contractor_form.h"
#include "forms/master/currency_forms.h"
#include "forms/master/dictionary_form.h"
#include "forms/master/parameter_form.h"
#include "forms/master/payee_form.h"
#include "forms/master/title_form.h"
#include "forms/ownlists/own_lists_form.h"
#include "forms/posting/posting_form.h"
#include "forms/run/run_form.h"
#include "forms/service/all_companies_check.h"
#include "forms/service/import_form.h"
#include "forms/service/service_form.h"
#include "forms/service/year_opening_form.h"
#include "forms/statistics/labour_statistics_form.h"
#include "forms/statistics/statistics_before_2016_form.h"
#include "forms/transfers/transfers_form.h"

namespace zan {

// One line for each form. The menu (app/menu_pads.cpp) and the login ask for these names; a bar or button whose form is
// not listed stays grey until its line is added here.
const std::vector<FormEntry>& formTable()
{
    static const std::vector<FormEntry> table = {
        // The frame. The login's printouts and its check of all companies get the chosen year as their key.
        modal<AboutBox>("nevjegy"),
        procedure("zanlibs", printCompanyStatistics),
        procedure("nyenyilap", printRegistrationSheets),

        // Master data
        modeless<master::DictionaryForm>("zankod"),
        modeless<master::ContractorForm>("zanalk"),
        procedure("zanalk_karton", master::printContractorCards),
        modeless<master::TitleForm>("berjogcm"),
        modeless<master::PayeeForm>("zanatucim"),
        modeless<master::ExchangeRateForm>("arfolyam"),
        modeless<master::CurrencyForm>("deviza"),
        modeless<master::ParameterForm>("zanparm"),

        // Employees
        modeless<employees::EmployeeForm>("zantovar"),
        procedure("zantovar_karton", employees::printMasterCards),
        modeless<employees::AttendanceForm>("zanjeliv"),
        modeless<employees::PayChangeNoticeForm>("ertesites"),

        // Monthly entry
        modeless<entry::PayslipCorrectionForm>("zanberj"),
        modeless<entry::TotalsForm>("berrogz"),
        modeless<entry::EntryForm>("zanber"),

        // Payroll run
        modeless<run::RunForm>("zanhofel"),

        // Payslips, lists and mail
        modeless<lists::PayslipForm>("zanber1"),
        modal<mail::SendForm>("email"),
        modal<mail::SettingsForm>("email_setup"),
        modeless<lists::OccasionalListForm>("zanber2"),
        modeless<lists::IncomeListForm>("zanjov"),
        modeless<lists::WageCardForm>("berkart"),

        // Wage posting
        modeless<posting::PostingForm>("berkonyv"),
        modal<posting::RegistryListForm>("feladas"),
        modeless<ownlists::OwnListsForm>("zangelis"),

        // Transfers
        modeless<transfers::TransfersForm>("zanatut"),
        // The flat-rate tax sheet
        procedure("atalkot", flatrate::openFlatRateSheet),
        // Contribution sheets
        modeless<contributions::BerjarForm>("berjar"),
        modeless<contributions::Berjar2Form>("berjar2"),
        // Labour statistics
        modeless<statistics::StatisticsBefore2016Form>("zankul10"),
        modeless<statistics::LabourStatisticsForm>("zankul16"),

        // Database service and year opening
        modal<service::ServiceForm>("addzip"),
        modal<service::ImportForm>("import"),
        procedure("StruCheckAll", service::checkAllCompanies),
        modal<service::YearOpeningForm>("beropen"),
    };
    return table;
}

} // namespace zan
