#ifndef CREDITS_H
#define CREDITS_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Whose program and whose text this is, under which licences: what the
// reader's about box and ketrova-query --version say.
class Credits
{
    Q_DECLARE_TR_FUNCTIONS(Credits)

public:
    static QString version();
    // Whose translation the scripture shipped with the program is.
    static QString translator();
    static QString dataLicenceUrl();
    // One fact a line, in Chinese: the version and licence of the program,
    // the translator, where the text comes from, and its licence with its link.
    static QStringList facts();
};

#endif // CREDITS_H
