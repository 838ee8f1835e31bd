/*
 * Saves the result view's text to a file the reader picks, and prints or previews it. Saving is
 * left to the view; print() and preview() each hand a QPrinter to the presenter with the title and
 * the print size from the settings, so paper and preview come from the same drawing code. Each
 * dialog runs within its call and is gone on return.
 */
#include "window/resultprinter.h"

#include "docview/mymdi.h"
#include "window/readersettings.h"
#include "window/resultpresenter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>

ResultPrinter::ResultPrinter(MyMdi *view, ResultPresenter *presenter, ReaderSettings *settings,
                             QWidget *window)
    : QObject(window)
    , view(view)
    , presenter(presenter)
    , settings(settings)
    , window(window)
{ }

// The view writes the file, and warns when it cannot. In the documents
// folder, or the home folder where there is none: never the folder the
// reader was started in (the installed program's, from a menu).
QString ResultPrinter::save(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation() can name a folder that does not exist, so the disk is asked too.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(window, tr("另存为"), QDir(folder).filePath(name + QStringLiteral(".txt")),
                       tr("文本文件 (*.txt);;所有文件 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    // A failed write returns the same empty string as a cancelled dialog.
    return view->WriteDocument(path) ? path : QString();
}

void ResultPrinter::print(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // The dialog puts the reader's choices into printer, which is why that same object is printed
    // on.
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("打印结果"));
    if (dialog.exec() == QDialog::Accepted)
        presenter->print(&printer, title, settings->printSize());
}

void ResultPrinter::preview(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, window);
    // Runs whenever the preview needs its pages, reading the size anew each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, presenter,
            [this, title](QPrinter *printer) {
                presenter->print(printer, title, settings->printSize());
            });
    // The print size beside the preview's own tools, remembered.
    if (auto *tools = preview.findChild<QToolBar *>()) {
        tools->addSeparator();
        tools->addWidget(new QLabel(tr("字号"), tools));
        auto *size = new QSpinBox(tools);
        size->setObjectName(QStringLiteral("printSizeBox"));
        size->setRange(ReaderSettings::SmallestPrintFont, ReaderSettings::LargestPrintFont);
        // Set before valueChanged is connected, so opening the preview stores nothing.
        size->setValue(settings->printSize());
        tools->addWidget(size);
        auto *previewWidget = preview.findChild<QPrintPreviewWidget *>();
        connect(size, &QSpinBox::valueChanged, this, [this, previewWidget](int points) {
            // Stored before the update: updatePreview() asks for the pages again, and the handler
            // above takes their size from the settings.
            settings->setPrintSize(points);
            if (previewWidget)
                previewWidget->updatePreview();
        });
    }
    preview.exec();
}
