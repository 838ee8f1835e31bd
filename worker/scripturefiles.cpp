#include "worker/scripturefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ScriptureFiles {

QString locate(const QString &name)
{
    if (QFileInfo::exists(name))
        return name;
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../share/ketrova/") + name);
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed) : name;
}

} // namespace ScriptureFiles
