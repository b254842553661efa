#include "kit/printer_choice.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPageSetupDialog>

namespace zan {

std::optional<QString> askForPrinter(QWidget* parent, const QStringList& names, const QString& current,
                                     const std::function<QPrinter*(const QString&)>& settingsOf)
{
    QDialog dialog(parent);
    dialog.setObjectName("frmNyomtato");
    dialog.setWindowTitle("Nyomtatóbeállítás");
    dialog.resize(420, 260);

    auto* list = new QListWidget;
    list->setObjectName("lstPrinters");
    for (const QString& name : names)
        list->addItem(
            new QListWidgetItem(QIcon::fromTheme(name.contains("PDF") ? "application-pdf" : "printer"), name));
    auto* caption = new QLabel("&Nyomtató:");
    caption->setBuddy(list);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Mégsem", QDialogButtonBox::RejectRole);
    QPushButton* paper = buttons->addButton("&Papír...", QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(list, &QListWidget::currentTextChanged, &dialog,
                     [&](const QString& name) { paper->setEnabled(settingsOf(name) != nullptr); });
    QObject::connect(paper, &QPushButton::clicked, &dialog,
                     [&] { QPageSetupDialog(settingsOf(list->currentItem()->text()), &dialog).exec(); });
    list->setCurrentRow(int(std::max<qsizetype>(names.indexOf(current), 0)));

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(caption);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus();
    return dialog.exec() == QDialog::Accepted ? std::optional(list->currentItem()->text()) : std::nullopt;
}

} // namespace zan
