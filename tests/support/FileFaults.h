#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

// Ways to make the file system refuse a write for real, also to a test that runs as root.
// Each holds while it lives and is undone when it goes; where the machine does not allow
// it, Active() is false and nothing changed.
namespace KorvaleAddin::Testing {

#ifdef Q_OS_LINUX

/**
 * The calling thread acts as a plain user who owns folder and everything in it, so that
 * permission bits count as they do for that user; root passes them all. Only this thread
 * changes user, and it becomes root again when this goes.
 * @code
 * QFile::setPermissions("Talmire/botnames.cfg", QFile::ReadOwner);
 * ActingAsAUser user(gameFolder);
 * if (user.Active())
 *     EXPECT_FALSE(QFile("Talmire/botnames.cfg").open(QIODevice::WriteOnly));
 * @endcode
 */
class ActingAsAUser
{
public:
    explicit ActingAsAUser(const QString &folder);
    ~ActingAsAUser();
    ActingAsAUser(const ActingAsAUser &) = delete;
    ActingAsAUser &operator=(const ActingAsAUser &) = delete;

    bool Active() const { return m_active; }

private:
    bool m_active = false;
    bool m_switched = false;
};

/**
 * The calling thread sees folder read-only: it is bound read-only over itself in a mount
 * namespace of the thread's own, so the rest of the machine sees no change. A current
 * folder inside it is entered again, so that relative paths see the change too.
 */
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool Active() const { return m_active; }

private:
    QByteArray m_folder;
    QString m_current;
    bool m_active = false;
};

/**
 * No file of this process may grow beyond bytes, as on a full disk: SIGXFSZ is ignored, as
 * a program that wants to report the fault must, so the write past the limit fails with
 * "File too large" instead of killing the process.
 */
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool Active() const { return m_active; }

private:
    rlimit m_previousLimit = {};
    struct sigaction m_previousAction = {};
    bool m_active = false;
};

/// The refusals that a case of a fault table asks for, as flags.
enum Refusal : unsigned {
    NoRefusal = 0,
    AsAUser = 1,       // permission bits count, as for a plain user who owns the files
    ReadOnlyMount = 2, // the folder is on a read-only file system
    DiskFull = 4,      // no file may grow: the case applies it to its writes alone
};

/// The refusals AsAUser and ReadOnlyMount of a case, over folder, while this lives.
class Refusals
{
public:
    Refusals(unsigned refusals, const QString &folder);

    /// False when the machine cannot cause one of them.
    bool Active() const;

private:
    // Mounted first, while the thread is still root.
    std::optional<ReadOnlyFolder> m_readOnly;
    std::optional<ActingAsAUser> m_user;
};

#endif

} // namespace KorvaleAddin::Testing
