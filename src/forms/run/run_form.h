#pragma once

#include "forms/month_spinners.h"
#include "forms/person_list.h"
#include "forms/run/traffic_light.h"
#include "payroll/run/batch.h"
#include "payroll/run/payable.h"

#include <QTimer>

class QProgressBar;

namespace zan::run {

/// `zanhofel`: runs the payroll, for everybody at the month's end or for one person in mid-month.
///
/// A person's turn has two ticks: the first announces the name, the second computes. The timer fires once and is set
/// again only when a tick is over, so a question of the computation can never let another one in.
class RunForm : public DataForm {
public:
    explicit RunForm(Workspace& workspace);
    static bool mayOpen(Workspace& workspace);

private:
    // What it shows (run_form_layout.cpp)
    void addChoices(Panel& panel);
    void addList(Panel& panel);
    void addPayTerms(Panel& panel);
    void addResults(Panel& panel);
    void addButtons();
    void togglePrinterKind(IgenNem& box);

    Month month() const;
    bool isMidMonth() const { return m_mode == MidMonth; }
    /// Yellow: the list and the months may be changed.
    bool isIdle() const { return m_state == BatchState::Ready || m_state == BatchState::Finished; }
    Query<Zantovar> readEmployees();
    void monthChanged();
    void modeChanged();
    void unitChanged();
    void raiseWages();

    // The batch
    void lightPressed();
    void start();
    void stop(BatchState state);
    void tick();
    void announce();
    void compute();
    void finish();
    void goTo(int position, const QString& zan11);
    void showDeviations();
    void showDetails();

    void print() override;
    void activated() override;
    void deactivated() override;
    void returned() override;
    void refreshing() override;
    void focusStart() override;
    bool mayClose() override;
    void closed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    enum { MonthEnd = 1, MidMonth };

    Workspace& m_workspace;
    WorkMonths m_months;
    int m_mode = MonthEnd;
    bool m_unitFilter = false;
    int m_unit = noItem;
    int m_delaySeconds = 1;
    bool m_preview = true;
    bool m_characterPrinter = false;

    BatchState m_state = BatchState::Ready;
    std::optional<Batch> m_batch;
    QTimer m_timer;
    bool m_announced = false; ///< The next tick computes.
    bool m_busy = false;      ///< Inside a start, a tick or a print, perhaps under a dialog.
    bool m_overrideRequested = false;
    bool m_repeated = false;
    ResultPage m_result;
    bool m_resultFilled = false; ///< m_result holds the figures of the person named above it.
    QString m_resultTitle = " Személyi számfejtés részletezése: ";

    std::optional<Payable> m_payable;
    Rows<Zantovar>& m_employees;
    PersonList m_list;
    MonthSpinners m_spinners;
    TrafficLight& m_light;
    QProgressBar* m_progress = nullptr;
};

} // namespace zan::run
