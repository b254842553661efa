/*
 * Declares the two forms with which foreign currencies and their exchange rates are kept; the rate
 * form decides whether either may open.
 */
#pragma once

#include "forms/workspace.h"
#include "kit/data_form.h"
#include "rows/arfolyam.h"
#include "rows/deviza.h"

// For an employer that pays in foreign currency.
namespace zan::master {

class ExchangeRateForm : public DataForm {
public:
    static bool mayOpen(Workspace& workspace);
    explicit ExchangeRateForm(Workspace& workspace);

    bool mayEdit() const override;
    // A rate that may not be edited may not be deleted either, so the forint test stands in one
    // place.
    bool mayDelete() const override { return mayEdit(); }
    void print() override;

private:
    void addSheet(Panel& page);
    void focusEditing() override { m_currency->focus(); }

    Workspace& m_workspace;
    Rows<Arfolyam>& m_rates;
    // Null until addSheet() runs in the constructor; focusEditing() relies on it being set.
    Combo* m_currency = nullptr;
};

class CurrencyForm : public DataForm {
public:
    static bool mayOpen(Workspace& workspace) { return ExchangeRateForm::mayOpen(workspace); }
    explicit CurrencyForm(Workspace& workspace);

    void print() override;

private:
    Workspace& m_workspace;
    Rows<Deviza>& m_currencies;
};

} // namespace zan::master
