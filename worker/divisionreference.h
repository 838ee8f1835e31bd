#ifndef DIVISIONREFERENCE_H
#define DIVISIONREFERENCE_H

#include "worker/divisions.h"

#include <QStringView>

#include <optional>

// A juz or a page as readers write it: "第2卷", "卷2", "2卷", "第50页",
// "页50", "50页"; blanks between the parts allowed, digits half- or
// full-width. Numbers are read as written; check() says whether the
// scripture has them.
struct DivisionReference
{
    enum Problem {
        Fine,
        NotInFile, // the scripture file gives no such divisions
        NoSuchDivision // outside 1 to their count
    };

    static std::optional<DivisionReference> parse(QStringView text);
    Problem check(const Divisions &divisions) const;

    Divisions::Kind kind = Divisions::Juz;
    int number = 0;
};

#endif // DIVISIONREFERENCE_H
