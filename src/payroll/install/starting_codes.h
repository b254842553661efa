#pragma once

// The codes under which a new company gets its starting data (share/start/). A clerk may change any of them later, so
// they serve the sample company and the tests, never a pay rule.
namespace zan::install {

/// `jog10`
namespace title {
constexpr int basePay = 2;
constexpr int studentWork = 3;
constexpr int paidLeave = 4;
constexpr int paidHoliday = 5;
constexpr int sickLeave = 6;
constexpr int overtime = 7;
constexpr int wageAdvance = 8;
constexpr int shiftSupplement = 9;
constexpr int nightSupplement = 10;
constexpr int sundaySupplement = 11;
constexpr int holidayWorkSupplement = 12;
constexpr int managerSupplement = 13;
constexpr int languageSupplement = 14;
constexpr int bonus = 15;
constexpr int premium = 16;
constexpr int leaveRedemption = 17;
constexpr int severance = 18;
constexpr int pensionerBasePay = 19;
constexpr int pensionerPaidLeave = 20;
constexpr int pensionerPaidHoliday = 21;
constexpr int pensionerSickLeave = 22;
constexpr int pensionerBonus = 23;
constexpr int memberIncome = 24;
constexpr int sidelineIncome = 25;
constexpr int commissionFee = 26;
constexpr int travelAllowance = 27;
constexpr int expenseRefund = 28;
constexpr int dividend = 29;
constexpr int rent = 30;
constexpr int fringeBenefit = 31;
constexpr int certainBenefit = 32;
constexpr int simplifiedEmployment = 33;
constexpr int rounding = 34;
constexpr int overtimeSupplement = 35;
constexpr int ekho = 36; ///< From 2017.
} // namespace title

/// `lev11`
namespace deduction {
constexpr int bankTransfer = 2;
constexpr int advance = 3;
constexpr int garnishment = 4;
constexpr int childSupport = 5;
constexpr int unionFee = 6;
constexpr int voluntaryPensionFund = 7;
constexpr int healthFund = 8;
constexpr int studyContract = 10;
constexpr int cooperativeFee = 13;
constexpr int privatePensionFund = 14;
constexpr int supplementaryPensionFund = 15;
constexpr int other = 16;
} // namespace deduction

/// `zan46`
namespace quality {
constexpr int employment = 2;
constexpr int companyMember = 4;
constexpr int studentCooperative = 7;
constexpr int soleProprietor = 8;
constexpr int apprentice = 10;
} // namespace quality

/// `zan22`
constexpr int hungarianCitizen = 2;

} // namespace zan::install
