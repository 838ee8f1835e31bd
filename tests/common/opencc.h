#ifndef OPENCC_H
#define OPENCC_H

#include "worker/simplifiedchinese.h"

#include <QByteArray>
#include <QTest>

// A row about keywords in traditional characters needs OpenCC: skipped, with
// the reason, in a build made without it.
#define SKIP_TRADITIONAL_ROW_WITHOUT_OPENCC() \
    do { \
        if (!SimplifiedChinese::isAvailable() \
            && QByteArray(QTest::currentDataTag()).contains("traditional")) \
            QSKIP("built without OpenCC: no traditional characters"); \
    } while (false)

#endif // OPENCC_H
