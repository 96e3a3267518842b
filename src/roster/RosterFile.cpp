#include "RosterFile.h"

#include "BotRecord.h"
#include "common/Platform.h"
#include "common/StandardErrors.h"
#include "common/TextFile.h"
#include "files/PlainFile.h"
#include "files/WholeFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QFileDevice>
#include <QFileInfo>

namespace KorvaleAddin::RosterFile {

QString PathFor(const QString &modDir)
{
    // "\botnames.cfg" would be the file system's root, or on Windows the current drive's.
    if (modDir.isEmpty())
        throw StandardErrors::PathFileAccess(
            QStringLiteral("No mod folder is set (MODDir is empty): the roster file "
                           "'botnames.cfg' has no folder to be kept in"));
    return Platform::FileSystemPath(modDir + QStringLiteral("\\botnames.cfg"));
}

namespace {

bool WriteRecords(QFileDevice &file, const QStringList &records)
{
    // A slice of records at a time: encoding a large roster whole would cost more memory
    // than the writing takes.
    constexpr qsizetype kRecordsPerWrite = 1024;
    for (qsizetype first = 0; first < records.size(); first += kRecordsPerWrite) {
        if (!WholeFile::WriteAll(file, TextFile::EncodeLines(records.mid(first, kRecordsPerWrite))))
            return false;
    }
    return true;
}

} // namespace

QByteArray ReadNormalised(const QString &modDir)
{
    const QString path = PathFor(modDir);
    if (!Common_Procudures::FileExists(path))
        return {};
    // Normalising never lengthens a line; only lines ended by a lone CR or LF, or not at
    // all, grow.
    QByteArray normalised;
    normalised.reserve(QFileInfo(path).size() + 2);
    TextFile::ForEachLineOf(path, [&normalised](QByteArrayView line) {
        const qsizetype used = normalised.size();
        normalised.resize(used + line.size() + 2);
        char *out = BotRecord::Normalise(line.begin(), line.end(), normalised.data() + used);
        *out++ = '\r';
        *out++ = '\n';
        normalised.truncate(out - normalised.constData());
    });
    return normalised;
}

QStringList Read(const QString &modDir)
{
    QStringList records;
    TextFile::ForEachLine(ReadNormalised(modDir), [&records](QByteArrayView record) {
        records.append(TextFile::Decode(record));
    });
    return records;
}

bool Write(const QString &modDir, const QStringList &records)
{
    const QString path = PathFor(modDir);
    // Nothing is followed out of the mod folder, truncated or put in place of a pipe.
    if (!PlainFile::Refusal(path).isEmpty())
        return false;
    return WholeFile::Replace(
               path, [&records](QFileDevice &file) { return WriteRecords(file, records); },
               WholeFile::WhenNoNewFile::RewriteInPlace)
        .isEmpty();
}

} // namespace KorvaleAddin::RosterFile
