#ifndef MYMDI_H
#define MYMDI_H

#include <QTextEdit>

QT_BEGIN_NAMESPACE
class QCloseEvent;
class QContextMenuEvent;
QT_END_NAMESPACE

// A plain-text document view with a copy / select-all context menu and file
// operations. GUI thread only; owned by whatever widget it is placed in.
class MyMdi : public QTextEdit
{
    Q_OBJECT

public:
    explicit MyMdi(QWidget *parent = nullptr);
    ~MyMdi() override;

    void NewDocument();
    bool LoadDocument(const QString &fileName);
    bool SaveDocument();
    bool SaveDocumentAs();
    bool WriteDocument(const QString &fileName);
    bool ConfirmSaveChanges();
    QString DisplayName() const;
    QString CurrentFilePath() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void DocumentWasModified();

private:
    void BindToFile(const QString &fileName);
    void TrackModifications();
    void WarnFileError(const char *message, const QString &fileName, const QString &error);

    QString filePath;
    bool hasFile = false;
};

#endif // MYMDI_H
