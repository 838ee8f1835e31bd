#include "window/resultprinter.h"

#include "docview/mymdi.h"
#include "window/resultpresenter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

ResultPrinter::ResultPrinter(MyMdi *view, ResultPresenter *presenter, QWidget *window)
    : QObject(window)
    , view(view)
    , presenter(presenter)
    , window(window)
{ }

// Its dialog, and its warning when the file cannot be written.
void ResultPrinter::save()
{
    view->SaveDocumentAs();
}

void ResultPrinter::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("打印结果"));
    if (dialog.exec() == QDialog::Accepted)
        presenter->print(&printer);
}

void ResultPrinter::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, window);
    connect(&preview, &QPrintPreviewDialog::paintRequested, presenter,
            [this](QPrinter *printer) { presenter->print(printer); });
    preview.exec();
}
