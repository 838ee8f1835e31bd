#ifndef OPENCC_H
#define OPENCC_H

#include "worker/simplifiedchinese.h"

#include <QByteArray>
#include <QTest>

// A row about keywords in traditional characters needs OpenCC, which the
// Windows build is made without: skipped there, with the reason.
#define SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC() \
    do { \
        if (!SimplifiedChinese::isAvailable() \
            && QByteArray(QTest::currentDataTag()).contains("traditional")) \
            QSKIP("built without OpenCC (the Windows build): no traditional characters"); \
    } while (false)

#endif // OPENCC_H
