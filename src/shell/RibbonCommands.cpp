/*
 * Holds the ribbon's command table, built once on first call and shared by reference with every
 * caller. Each entry names its tab, its caption and what running it does. Entries of the Frame,
 * Dialog and Biometric kinds carry the class name looked up in the screen registry, while entries
 * of kind None carry no screen. Two Library entries are flagged hiddenAtStart.
 */
#include "shell/Ribbon.h"

// The ribbon's commands, tab by tab, in the order they stand.
const QList<Ribbon::Command> &Ribbon::commands()
{
    using K = Kind;
    // Tab names must match the keys of RibbonKeys::tabLetter exactly, or the tab falls back to its
    // first letter. Captions are trimmed where they are looked up, so "Biometric Management "
    // still finds its icon under "Biometric Management". Within a tab the order matters for keys,
    // because RibbonKeys::commandLetters gives earlier captions the first pick of letters.
    static const QList<Command> list = {
        {"Menu", "User Profile", K::None, nullptr},
        {"Menu", "Log-out", K::LogOut, nullptr},
        {"Menu", "Exit", K::Exit, nullptr},
        {"Home", "About Us", K::None, nullptr},
        {"Employee's Profile", "Actual Office Assignment", K::Frame, "TActual_officeFrames"},
        {"Employee's Profile", "Job Order Workers Report", K::Frame, "TJO_withChargingFrames"},
        {"Employee's Profile", "Employee's History", K::Frame, "TInd_historyFrame"},
        {"Deployment", "Deployment Order", K::Frame, "TJODeployment_Frames"},
        {"Deployment", "Office Assignment", K::Frame, "TOffice_assignmentFrames"},
        {"Contract", "New Contracts", K::Frame, "TContract_ServicesFrames"},
        {"Contract", "View Contracts", K::Frame, "TViewContract_ServicesFrames"},
        {"DTR", "DTR", K::Frame, "TJO_dtfFrames"},
        {"DTR", "Employee's Schedule", K::Frame, "TJO_SchedulingFrames"},
        {"DTR", "Generate DTR's", K::Dialog, "TDTRGenerator_Forms"},
        {"DTR", "Holidays", K::Dialog, "THolidays_Forms"},
        {"DTR", "Custom Individual Schedule", K::Frame, "TInd_JOScheduleFrames"},
        {"DTR", "Biometric Management ", K::Biometric, "TBio_ManagementFrames"},
        {"DTR", "BIR/CTC Records", K::Dialog, "TBIR_ListForms"},
        {"Payroll", "Time Book and Payroll", K::Frame, "TJO_payrolltimebooks"},
        {"Payroll", "Payroll template", K::Frame, "TDBP_PayrollFrames"},
        {"Payroll", "Approved Payroll", K::Frame, "TApproved_payrollFrames"},
        {"Payroll", "Salary history for Employee", K::Dialog, "TPayment_EmployeeForms"},
        {"Payroll", "Print Time Book and Payroll", K::Frame, "TJO_PayrollContractFrames"},
        {"Payroll", "Payroll Update", K::Frame, "Tpayroll_updateFrames"},
        {"Payroll", "Special Payroll", K::None, nullptr},
        {"Payroll", "Carding", K::None, nullptr},
        {"Payroll", "Final Update Payroll", K::Dialog, "TFinalEditPay_Forms"},
        {"Library", "Office", K::Frame, "TOfficeFramelist"},
        {"Library", "Job Order List", K::Frame, "TJOWorker_listsFrame"},
        {"Library", "Signatories", K::Frame, "TSignatorie_Frame"},
        {"Library", "Funding Source", K::Frame, "Tfundinglib_Frames"},
        {"Library", "JOB Descriptions", K::Frame, "TJO_DescriptionFrames"},
        {"Library", "Biometric ID registration", K::Frame, "TBiometric_idregFrames", true},
        {"Library", "Sync Account DBP", K::Dialog, "TDBP_TempAccountForms", true},
        {"Library", "BIR Records", K::Frame, "TJO_BirlistFrames"},
    };
    // A function-local static is initialised once, even when first calls run at the same time, and
    // lives until exit, so the returned reference stays valid.
    return list;
}
