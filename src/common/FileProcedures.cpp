#include "FolderEntries.h"
#include "Platform.h"
#include "TextFile.h"

#include "StandardErrors.h"
#include "files/PlainFile.h"
#include <KorvaleAddin/Common_Procudures.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace KorvaleAddin {

QStringList FolderEntries(const QString &path)
{
    // The system would search the folder that the text before the NUL names.
    if (PlainFile::HoldsNul(path))
        return {};
    const QFileInfo info(Platform::FileSystemPath(path));
    QString name = info.fileName();
    if (name.isEmpty())
        return {};
    // Only "*" and "?" are wildcards in a file-system pattern; "[" would open a set in
    // the name filter, so it is put in a set of its own.
    name.replace(QLatin1Char('['), QLatin1String("[[]"));
    QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
#ifndef Q_OS_WIN
    filters |= QDir::CaseSensitive; // as the file system itself compares names
#endif
    return QDir(info.path()).entryList({name}, filters, QDir::Name | QDir::IgnoreCase);
}

} // namespace KorvaleAddin

namespace KorvaleAddin::Common_Procudures {

bool LogEnabled = false;

namespace {

bool HasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

bool FileExists(const QString &path)
{
    return !FolderEntries(path).isEmpty();
}

void EnsureFileExists(const QString &path)
{
    // A wildcard pattern names no file to create, nor does a text with a NUL (the file
    // made would be the one named before it), and NewOnly keeps a file that appeared
    // meanwhile whole. Failures end silently.
    const QString fileSystemPath = Platform::FileSystemPath(path);
    if (PlainFile::HoldsNul(path) || HasWildcards(QFileInfo(fileSystemPath).fileName()) ||
        FileExists(path))
        return;
    QFile(fileSystemPath).open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void StripTrailingBackslash(QString &text)
{
    if (text.endsWith(QLatin1Char('\\')))
        text.chop(1);
}

QString FileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString FolderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool IsValidFileName(const QString &name)
{
    for (const QChar forbidden : QStringView(u"\\/:<>|;?\"*")) {
        if (name.contains(forbidden))
            return false;
    }
    return true;
}

void WriteLog(const QString &text)
{
    if (!LogEnabled)
        return;
    const QString path = QDir::toNativeSeparators(
        QDir::homePath() + QLatin1Char('/') + Platform::ComponentTitle() + QStringLiteral(".log"));
    QFile log(path);
    const QByteArray line = TextFile::Encode(text) + "\r\n";
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(line) != line.size() ||
        !log.flush())
        throw StandardErrors::PathFileAccess(
            QStringLiteral("Cannot write the log '%1': %2").arg(path, log.errorString()));
}

} // namespace KorvaleAddin::Common_Procudures
