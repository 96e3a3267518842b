#include "NumberedRoster.h"
#include "common/TextFile.h"
#include "roster/RosterFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace KorvaleAddin;

namespace {

constexpr int kRecords = 200000;
constexpr int kKills = 30;

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// A writer killed at any moment must leave the roster whole: either all of the roster it
// replaced or all of the one it was writing, and nothing that stops the next write.
TEST(RosterKill, AKilledWriterLeavesTheOldOrTheNewRosterWhole)
{
    QTemporaryDir modDir;
    ASSERT_TRUE(modDir.isValid());
    const QString path = RosterFile::PathFor(modDir.path());
    const QStringList oldRoster = NumberedRoster(QStringLiteral("Old"), kRecords);
    const QStringList newRoster = NumberedRoster(QStringLiteral("New"), kRecords);
    const QByteArray oldBytes = TextFile::EncodeLines(oldRoster);
    const QByteArray newBytes = TextFile::EncodeLines(newRoster);

    // The kills are spread over two of the child's writes, one of each roster.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RosterFile::Write(modDir.path(), oldRoster));
    const qint64 writeMicroseconds = clock.nsecsElapsed() / 1000;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        QProcess child;
        child.start(QStringLiteral(ROSTER_WRITE_CHILD), {modDir.path(), QString::number(kRecords)});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(10000)) << "the child never became ready";
        std::this_thread::sleep_for(
            std::chrono::microseconds(2 * writeMicroseconds * kill / kKills));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child stopped by itself";

        const QByteArray left = FileBytes(path);
        EXPECT_TRUE(left == oldBytes || left == newBytes)
            << "a torn roster of " << left.size() << " bytes";
    }

    // Whatever the killed writers left beside the roster, the next write replaces it.
    ASSERT_TRUE(RosterFile::Write(modDir.path(), newRoster));
    EXPECT_EQ(FileBytes(path), newBytes);
    EXPECT_EQ(RosterFile::Read(modDir.path()), newRoster);
}
