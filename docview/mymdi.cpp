#include "docview/mymdi.h"

#include <QAction>
#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextStream>

namespace {

// Shared by every view of the process: numbers are never reused.
int nextUntitledNumber = 1;

// Shows the wait cursor for as long as a file is read or written.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY(WaitCursor)
};

} // namespace

MyMdi::MyMdi(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

MyMdi::~MyMdi() = default;

void MyMdi::contextMenuEvent(QContextMenuEvent *event)
{
    if (contextTarget)
        contextTarget(event->pos());
    QMenu menu;
    QAction *copyAction = menu.addAction(tr("复制"), this, &QPlainTextEdit::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(textCursor().hasSelection());
    for (QAction *action : std::as_const(selectionActions)) {
        if (!action)
            continue;
        menu.addAction(action);
        action->setEnabled(textCursor().hasSelection());
    }
    for (QAction *action : std::as_const(contextActions)) {
        if (action)
            menu.addAction(action);
    }
    QAction *selectAllAction = menu.addAction(tr("全选"), this, &QPlainTextEdit::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!document()->isEmpty());
    menu.exec(event->globalPos());
}

void MyMdi::AddSelectionAction(QAction *action)
{
    selectionActions.append(action);
}

void MyMdi::AddContextAction(QAction *action)
{
    contextActions.append(action);
}

void MyMdi::SetOverlayPainter(const std::function<void(QPainter &)> &painter)
{
    overlayPainter = painter;
    viewport()->update();
}

// The plain-text layout tells the widget of a new size, and the widget counts
// its scroll range again, only when the number of lines or the widest line
// changes: lines grown taller, or laid out anew at a new width, leave the
// range short of the end until then.
void MyMdi::RecountScrollRange()
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

void MyMdi::ShowEnd()
{
    RecountScrollRange();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Ctrl+End reaches the end however the lines were laid out before: the
// toolkit scrolls within a range it may have counted before lines above grew
// taller or were laid out anew.
void MyMdi::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::MoveToEndOfDocument)
        || event->matches(QKeySequence::SelectEndOfDocument))
        ShowEnd();
}

// A reader at the end stays there: a shorter view would keep its top line
// and take the end out of view, a narrower one lays the text out anew.
void MyMdi::resizeEvent(QResizeEvent *event)
{
    const bool atEnd = IsAtEnd(textCursor());
    QPlainTextEdit::resizeEvent(event);
    if (atEnd)
        ShowEnd();
}

void MyMdi::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!overlayPainter)
        return;
    QPainter painter(viewport());
    overlayPainter(painter);
}

void MyMdi::DocumentWasModified()
{
    setWindowModified(document()->isModified());
}

void MyMdi::TrackModifications()
{
    connect(document(), SIGNAL(contentsChanged()), this, SLOT(DocumentWasModified()),
            Qt::UniqueConnection);
}

void MyMdi::NewDocument()
{
    hasFile = false;
    filePath = tr("未命名文档%1.txt").arg(nextUntitledNumber++);
    setWindowTitle(filePath + QLatin1String("[*]"));
    TrackModifications();
}

bool MyMdi::LoadDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        WarnFileError(QT_TR_NOOP("无法读取文件 %1：\n%2"), fileName, file.errorString());
        return false;
    }

    QString text;
    {
        WaitCursor waitCursor;
        QTextStream in(&file);
        in.setEncoding(encoding);
        text = in.readAll();
    }
    // A read that breaks off must not pass for the whole file.
    if (file.error() != QFileDevice::NoError) {
        WarnFileError(QT_TR_NOOP("无法读取文件 %1：\n%2"), fileName, file.errorString());
        return false;
    }

    setPlainText(text);
    BindToFile(fileName);
    TrackModifications();
    return true;
}

bool MyMdi::SaveDocument()
{
    return hasFile ? WriteDocument(filePath) : SaveDocumentAs();
}

bool MyMdi::SaveDocumentAs()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("另存为"), filePath);
    if (fileName.isEmpty())
        return false;
    return WriteDocument(fileName);
}

bool MyMdi::WriteDocument(const QString &fileName)
{
    // QSaveFile keeps the old file whole until the new content is complete.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        WaitCursor waitCursor;
        QTextStream out(&file);
        out.setEncoding(encoding);
        out << toPlainText();
        out.flush();
        written = out.status() == QTextStream::Ok && file.commit();
    }
    if (!written) {
        const QString error = file.errorString();
        file.cancelWriting();
        WarnFileError(QT_TR_NOOP("无法写入文件 %1：\n%2"), fileName, error);
        return false;
    }
    BindToFile(fileName);
    return true;
}

void MyMdi::WarnFileError(const char *message, const QString &fileName, const QString &error)
{
    QMessageBox::warning(this, QString::fromUtf8("多文档编辑器"), tr(message).arg(fileName, error),
                         QMessageBox::Ok, QMessageBox::NoButton);
}

bool MyMdi::ConfirmSaveChanges()
{
    if (!document()->isModified())
        return true;

    QMessageBox box;
    box.setWindowTitle(tr("多文档编辑器"));
    box.setText(tr("是否保存对%1的更改？").arg(DisplayName()));
    box.setIcon(QMessageBox::Warning);
    QPushButton *yesButton = box.addButton(tr("是"), QMessageBox::YesRole);
    QPushButton *noButton = box.addButton(tr("否"), QMessageBox::NoRole);
    QPushButton *cancelButton = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.exec();

    if (box.clickedButton() == yesButton)
        return SaveDocument();
    if (box.clickedButton() == noButton)
        return true;
    if (box.clickedButton() == cancelButton)
        return false;
    return true;
}

void MyMdi::closeEvent(QCloseEvent *event)
{
    if (ConfirmSaveChanges())
        event->accept();
    else
        event->ignore();
}

void MyMdi::BindToFile(const QString &fileName)
{
    filePath = QFileInfo(fileName).canonicalFilePath();
    hasFile = true;
    document()->setModified(false);
    setWindowModified(false);
    setWindowTitle(DisplayName() + QLatin1String("[*]"));
}

QString MyMdi::DisplayName() const
{
    return QFileInfo(filePath).fileName();
}

QString MyMdi::CurrentFilePath() const
{
    return filePath;
}

void MyMdi::SetEncoding(QStringConverter::Encoding aEncoding)
{
    encoding = aEncoding;
}
