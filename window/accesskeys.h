#ifndef ACCESSKEYS_H
#define ACCESSKEYS_H

#include <QString>

// Access keys for a menu's list of entries, in the Windows manner
// ("马仲刚(&1)"): the digits, then the letters the menu's fixed entries leave
// free; entries past the last key are reached with the arrows.
class AccessKeys
{
public:
    // taken: the keys of the menu's fixed entries.
    explicit AccessKeys(const QString &taken = QString());
    // The entry's text, its own ampersands doubled, with the next key.
    QString label(QString text);

private:
    QString keys;
    qsizetype next = 0;
};

#endif // ACCESSKEYS_H
