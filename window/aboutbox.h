#ifndef ABOUTBOX_H
#define ABOUTBOX_H

#include <QMessageBox>

// 关于 Ketrova: the program's version and licence, the translator, the text's
// source and its licence, with the licence's link. GUI thread; made and
// shown by the window when asked.
class AboutBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
};

#endif // ABOUTBOX_H
