#ifndef SURAHEADINGS_H
#define SURAHEADINGS_H

#include "worker/loadedscripture.h"

#include <QCoreApplication>
#include <QString>

// The lines that open a sura where whole suras are read: its heading (number,
// names, where it was revealed, its verse count) and, except for suras 1 and
// 9, the basmala, the translation of 1:1 with its original. They are no
// verses: they carry no key. A plain value made from what a load read.
class SuraHeadings
{
    Q_DECLARE_TR_FUNCTIONS(SuraHeadings)

public:
    // shownAs: how the Chinese of the lines is shown (in traditional
    // characters); none: as the file has it.
    explicit SuraHeadings(const LoadedScripture &scripture,
                          QString (*shownAs)(const QString &) = nullptr);

    // "第 2 章 黄牛 · البقرة · 麦地那 · 286 节", as far as the file names the sura.
    QString heading(int sura) const;
    // The basmala's translation; empty for suras 1 and 9 and when the file lacks 1:1.
    QString basmala(int sura) const;
    // Its original; empty where basmala() is, or when the file has no original of 1:1.
    QString basmalaOriginal(int sura) const;

private:
    LoadedScripture scripture;
    QString (*shownAs)(const QString &) = nullptr;
};

#endif // SURAHEADINGS_H
