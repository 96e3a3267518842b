#include "FileFaults.h"

#ifdef Q_OS_LINUX

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KorvaleAddin::Testing {

namespace {

// The user that the tests act as: "nobody".
constexpr uid_t kUser = 65534;

// Changes the calling thread's user ids alone, as the raw call does (the C library's would
// change every thread's). Root's id stays the saved one, so the thread can take it back.
bool SetThreadUser(uid_t user)
{
    return syscall(SYS_setresuid, user, user, 0) == 0;
}

bool HandOver(const QString &folder)
{
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    bool handed = lchown(QFile::encodeName(folder).constData(), kUser, gid_t(-1)) == 0;
    while (handed && entries.hasNext())
        handed = lchown(QFile::encodeName(entries.next()).constData(), kUser, gid_t(-1)) == 0;
    return handed;
}

// The calling thread's own mount namespace, made once, in which no mount reaches the
// machine's.
bool OwnMountNamespace()
{
    thread_local const bool own = unshare(CLONE_NEWNS) == 0 &&
                                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

} // namespace

ActingAsAUser::ActingAsAUser(const QString &folder)
{
    // A plain user already meets permission bits.
    if (geteuid() != 0) {
        m_active = true;
        return;
    }
    m_switched = HandOver(folder) && SetThreadUser(kUser);
    m_active = m_switched;
}

ActingAsAUser::~ActingAsAUser()
{
    if (m_switched)
        SetThreadUser(0);
}

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_folder(QFile::encodeName(folder)), m_current(QDir::currentPath())
{
    if (!OwnMountNamespace() ||
        mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        return;
    m_active = mount(nullptr, m_folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                     nullptr) == 0;
    if (!m_active)
        umount2(m_folder.constData(), MNT_DETACH);
    // Entered again by its path, so that relative paths see what is mounted there now.
    QDir::setCurrent(m_current);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (!m_active)
        return;
    // Detached, as the current folder may keep the mount busy.
    umount2(m_folder.constData(), MNT_DETACH);
    QDir::setCurrent(m_current);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (getrlimit(RLIMIT_FSIZE, &m_previousLimit) != 0 ||
        sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0)
        return;
    rlimit limit = m_previousLimit;
    limit.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!m_active)
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_active)
        return;
    setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

Refusals::Refusals(unsigned refusals, const QString &folder)
{
    if (refusals & ReadOnlyMount)
        m_readOnly.emplace(folder);
    if (refusals & AsAUser)
        m_user.emplace(folder);
}

bool Refusals::Active() const
{
    return (!m_readOnly || m_readOnly->Active()) && (!m_user || m_user->Active());
}

} // namespace KorvaleAddin::Testing

#endif
