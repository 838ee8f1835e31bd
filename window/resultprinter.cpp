#include "window/resultprinter.h"

#include "docview/mymdi.h"
#include "window/resultpresenter.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

ResultPrinter::ResultPrinter(MyMdi *view, ResultPresenter *presenter, QWidget *window)
    : QObject(window)
    , view(view)
    , presenter(presenter)
    , window(window)
{ }

// The view writes the file, and warns when it cannot.
void ResultPrinter::save(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(window, tr("另存为"), QDir(folder).filePath(name + QStringLiteral(".txt")),
                       tr("文本文件 (*.txt);;所有文件 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        view->WriteDocument(dialog.selectedFiles().constFirst());
}

void ResultPrinter::print(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("打印结果"));
    if (dialog.exec() == QDialog::Accepted)
        presenter->print(&printer);
}

void ResultPrinter::preview(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, window);
    connect(&preview, &QPrintPreviewDialog::paintRequested, presenter,
            [this](QPrinter *printer) { presenter->print(printer); });
    preview.exec();
}
