#include "RosterFile.h"

#include "BotRecord.h"
#include "common/Platform.h"
#include "common/TextFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QSaveFile>
#include <utility>

namespace KorvaleAddin::RosterFile {

QString PathFor(const QString &modDir)
{
    return Platform::FileSystemPath(modDir + QStringLiteral("\\botnames.cfg"));
}

QStringList Read(const QString &modDir)
{
    const QString path = PathFor(modDir);
    if (!Common_Procudures::FileExists(path))
        return {};
    QStringList records = TextFile::ReadLines(path);
    for (QString &record : records)
        record = BotRecord::Normalised(std::move(record));
    return records;
}

bool Write(const QString &modDir, const QStringList &records)
{
    QSaveFile file(PathFor(modDir));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A slice of records at a time: encoding a large roster whole would cost more memory
    // than the writing takes.
    constexpr qsizetype kRecordsPerWrite = 1024;
    for (qsizetype first = 0; first < records.size(); first += kRecordsPerWrite) {
        const QByteArray bytes = TextFile::EncodeLines(records.mid(first, kRecordsPerWrite));
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit(); // flushes, syncs and renames over the old file
}

} // namespace KorvaleAddin::RosterFile
