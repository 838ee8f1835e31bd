#ifndef MYMDI_H
#define MYMDI_H

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringConverter>
#include <QTextCursor>

#include <functional>

QT_BEGIN_NAMESPACE
class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QPainter;
class QPaintEvent;
class QResizeEvent;
QT_END_NAMESPACE

// A plain-text document view with a copy / select-all context menu and file
// operations. A QPlainTextEdit: it lays out only the text in view, so even a
// whole scripture with its original never stalls the window. GUI thread only;
// owned by whatever widget it is placed in.
class MyMdi : public QPlainTextEdit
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
    // The encoding files are read and written in; the locale's by default.
    void SetEncoding(QStringConverter::Encoding aEncoding);
    // An action of the owner's, shown in the context menu after 复制 and, like
    // it, enabled only when text is selected.
    void AddSelectionAction(QAction *action);
    // An action of the context menu that keeps its own enabled state.
    void AddContextAction(QAction *action);
    // Draws over the text after each paint, in the viewport's coordinates:
    // signs an owner adds without changing the text.
    void SetOverlayPainter(const std::function<void(QPainter &)> &painter);
    // Told where a context menu was asked for (in the viewport), before it
    // opens: an owner may select what lies there.
    void SetContextTarget(const std::function<void(const QPoint &)> &target) { contextTarget = target; }
    // A reader gone to the end: Ctrl+End takes the caret there. An empty
    // view's caret is at both ends, and that reader has gone nowhere.
    static bool IsAtEnd(const QTextCursor &caret) { return caret.atEnd() && !caret.atStart(); }
    // After lines changed height: the scroll range covers them again.
    void RecountScrollRange();
    // The last line in view; the caret stays where it is.
    void ShowEnd();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void DocumentWasModified();

private:
    void BindToFile(const QString &fileName);
    void TrackModifications();
    void WarnFileError(const char *message, const QString &fileName, const QString &error);

    QString filePath;
    bool hasFile = false;
    QStringConverter::Encoding encoding = QStringConverter::System;
    QList<QPointer<QAction>> selectionActions;
    QList<QPointer<QAction>> contextActions;
    std::function<void(QPainter &)> overlayPainter;
    std::function<void(const QPoint &)> contextTarget;
};

#endif // MYMDI_H
