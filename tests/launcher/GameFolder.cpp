/*
 * Gives each test a throwaway copy of the sample game and runs the launcher on it as a separate
 * process. The constructor of GameFolder makes the copy and keeps the outcome for IsValid, which a
 * test should check before it uses the folder. RunLauncher passes the folder's configuration path
 * to the child through LauncherEnvironment, waits for the end and returns the exit code with both
 * outputs.
 */
#include "GameFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace KorvaleLauncher::Testing {

namespace {

// Stops at the first entry that fails and leaves what was copied so far. QFile::copy neither
// creates folders nor overwrites a file, so the target folder is made first and must not already
// hold files of the same names.
bool CopyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator entries(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        const bool copied =
            entries.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target);
        if (!copied)
            return false;
    }
    return true;
}

} // namespace

// The members are initialised in the order of their declaration, so the temporary folder and the
// settings exist before the copy starts, and nothing is copied when either is invalid.
GameFolder::GameFolder()
    : m_valid(m_settings.IsValid() && m_root.isValid() &&
              CopyFolder(QStringLiteral(KORVALE_EXAMPLE_GAME), Game()))
{
}

QByteArray PrintedLines(QByteArray printed)
{
#ifdef Q_OS_WIN
    printed.replace("\r\n", "\n");
#endif
    return printed;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QProcessEnvironment LauncherEnvironment(const GameFolder &folder, const Language &language)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Where two game folders are alive, each has a configuration folder of its own; Windows
    // has one user's settings for all.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.Config());
    // Removed before the language is inserted, or a LANGUAGE set below would be lost. LC_ALL and
    // LC_MESSAGES would override LANG, and KORVALE_ADDIN_PLUGIN would name another plugin.
    for (const char *name : {"KORVALE_ADDIN_PLUGIN", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL",
                             "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), language.lang);
    if (!language.list.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), language.list);
    return environment;
}

Finished RunLauncher(const GameFolder &folder, const QStringList &arguments, qint64 fileSizeLimit,
                     const Language &language)
{
    QProcess launcher;
    launcher.setProcessEnvironment(LauncherEnvironment(folder, language));
#ifdef Q_OS_UNIX
    // Set in the child alone, before it runs the launcher, which must cope with it itself.
    if (fileSizeLimit > 0)
        launcher.setChildProcessModifier([fileSizeLimit] {
            // The soft and the hard limit are the same. A write beyond it raises SIGXFSZ, which by
            // default ends the process.
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
#else
    Q_UNUSED(fileSizeLimit); // no such limit there; the tests that need it are POSIX only
#endif
    launcher.start(QStringLiteral(KORVALE_LAUNCHER_FILE), arguments);
    EXPECT_TRUE(launcher.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1,
            PrintedLines(launcher.readAllStandardOutput()),
            PrintedLines(launcher.readAllStandardError())};
}

} // namespace KorvaleLauncher::Testing
