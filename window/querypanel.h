#ifndef QUERYPANEL_H
#define QUERYPANEL_H

#include <QWidget>

#include <functional>

QT_BEGIN_NAMESPACE
class QComboBox;
class QPushButton;
class QTextEdit;
QT_END_NAMESPACE

class KeywordEdit;

// The query panel left of the result view: the keyword box and its button,
// the sura and aya lists and the look-up button, under their captions, in
// their fixed colours. Reads and refills the lists; what a button does is
// the window's. GUI thread; owned by the window.
class QueryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit QueryPanel(QWidget *parent = nullptr);

    QTextEdit *keywordCaption() const { return keywordCaptionBox; }
    KeywordEdit *keywordEdit() const { return keywordBox; }
    QPushButton *keywordButton() const { return keywordSearch; }
    QTextEdit *suraCaption() const { return suraCaptionBox; }
    QComboBox *suraCombo() const { return suraList; }
    QTextEdit *ayaCaption() const { return ayaCaptionBox; }
    QComboBox *ayaCombo() const { return ayaList; }
    QPushButton *chapterButton() const { return chapterLookup; }

    // The lists' choices; "全部" and any other text that is no number stand for 0.
    int chosenSura() const;
    int chosenAya() const;
    // "全部", then 1 to count, "全部" chosen.
    void fillAyaList(int count);
    // Each sura's entry keeps its number; the tip names it (none when empty).
    // Each sura's entry as "2 黄牛" (its number first, so that typing digits
    // still finds it) and its tool tip; a sura without a name keeps its number.
    void setSuraTexts(const std::function<QString(int)> &name,
                      const std::function<QString(int)> &tip);
    // The design's colours, or their night shades.
    void setNight(bool night);
    // The panel's buttons and lists, by day or at night: for the other bars too.
    static QString buttonStyle(bool night);
    static QString comboStyle(bool night);

private:
    void CreateCaption(QTextEdit *&caption, QString text);
    void CreateButton(QPushButton *&button, const QString &text);
    void CreateSuraCombo();
    void CreateAyaCombo();
    void StyleCombo(QComboBox *combo);
    void StyleCaption(QTextEdit *caption);
    void StyleKeywordBox();
    void StyleButton(QPushButton *button);

    QTextEdit *keywordCaptionBox = nullptr;
    KeywordEdit *keywordBox = nullptr;
    QPushButton *keywordSearch = nullptr;
    QTextEdit *suraCaptionBox = nullptr;
    QComboBox *suraList = nullptr;
    QTextEdit *ayaCaptionBox = nullptr;
    QComboBox *ayaList = nullptr;
    QPushButton *chapterLookup = nullptr;
    bool night = false;
};

#endif // QUERYPANEL_H
