/*
 * Keeps the payee list with its details and chooses between two printed reports.
 */
#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "rows/zanatut.h"

namespace zan::master {

/// The payees of bank transfers.
class PayeeForm : public DataForm {
public:
    PayeeForm(Workspace& workspace, const FormArguments& arguments);

    void print() override;

private:
    void addAddress(Panel& panel);
    void addPurpose(Panel& panel);
    // Makes a different input depending on whether the database has atu28.
    Input& remarkChoice();
    void printTransferCard();

    Workspace& m_workspace;
    Rows<Zanatut>& m_payees;
    // Read by print(); true selects the transfer card.
    bool m_card = false;
};

} // namespace zan::master
