#ifndef RESULTPRINTER_H
#define RESULTPRINTER_H

#include <QObject>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class MyMdi;
class ReaderSettings;
class ResultPresenter;

// Saving and printing what the result view shows: the view's own save as
// UTF-8 text, the print dialog and the print preview. GUI thread; owned by
// the window, whose dialogs it opens.
class ResultPrinter : public QObject
{
    Q_OBJECT

public:
    ResultPrinter(MyMdi *view, ResultPresenter *presenter, ReaderSettings *settings,
                  QWidget *window);

    // Proposes name (a suffix added) in the documents folder; adds ".txt" to
    // a name typed without a suffix.
    // Returns where the file went; empty when nothing was saved.
    QString save(const QString &name);
    // title: what is printed, the document's name (a PDF's title).
    void print(const QString &title);
    void preview(const QString &title);

private:
    MyMdi *view = nullptr;
    ResultPresenter *presenter = nullptr;
    ReaderSettings *settings = nullptr;
    QWidget *window = nullptr;
};

#endif // RESULTPRINTER_H
