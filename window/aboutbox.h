#ifndef ABOUTBOX_H
#define ABOUTBOX_H

#include "worker/translation.h"

#include <QList>
#include <QMessageBox>

// 关于 Ketrova: the program's version and licence, the translator, the text's
// source and its licence, with the licence's link, and each translation
// beside it with its translator, source and licence. GUI thread; made and
// shown by the window when asked.
class AboutBox : public QMessageBox
{
    Q_OBJECT

public:
    // translations: the ones beside the scripture, each credited.
    explicit AboutBox(const QList<Translation> &translations, QWidget *parent = nullptr);
};

#endif // ABOUTBOX_H
