#ifndef KETROVA_H
#define KETROVA_H

#include "worker/tavrelxmlpaser.h"

#include <QMainWindow>

QT_BEGIN_NAMESPACE
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
QT_END_NAMESPACE

class MyMdi;

// The reader's one window: query panel, result view, font and version menus,
// status bar. Lives on the GUI thread and owns the query worker, whose thread
// it starts and which stops with it.
class Ketrova : public QMainWindow
{
    Q_OBJECT

public:
    explicit Ketrova(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Ketrova() override;

signals:
    // Declared for callers outside the window; nothing emits them yet.
    void FindAyaByKeywordsSignal(const QString &);
    void FindAyaBySuraIdOrAyaIDSignal(int, int);

private slots:
    void FindAyaByKeywords();
    void FindAyaBySuraIDOrAyaID();
    void UpdateComboBoxAyaID(int aID);
    void BiggerFont();
    void SmallerFont();
    void UpdateRes(QString aRes);
    void DisplayTutorIntroduce();

private:
    void CreateActions();
    void CreateFontMenu();
    void CreateVersionMenu();
    void CreateStatusBar();
    void CreateReportLabel();
    void CreateQueryPanel();
    void CreateCaption(QTextEdit *&caption, QString text);
    void CreateButton(QPushButton *&button, const QString &text);
    void CreateSuraCombo();
    void CreateAyaCombo();
    void StyleCombo(QComboBox *combo);
    void ConnectQueryPanel();
    void StartWorker();
    void ApplyResultFont();
    void ShowNoMatch(QTextEdit *view);
    void MoveCursorToStart(QTextEdit *view);
    void ShowReport(const QString &text);

    QPushButton *keywordButton = nullptr;
    QPushButton *chapterButton = nullptr;
    MyMdi *resultView = nullptr;
    QTextEdit *keywordCaption = nullptr;
    QTextEdit *keywordEdit = nullptr;
    QTextEdit *suraCaption = nullptr;
    QTextEdit *ayaCaption = nullptr;
    TavrelXMLPaser worker;
    QComboBox *suraCombo = nullptr;
    QComboBox *ayaCombo = nullptr;
    QMenu *fontMenu = nullptr;
    QAction *biggerFontAction = nullptr;
    QAction *smallerFontAction = nullptr;
    QMenu *versionMenu = nullptr;
    QAction *versionAction = nullptr;
    int fontSize = 15;
    // Left of the credit: what the load found, kept until the next query.
    QLabel *reportLabel = nullptr;
    bool loadAnswered = false;
};

#endif // KETROVA_H
