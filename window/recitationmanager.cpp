/*
 * Shows one table row per reciter with the number and size of the files on disk, and deletes the
 * files of the row selected. The figures are asked of RecitationDownloads whenever they are
 * needed, and fill writes the whole table again after a deletion. A row's number is also the index
 * into reciters, so the table must keep the list's order; sorting it would make deleteChosen act
 * on another reciter.
 */
#include "window/recitationmanager.h"

#include "audio/recitationdownloads.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RecitationManager::RecitationManager(const QList<Reciter> &reciters,
                                     RecitationDownloads *downloads, QWidget *parent)
    : QDialog(parent)
    , reciters(reciters)
    , downloads(downloads)
{
    setWindowTitle(tr("诵读管理"));
    setObjectName(QStringLiteral("recitationManager"));
    auto *where = new QLabel(tr("下载的诵读文件在 %1")
                                     .arg(QDir::toNativeSeparators(downloads->root())),
                             this);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setWordWrap(true);
    table = new QTableWidget(0, 3, this);
    table->setObjectName(QStringLiteral("recitationFiles"));
    table->setAccessibleName(tr("各诵读者已下载的文件"));
    table->setHorizontalHeaderLabels({tr("诵读者"), tr("文件"), tr("大小")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with ActionRole does not close the dialog, so several reciters can be dealt with in
    // one visit. The Close button emits rejected, connected below.
    deleteButton = buttons->addButton(tr("删除所选诵读者的文件"), QDialogButtonBox::ActionRole);
    deleteButton->setObjectName(QStringLiteral("deleteRecitationButton"));
    connect(deleteButton, &QPushButton::clicked, this, &RecitationManager::deleteChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = table->currentRow();
        // With no current row the index is -1, and the test before && keeps it from reaching
        // reciters.at. A reciter with no files on disk leaves the button off.
        deleteButton->setEnabled(row >= 0 && this->downloads->onDisk(this->reciters.at(row)).files > 0);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(480, 320);
    // Comes last because fill uses both the table and the delete button.
    fill();
}

void RecitationManager::fill()
{
    table->setRowCount(int(reciters.size()));
    for (int row = 0; row < reciters.size(); ++row) {
        const Reciter &reciter = reciters.at(row);
        const RecitationDownloads::OnDisk onDisk = downloads->onDisk(reciter);
        const auto cell = [&](int column, const QString &text, Qt::Alignment align) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(align | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so filling
            // again leaves no old items behind.
            table->setItem(row, column, item);
        };
        cell(0, reciter.fullName, Qt::AlignLeft);
        cell(1, tr("%1 / 6236").arg(onDisk.files), Qt::AlignRight);
        // Bytes are divided by 1024 × 1024 and shown to one decimal: 5767168 bytes read 5.5 MB.
        cell(2, tr("%1 MB").arg(onDisk.bytes / 1048576.0, 0, 'f', 1), Qt::AlignRight);
    }
    // The button stays off until the selection changes and the handler in the constructor looks at
    // the row again.
    deleteButton->setEnabled(false);
}

void RecitationManager::deleteChosen()
{
    const int row = table->currentRow();
    if (row < 0)
        return;
    const Reciter &reciter = reciters.at(row);
    // Counted anew rather than read from the table, since a download may have added files after
    // the table was filled.
    const RecitationDownloads::OnDisk onDisk = downloads->onDisk(reciter);
    const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("删除诵读文件"),
            tr("删除 %1 的 %2 个文件（%3 MB）？以后播放时会重新下载。")
                    .arg(reciter.fullName)
                    .arg(onDisk.files)
                    .arg(onDisk.bytes / 1048576.0, 0, 'f', 1));
    // Closing the question without an answer counts as no.
    if (answer != QMessageBox::Yes)
        return;
    QString problem;
    if (!downloads->remove(reciter, &problem))
        QMessageBox::warning(this, tr("删除诵读文件"), problem);
    // Also done after a failed removal, so that the table shows what is on disk now, even if only
    // some of the files went.
    fill();
}
