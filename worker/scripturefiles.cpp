#include "worker/scripturefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ScriptureFiles {

QString locate(const QString &name)
{
    if (QFileInfo::exists(name))
        return name;
    // Installed on Linux under share/, on Windows in the program's own folder.
    const QDir programs(QCoreApplication::applicationDirPath());
    for (const QString &installed :
         {programs.filePath(QStringLiteral("../share/ketrova/") + name), programs.filePath(name)}) {
        if (QFileInfo::exists(installed))
            return QDir::cleanPath(installed);
    }
    return name;
}

} // namespace ScriptureFiles
