/*
 * Implements the part of the workspace that does not depend on the running program: finding and
 * opening forms by name, wiring the export desk to desktop dialogs, and keeping the month in
 * process. Opening goes through one lookup that hasForm shares, so both agree on which forms
 * exist. The month is dropped when the year changes and proposed again on the next request.
 */
#include "forms/workspace.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "forms/form_table.h"
#include "kit/pickers.h"
#include "kit/text_viewer.h"
#include "payroll/company/installation.h"
#include "payroll/rules/open_months.h"

#include <QDesktopServices>
#include <QStorageInfo>
#include <QUrl>

namespace zan {
namespace {

// Types are compared by their beginning, so "nfs4" matches "nfs"; an empty type matches none and
// counts as local.
bool isOnNetworkDrive(const QString& folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType().toLower();
    const char* const remoteTypes[] = {"nfs", "cifs", "smb", "afs", "9p", "ceph", "fuse.sshfs", "fuse.glusterfs"};
    return folder.startsWith("//")
           || std::ranges::any_of(remoteTypes, [&](auto remote) { return type.startsWith(remote); });
}

} // namespace

WindowContext Workspace::windowContext()
{
    return {prompter(), clock(), isAdministrator(), isOnNetworkDrive(installation().folder())};
}

FormOpener Workspace::openerOf(const QString& name) const
{
    // Added forms come first, which lets addForm replace a table entry; even an empty opener added
    // under a name hides that entry.
    if (m_addedForms.contains(name))
        return m_addedForms[name];
    const auto entry = std::ranges::find(formTable(), name, &FormEntry::name);
    return entry == formTable().end() ? FormOpener() : entry->open;
}

bool Workspace::hasForm(const QString& name) const
{
    return openerOf(name) != nullptr;
}

Value Workspace::openForm(const QString& name, const FormArguments& arguments)
{
    // A copy of the opener, so it stays alive even if the form replaces its own entry while
    // running.
    const FormOpener open = openerOf(name);
    if (!open)
        throw Error(ErrorKind::FileMissing, QString("A(z) '%1' űrlap nem létezik.").arg(name));
    return open(*this, arguments);
}

returns::ExportDesk Workspace::exportDesk()
{
    returns::ExportDesk desk;
    // A type of "XML" gives the filter "XML (*.xml)".
    desk.askFile = [](const returns::SaveQuestion& question) {
        return pickSaveFile(question.caption, question.folder + "/" + question.defaultName,
                            question.type + " (*." + question.type.toLower() + ")");
    };
    // Captures this, so the desk must not be used after the workspace is gone. The text is read
    // once, and later changes to the file do not appear in the viewer.
    desk.showFile = [this](const QString& path, CodePage codePage) {
        const QString name = QFileInfo(path).fileName();
        present(name, std::make_unique<TextViewer>(windowContext(), name, decode(readFile(path), codePage)));
    };
    desk.start = returns::startDetached;
    return desk;
}

void Workspace::openWithDesktop(const QString& path)
{
    if (!launchWithDesktop(path))
        prompter().warn("A fájl nem nyitható meg:\n" + QDir::toNativeSeparators(path));
}

bool Workspace::launchWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Workspace::enterYear(int ev)
{
    // Must compare before the new year is stored below. Entering the same year again keeps the
    // chosen month.
    if (ev != m_stateYear)
        m_state.ho.reset();
    m_stateYear = ev;
}

int Workspace::ho()
{
    // Proposes only while unset, so a month once set stays even if the clock moves on.
    if (!m_state.ho) {
        m_state.ho = proposedMonth(company().ev(), clock().today());
    }
    return *m_state.ho;
}

} // namespace zan
