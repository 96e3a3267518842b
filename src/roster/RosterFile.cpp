#include "RosterFile.h"

#include "BotRecord.h"
#include "common/TextFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QSaveFile>

namespace KorvaleAddin::RosterFile {

QString PathFor(const QString &modDir)
{
    QString path = modDir + QStringLiteral("\\botnames.cfg");
#ifndef Q_OS_WIN
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return path;
}

QStringList Read(const QString &modDir)
{
    const QString path = PathFor(modDir);
    if (!Common_Procudures::FileExists(path))
        return {};
    QStringList records = TextFile::ReadLines(path);
    for (QString &record : records)
        record = BotRecord::Normalised(record);
    return records;
}

bool Write(const QString &modDir, const QStringList &records)
{
    QSaveFile file(PathFor(modDir));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = TextFile::EncodeLines(records);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // flushes, syncs and renames over the old file
}

} // namespace KorvaleAddin::RosterFile
