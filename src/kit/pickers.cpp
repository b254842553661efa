/*
 * Asks for a folder or a file in Qt's modal dialogs, placed over the window that frontWindow()
 * gives. Only the path is returned; nothing is opened or written here.
 */
#include "kit/pickers.h"

#include "kit/window.h"

#include <QFileDialog>

namespace zan {

QString pickFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(frontWindow(), title, start);
}

QString pickFile(const QString& title, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(frontWindow(), title, start, filter);
}

QString pickFile(const QString& title, const QString& start, const QString& filter, const QString& nameCaption,
                 const QString& openCaption)
{
    // Qt's ready-made calls take no captions, so this variant builds the dialog itself.
    QFileDialog dialog(frontWindow(), title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Allows one file only, and it must exist.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, nameCaption);
    dialog.setLabelText(QFileDialog::Accept, openCaption);
    // The list is tested before front(), which must not be called on an empty one.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

QString pickSaveFile(const QString& title, const QString& proposal, const QString& filter)
{
    return QFileDialog::getSaveFileName(frontWindow(), title, proposal, filter);
}

} // namespace zan
