#include "RosterFile.h"

#include "BotRecord.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "files/PlainFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace KorvaleAddin::RosterFile {

QString PathFor(const QString &modDir)
{
    return Platform::FileSystemPath(modDir + QStringLiteral("\\botnames.cfg"));
}

QStringList Read(const QString &modDir)
{
    QStringList records;
    TextFile::ForEachLine(ReadNormalised(modDir), [&records](QByteArrayView record) {
        records.append(TextFile::Decode(record));
    });
    return records;
}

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

/// Replaces the file at path with what writeContent(QFileDevice &) writes, as Write says.
template <typename WriteContent> bool Replace(const QString &path, WriteContent writeContent)
{
    // Nothing is followed out of the mod folder, truncated or put in place of a pipe.
    if (!PlainFile::Refusal(path).isEmpty())
        return false;
    QSaveFile replacement(path);
    if (replacement.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Syncs and renames over the old file; unless committed it is discarded.
        return writeContent(replacement) && replacement.commit();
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
    if (inPlace.resize(0) && writeContent(inPlace))
        return true;
    inPlace.resize(0);
    TextFile::WriteAll(inPlace, old);
    return false;
}

} // namespace

bool Write(const QString &modDir, const QStringList &records)
{
    return Replace(PathFor(modDir),
                   [&records](QFileDevice &file) { return WriteRecords(file, records); });
}

bool WriteNormalised(const QString &modDir, QByteArrayView bytes)
{
    return Replace(PathFor(modDir),
                   [bytes](QFileDevice &file) { return TextFile::WriteAll(file, bytes); });
}

} // namespace KorvaleAddin::RosterFile
