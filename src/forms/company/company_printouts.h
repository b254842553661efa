#pragma once

#include "forms/workspace.h"

// The login's printouts. The key is the year; the first extra argument is the record number of the chosen company.
namespace zan {

/// Previews the statistics, and writes them into the program folder as a spreadsheet and as text.
void printCompanyStatistics(Workspace& workspace, const FormArguments& arguments);
void printRegistrationSheets(Workspace& workspace, const FormArguments& arguments);

} // namespace zan
