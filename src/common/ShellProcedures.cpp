#include "Platform.h"
#include "files/PlainFile.h"

#include <KorvaleAddin/Common_Procudures.h>

#include <QCoreApplication>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#endif

namespace KorvaleAddin::Common_Procudures {

namespace {

// The shell's own result codes, so that callers read one convention everywhere.
constexpr qint32 kFileNotFound = 2;
#ifndef Q_OS_WIN
constexpr qint32 kOpened = 33;
constexpr qint32 kNoAssociation = 31; // no application for the verb
#endif

} // namespace

qint32 ShellOpen(const QString &file, const QString &folder, const QString &verb)
{
    // The shell would open what the text before the NUL names.
    if (PlainFile::HoldsNul(file) || PlainFile::HoldsNul(folder))
        return kFileNotFound;
    const QString workingFolder = folder.isEmpty() ? Platform::LibraryFolder() : folder;
#ifdef Q_OS_WIN
    // The wide form, so that names outside the system's code page reach the shell intact.
    const HINSTANCE result = ShellExecuteW(
        nullptr, reinterpret_cast<const wchar_t *>(verb.utf16()),
        reinterpret_cast<const wchar_t *>(file.utf16()), L"",
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(workingFolder).utf16()),
        SW_SHOWNORMAL);
    return qint32(reinterpret_cast<quintptr>(result));
#else
    // The desktop's opener knows only "open"; it gets the file as its one argument, never
    // through a shell, and a leading "-" must not read as one of its options.
    if (verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return kNoAssociation;
    QString target = Platform::FileSystemPath(file);
    if (target.startsWith(QLatin1Char('-')))
        target.prepend(QLatin1String("./"));
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {target},
                                                 Platform::FileSystemPath(workingFolder));
    return started ? kOpened : kFileNotFound;
#endif
}

void OpenDocument(const QString &path)
{
    ShellOpen(path, QString(), QStringLiteral("Open"));
}

bool CommandLineHas(const QString &switchText)
{
    // Without an application object there is no command line to look at.
    QString commandLine;
    if (QCoreApplication::instance())
        commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    return WildcardMatch(commandLine.toLower(),
                         QLatin1Char('*') + switchText.toLower() + QLatin1Char('*'));
}

} // namespace KorvaleAddin::Common_Procudures
