/*
 * Walks through the companies that have data, runs the "addzip" form on each and shows its report
 * in a short-lived window. The pace travels in a circle: it is passed to the form, then to the
 * report window, whose keys decide the pace for the next company or end the walk. The report is
 * exchanged through a file, which serviceReport() deletes beforehand and reads afterwards.
 */
#include "forms/service/all_companies_check.h"

#include "core/safe_file.h"
#include "forms/service/service_form.h"
#include "kit/text_viewer.h"
#include "payroll/company/company_walk.h"
#include "payroll/company/installation.h"
#include "payroll/service/validation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace zan::service {
namespace {

/// Shows a report until a key is pressed, for three seconds at most.
class ReportPause : public TextViewer {
public:
    // Only FastToTheEnd is carried over from the last company. Fast falls back to Slow unless Home
    // is pressed again, so it lasts for one company.
    ReportPause(const WindowContext& context, const QString& title, const QString& report, Pace pace)
        : TextViewer(context, title, report), m_pace(pace == Pace::FastToTheEnd ? pace : Pace::Slow)
    {
        body().row("ESCAPE-pel 3 mp-ig most kiléphetsz, HOME - gyorsítás, END - gyorsítás végig, SPACE - lassítás");
        // Running out of time counts as acceptance, so the walk goes on with the pace set above.
        QTimer::singleShot(std::chrono::seconds(3), this, [this] { accept(); });
        qApp->installEventFilter(this);
    }

    /// The pace of the next company; nothing when the walk is to end.
    std::optional<Pace> wait() { return exec() ? std::optional(m_pace) : std::nullopt; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isOpen())
            return TextViewer::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_pace = key == Qt::Key_End ? Pace::FastToTheEnd : key == Qt::Key_Home ? Pace::Fast : Pace::Slow;
        // Escape makes exec() return 0, which wait() turns into an empty pace. Other keys accept,
        // and those besides Home and End mean Slow.
        if (key == Qt::Key_Escape)
            dismiss();
        else
            accept();
        return true;
    }

    Pace m_pace;
};

/// The company's own report, never one that an earlier company left.
QString serviceReport(Workspace& workspace, const Alkalmazo& employer, Pace pace)
{
    const QString path = validationReportPath(workspace.installation());
    QFile::remove(path);
    try {
        workspace.switchCompany(employer);
    } catch (const Error& error) {
        workspace.prompter().warn(error.message());
        // The error text stands in for the report, so one company that cannot be opened does not
        // stop the walk.
        return error.message();
    }
    workspace.openForm("addzip", {.extra = {int(pace)}});
    // The old file was removed above, so a missing one means that this check wrote no report.
    return QFileInfo::exists(path) ? QString::fromUtf8(readFile(path)) : "Az ellenőrzés nem történt meg.\n";
}

} // namespace

void checkAllCompanies(Workspace& workspace, const FormArguments& arguments)
{
    const Installation& installation = workspace.installation();
    std::optional<Pace> pace = Pace::Slow;
    for (const Alkalmazo& employer : companiesWithData(Registry(installation), arguments.key.number().toInt())) {
        const QString report =
            serviceReport(workspace, employer, *pace) + '\n' + installation.companyDatabasePath(employer.dir);
        pace = ReportPause(workspace.windowContext(), employer.fnev, report, *pace).wait();
        if (!pace)
            return;
    }
}

} // namespace zan::service
