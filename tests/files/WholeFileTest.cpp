#include "files/WholeFile.h"

#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace KorvaleAddin;

#ifdef Q_OS_LINUX // pipes and links are made here; a plain user's refusal needs Linux's ids

// In a folder that refuses new files the old file is rewritten in place. What it opens is
// checked once opened, not before: an entry that became a pipe or a link out of its folder
// since anyone looked is refused at once, never read (a pipe would keep the read waiting) nor
// written, and what the link leads to keeps its bytes.
TEST(WholeFileTest, TheInPlaceRewriteChecksWhatItOpened)
{
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    const QDir root(game.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("Talmire")) && root.mkdir(QStringLiteral("Other")));
    const QString folder = root.filePath(QStringLiteral("Talmire"));
    const QString path = QDir(folder).filePath(QStringLiteral("botnames.cfg"));
    // In a folder that refuses new files too, so that no new file replaces it either.
    const QString other = root.filePath(QStringLiteral("Other"));
    const QString outside = QDir(other).filePath(QStringLiteral("notes.txt"));
    QFile notes(outside);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();

    const struct
    {
        const char *entry;
        std::function<bool()> make;
        const char *refusal;
    } cases[] = {
        {"a named pipe", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "it is a named pipe, not a file"},
        {"a link out of its folder", [&] { return QFile::link(outside, path); },
         "outside its folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        const auto permit = [&](QFileDevice::Permissions permissions) {
            for (const QString &each : {folder, other})
                QFile::setPermissions(each, permissions | QFile::ReadOwner | QFile::ExeOwner);
        };
        permit({}); // no new files
        QString failure;
        {
            const Testing::ActingAsAUser user(game.path());
            if (!user.Active()) {
                permit(QFile::WriteOwner);
                GTEST_SKIP() << "this process cannot meet permission bits as a user does";
            }
            failure = WholeFile::Replace(path, QByteArrayView("New\r\n"),
                                         WholeFile::WhenNoNewFile::RewriteInPlace);
        }
        permit(QFile::WriteOwner);
        EXPECT_TRUE(failure.contains(QLatin1String(c.refusal))) << failure.toStdString();
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        EXPECT_EQ(notes.readAll(), QByteArray("keep me"));
        notes.close();
    }
}

#endif
