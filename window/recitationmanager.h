#ifndef RECITATIONMANAGER_H
#define RECITATIONMANAGER_H

#include "audio/reciter.h"

#include <QDialog>
#include <QList>

QT_BEGIN_NAMESPACE
class QPushButton;
class QTableWidget;
QT_END_NAMESPACE

class RecitationDownloads;

// 诵读管理: each reciter's files downloaded to this computer, how many and
// how large, and deleting them (asked first; a folder of the reader's own is
// never touched). GUI thread; opened by the window.
class RecitationManager : public QDialog
{
    Q_OBJECT

public:
    RecitationManager(const QList<Reciter> &reciters, RecitationDownloads *downloads,
                      QWidget *parent);

private:
    void fill();
    void deleteChosen();

    QList<Reciter> reciters;
    RecitationDownloads *downloads = nullptr;
    QTableWidget *table = nullptr;
    QPushButton *deleteButton = nullptr;
};

#endif // RECITATIONMANAGER_H
