#include "NumberedRoster.h"
#include "common/TextFile.h"
#include "roster/RosterFile.h"
#include "support/LoopingChild.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

namespace {

constexpr int kRecords = 200000;
constexpr int kKills = 30;

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : "<not opened: " + file.errorString().toUtf8() + ">";
}

// A mod folder whose roster writers write the "Old" and the "New" roster of kRecords each.
class RosterWriters : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(modDir.isValid());
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(RosterFile::Write(modDir.path(), oldRoster));
        writeTime = std::chrono::microseconds(clock.nsecsElapsed() / 1000);
    }

    bool StartWriter(LoopingChild &writer)
    {
        return writer.Start(QStringLiteral(ROSTER_WRITE_CHILD),
                            {modDir.path(), QString::number(kRecords)});
    }

    /// While writers run, a reader may find the roster held for a moment by a writer's
    /// replace (Windows' renames hold it), and reads it again; whatever it reads is whole.
    void ExpectOneWholeRoster(bool writersRun = false)
    {
        QByteArray left = FileBytes(path);
        for (int retry = 0; writersRun && left.startsWith("<not opened") && retry < 100; ++retry) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            left = FileBytes(path);
        }
        EXPECT_TRUE(left == oldBytes || left == newBytes)
            << "a torn roster of " << left.size() << " bytes: " << left.left(80).toStdString();
    }

    // Whatever the writers left beside the roster, the next write replaces it.
    void ExpectTheNextWriteToReplaceIt()
    {
        ASSERT_TRUE(RosterFile::Write(modDir.path(), newRoster));
        EXPECT_EQ(FileBytes(path), newBytes);
        EXPECT_EQ(RosterFile::Read(modDir.path()), newRoster);
    }

    QTemporaryDir modDir;
    const QString path = RosterFile::PathFor(modDir.path());
    const QStringList oldRoster = NumberedRoster(QStringLiteral("Old"), kRecords);
    const QStringList newRoster = NumberedRoster(QStringLiteral("New"), kRecords);
    const QByteArray oldBytes = TextFile::EncodeLines(oldRoster);
    const QByteArray newBytes = TextFile::EncodeLines(newRoster);
    std::chrono::microseconds writeTime{};
};

} // namespace

// A writer killed at any moment must leave the roster whole: either all of the roster it
// replaced or all of the one it was writing, and nothing that stops the next write.
TEST_F(RosterWriters, AKilledWriterLeavesTheOldOrTheNewRosterWhole)
{
    // The kills are spread over two of the child's writes, one of each roster.
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        LoopingChild writer;
        ASSERT_TRUE(StartWriter(writer)) << "the child never became ready";
        std::this_thread::sleep_for(2 * writeTime * kill / kKills);
        EXPECT_TRUE(writer.Kill()) << "the child stopped by itself";
        ExpectOneWholeRoster();
    }
    ExpectTheNextWriteToReplaceIt();
}

// Two programs writing the roster at once: whoever reads it, during or after, reads one
// whole roster.
TEST_F(RosterWriters, TwoWritersAtOnceLeaveOneWholeRoster)
{
    LoopingChild first;
    LoopingChild second;
    ASSERT_TRUE(StartWriter(first) && StartWriter(second)) << "a child never became ready";
    for (int read = 0; read < 20; ++read) {
        SCOPED_TRACE(read);
        ExpectOneWholeRoster(true);
        std::this_thread::sleep_for(writeTime / 2);
    }
#ifdef Q_OS_WIN
    // There a write fails, and says so, when another program has the roster open as it
    // replaces it; the roster stays whole all the same.
    first.Kill();
    second.Kill();
#else
    EXPECT_TRUE(first.Kill()) << "the first writer failed";
    EXPECT_TRUE(second.Kill()) << "the second writer failed";
#endif
    ExpectOneWholeRoster();
    ExpectTheNextWriteToReplaceIt();
}
