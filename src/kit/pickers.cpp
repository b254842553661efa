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

QString pickSaveFile(const QString& title, const QString& proposal, const QString& filter)
{
    return QFileDialog::getSaveFileName(frontWindow(), title, proposal, filter);
}

} // namespace zan
