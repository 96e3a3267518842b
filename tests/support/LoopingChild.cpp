/*
 * Runs a child process whose first output line marks it as ready, and kills it on request or at
 * destruction, each single wait having the same limit.
 */
#include "LoopingChild.h"

namespace KorvaleAddin::Testing {

namespace {
constexpr int kWaitMilliseconds = 10000;
}

LoopingChild::~LoopingChild()
{
    if (m_process.state() != QProcess::NotRunning)
        Kill();
}

bool LoopingChild::Start(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kWaitMilliseconds))
        return false;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kWaitMilliseconds))
            return false;
    }
    return true;
}

bool LoopingChild::Kill()
{
    // Read before the kill, because afterwards a child that ended by itself and one that was
    // killed both read as not running.
    const bool running = m_process.state() == QProcess::Running;
    m_process.kill();
    m_process.waitForFinished(kWaitMilliseconds);
    return running && m_process.exitStatus() == QProcess::CrashExit;
}

} // namespace KorvaleAddin::Testing
