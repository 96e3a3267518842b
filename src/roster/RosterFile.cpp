#include "RosterFile.h"

#include "BotRecord.h"
#include "common/Platform.h"
#include "common/TextFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QFile>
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

namespace {

bool WriteRecords(QFileDevice &file, const QStringList &records)
{
    // A slice of records at a time: encoding a large roster whole would cost more memory
    // than the writing takes.
    constexpr qsizetype kRecordsPerWrite = 1024;
    for (qsizetype first = 0; first < records.size(); first += kRecordsPerWrite) {
        const QByteArray bytes = TextFile::EncodeLines(records.mid(first, kRecordsPerWrite));
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

bool Write(const QString &modDir, const QStringList &records)
{
    const QString path = PathFor(modDir);
    QSaveFile replacement(path);
    if (replacement.open(QIODevice::WriteOnly)) {
        // Flushes, syncs and renames over the old file; unless committed it is discarded.
        return WriteRecords(replacement, records) && replacement.commit();
    }
    // No new file can be made beside the roster, as in a mod folder that refuses new files
    // while the roster itself stays writable: rewrite it in place, as a plain write does.
    // Only here can a failure part way leave the roster cut short.
    QFile inPlace(path);
    return inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           WriteRecords(inPlace, records) && inPlace.flush();
}

} // namespace KorvaleAddin::RosterFile
