#pragma once

#include "forms/workspace.h"
#include "kit/table_rows.h"
#include "kit/window.h"
#include "payroll/posting/context.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/period_export.h"
#include "payroll/posting/person_filter.h"
#include "payroll/posting/posting_transfers.h"

namespace zan {
class Workspace;
}

namespace zan::posting {

/// `berkonyv`: collects a range of posting months into the summary, the analytic rows and the posting lines, and a
/// single month into its return rows.
class PostingForm : public Window {
public:
    explicit PostingForm(Workspace& workspace);
    ~PostingForm() override;

    /// The database's return key and the year's parameters; it says why when it refuses.
    static bool mayOpen(Workspace& workspace);

    const Cursors& cursors() const { return m_cursors; }
    Range range() const { return {m_first, m_last}; }

protected:
    void refreshing() override;

private:
    /// One line of the drill-down.
    struct AnalyticLine {
        QString name;
        qint64 amount = 0;
        QString month;
        std::size_t index = 0; ///< In Analytics::rows().
    };

    void addRange(Panel& panel);
    void addFilters(Panel& panel);
    void addSummary(Panel& panel);
    void lastMonthChanged();
    /// After a change of the range or the filters: whether a run has anything to start from.
    void reposition();
    /// The persons whom the filters let through; null when no filter is on.
    std::function<bool(const QString&)> counted(const Rulebook& rules) const;
    void run();
    bool confirmRun();
    void showSummary();
    void showAnalytics();
    void chooseGroup(int column);
    void openRegistry();
    QString registryTip() const;
    const SummaryRow* currentRow() const;

    // The month close, the prints, the transfers and the bank files (posting_actions.cpp)
    void addActions(Panel& panel);
    bool isChosenMonthClosed() const;
    void closeMonth();
    void reopenMonth();
    void printSummary();
    void printAnalytics();
    void transferOrders();
    void exportTransfers();
    void nextTransfer();
    void roundTransfer();
    void exportPeriod();
    AbevButton abevButtonNow() const;
    void deductionOrders();
    void exportDeductions();
    /// The current analytic row when it is a transferred deduction with an amount above 0.
    const AnalyticRow* currentDeduction() const;
    std::vector<std::size_t> shownAnalytics() const;
    void printOrders(const QByteArray& text, const CharacterPrinter& printer);
    void showBankFile(const WrittenBankFile& written);
    QString listCaption() const;
    void storeCharacterSetting();
    /// A write that changes nothing a run reads, so that the close still posts what the last run collected.
    void besideRun(const std::function<void()>& write);

    std::optional<CompletedRun> m_lastRun;
    TransferRecord m_transfers;
    QString m_nyomtato; ///< The printer of the deductions' orders, kept until a "Nem".
    QString m_abevCode; ///< The form that the export offers; empty when no table of it ships.
    Button* m_abev = nullptr;
    bool m_characters = false; ///< par_bero1
    bool m_detail = false;
    bool m_export = false;
    int m_identifier = 3;

    Workspace& m_workspace;
    Cursors m_cursors;
    bool m_runnable = true;
    int m_first = 1;
    int m_last = 1;
    PersonFilter m_filter;
    int m_rounding = 1;
    std::optional<bool> m_expectedRaise;
    bool m_preview = true;
    QString m_totalsCaption = QStringLiteral("Összesítések:");
    QString m_szures;
    Group m_shownGroup = Group::None;
    Button* m_registry = nullptr;
    ValueRows<int>& m_summaryRows;
    ValueRows<AnalyticLine>& m_analyticRows;
};

/// `feladas`: the documents saved for a posting month, whose PDF Enter opens.
class RegistryListForm : public Window {
public:
    RegistryListForm(Workspace& workspace, const FormArguments& arguments);

private:
    void openCurrent();

    Workspace& m_workspace;
    TableRows& m_rows;
};

} // namespace zan::posting
