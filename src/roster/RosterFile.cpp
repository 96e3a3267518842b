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
        if (!TextFile::WriteAll(file, TextFile::EncodeLines(records.mid(first, kRecordsPerWrite))))
            return false;
    }
    return true;
}

} // namespace

bool Write(const QString &modDir, const QStringList &records)
{
    const QString path = PathFor(modDir);
    QSaveFile replacement(path);
    if (replacement.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Syncs and renames over the old file; unless committed it is discarded.
        return WriteRecords(replacement, records) && replacement.commit();
    }
    // No new file can be made beside the roster, as in a mod folder that refuses new files
    // while the roster itself stays writable: rewrite it in place, as a plain write does.
    // A failure part way, as on a full disk, would leave it cut short: the old roster is
    // written back, which fits where it fitted before.
    QFile inPlace(path);
    if (!inPlace.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray old = inPlace.readAll();
    if (inPlace.error() != QFileDevice::NoError)
        return false;
    if (inPlace.resize(0) && WriteRecords(inPlace, records))
        return true;
    inPlace.resize(0);
    TextFile::WriteAll(inPlace, old);
    return false;
}

} // namespace KorvaleAddin::RosterFile
