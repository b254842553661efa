/*
 * Stands in for the desktop in GUI tests: it holds the shown windows, finds them by form name, and
 * answers or records what would otherwise reach a user, a printer or another program. Closing a
 * window only hides it from the lookup; releasing it is a separate call. PDFs go to one folder,
 * which the destructor turns into pictures.
 */
#include "gui_support/test_workspace.h"

#include "forms/company_printing.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "payroll/company/login.h"
#include "payroll/company/registry.h"

namespace zan::test {

TestWorkspace::~TestWorkspace()
{
    picturesOfReports(pdfFolder());
}

QWidget* TestWorkspace::find(const QString& name) const
{
    // Newest first, so of two open windows with one name the later one is found.
    for (const auto& [formName, window] : m_windows | std::views::reverse) {
        if (formName == name && window->isVisible())
            return window.get();
    }
    return nullptr;
}

QWidget& TestWorkspace::openWindow(const QString& name) const
{
    QWidget* window = find(name);
    if (!window)
        throw Error("The form is not open: " + name + "\n" + user.texts.join('\n'));
    return *window;
}

void TestWorkspace::present(const QString& name, std::unique_ptr<QWidget> window)
{
    QWidget& shown = *m_windows.emplace_back(name, std::move(window)).second;
    shown.show();
    shown.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
}

void TestWorkspace::releaseClosedWindows()
{
    // Destroys the windows, so references from openWindow to a closed one end here.
    std::erase_if(m_windows, [](const auto& window) { return !window.second->isVisible(); });
}

const std::vector<FormArguments>& TestWorkspace::stub(const QString& name, Value result)
{
    // The handler and the caller share this record, so m_stubCalls must keep its elements in place
    // as it grows.
    std::vector<FormArguments>& calls = m_stubCalls.emplace_back();
    addForm(name, [&calls, result](Workspace&, const FormArguments& arguments) {
        calls.push_back(arguments);
        return result;
    });
    return calls;
}

void TestWorkspace::runWaitingSteps()
{
    while (!m_waiting.empty()) {
        const auto step = std::move(m_waiting.front());
        // Taken off the queue before it runs, so a step may queue further ones, which this loop
        // also runs.
        m_waiting.pop_front();
        step();
    }
}

Printing& TestWorkspace::printing()
{
    if (!m_printing) {
        m_printing = makePrinting(*this, nullptr);
        m_printing->setPreview(false);
        m_printing->setPrinter(Printing::builtInPdfPrinter());
        m_printing->setPdfNaming(PdfNaming::WithDocumentPart);
        m_printing->setPdfFolder(pdfFolder());
    }
    return *m_printing;
}

returns::ExportDesk TestWorkspace::exportDesk()
{
    // The callbacks hold this workspace, so the desk must not outlive it.
    returns::ExportDesk desk;
    desk.askFile = [this](const returns::SaveQuestion& question) {
        return m_installation.folder() + "/" + question.defaultName;
    };
    desk.showFile = [this](const QString& path, CodePage) { shownFiles << path; };
    desk.start = [this](const QString& program, const QStringList& arguments, const QString&) {
        startedPrograms.push_back(QStringList{program} + arguments);
        return true;
    };
    return desk;
}

QString TestWorkspace::pdfFolder() const
{
    return m_installation.resolve("pdf");
}

void TestWorkspace::switchCompany(const Alkalmazo& employer)
{
    // The same folder means the same company, which stays open and only gets the new employer
    // record.
    if (isSameDir(employer.dir, company().employer().dir))
        company().setEmployer(employer);
    else
        m_switchedTo = openCompany(Registry(m_installation), employer);
    enterYear(company().ev());
}

bool TestWorkspace::attempt(const std::function<void()>& operation)
{
    // Nothing is caught here: an Error reaches the test, and false is never returned.
    operation();
    return true;
}

} // namespace zan::test
