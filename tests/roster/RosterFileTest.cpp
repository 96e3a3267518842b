#include "roster/RosterFile.h"

#include <KorvaleAddin/Error.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;

namespace {

// A mod folder in a temporary game folder, which is made the current folder as a
// launcher's would be.
class RosterFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_game.path());
        QDir().mkdir(QStringLiteral("Talmire"));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    static void writeRoster(const QByteArray &bytes)
    {
        QFile file(QStringLiteral("Talmire/botnames.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray rosterBytes()
    {
        QFile file(QStringLiteral("Talmire/botnames.cfg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_game;
    QString m_previous;
};

} // namespace

TEST_F(RosterFileTest, PathJoinsTheModFolder)
{
    EXPECT_EQ(RosterFile::PathFor(QStringLiteral("Talmire")),
              QStringLiteral("Talmire/botnames.cfg"));
    EXPECT_EQ(RosterFile::PathFor(QStringLiteral("mods\\Talmire")),
              QStringLiteral("mods/Talmire/botnames.cfg"));
    EXPECT_EQ(RosterFile::PathFor(QString()), QStringLiteral("/botnames.cfg"));
}

TEST_F(RosterFileTest, ReadNormalisesEveryLine)
{
    writeRoster("Bot1  pl_jc.def\t\tjc_base3 5\r\n"
                " Bot2 pl_elexis.def elexis_base\n"
                "\r"
                "B\xe9t3\tpl_blade.def"); // no line end after the last line
    EXPECT_EQ(RosterFile::Read(QStringLiteral("Talmire")),
              QStringList({QStringLiteral("Bot1\tpl_jc.def\tjc_base3\t5"),
                           QStringLiteral("\tBot2\tpl_elexis.def\telexis_base"), QString(),
                           QStringLiteral("B\u00e9t3\tpl_blade.def")}));
}

TEST_F(RosterFileTest, ReadOfAMissingFileOrFolderGivesNothing)
{
    EXPECT_TRUE(RosterFile::Read(QStringLiteral("Talmire")).isEmpty());
    EXPECT_TRUE(RosterFile::Read(QStringLiteral("NoSuchMod")).isEmpty());
}

TEST_F(RosterFileTest, ReadOfAnUnreadableFileIsAnError)
{
    QDir().mkdir(QStringLiteral("Talmire/botnames.cfg")); // a folder where the file should be
    EXPECT_THROW(RosterFile::Read(QStringLiteral("Talmire")), Error);
}

TEST_F(RosterFileTest, WriteGivesOneCrLfLineAnEntry)
{
    ASSERT_TRUE(RosterFile::Write(
        QStringLiteral("Talmire"),
        {QStringLiteral("Bot0\tpl_blade.def\tstreet_blade\t-1"), QStringLiteral("B\u00e9t1")}));
    EXPECT_EQ(rosterBytes(), QByteArray("Bot0\tpl_blade.def\tstreet_blade\t-1\r\nB\xe9t1\r\n"));

    ASSERT_TRUE(RosterFile::Write(QStringLiteral("Talmire"), {}));
    EXPECT_EQ(rosterBytes(), QByteArray());
}

TEST_F(RosterFileTest, FailedWriteLeavesTheOldRosterWhole)
{
    writeRoster("Old\tpl_jc.def\tjc_base\r\n");
    // A missing folder cannot take the file.
    EXPECT_FALSE(RosterFile::Write(QStringLiteral("NoSuchMod"), {QStringLiteral("New")}));
    // A folder that cannot be written keeps its file and gets no temporary leftovers.
    QFile::setPermissions(QStringLiteral("Talmire"), QFile::ReadOwner | QFile::ExeOwner);
    const bool canStillWrite = QFile(QStringLiteral("Talmire/probe")).open(QIODevice::WriteOnly);
    if (!canStillWrite) { // running as root ignores folder permissions
        EXPECT_FALSE(RosterFile::Write(QStringLiteral("Talmire"), {QStringLiteral("New")}));
        EXPECT_EQ(QDir(QStringLiteral("Talmire")).entryList(QDir::Files),
                  QStringList{QStringLiteral("botnames.cfg")});
    }
    QFile::setPermissions(QStringLiteral("Talmire"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(rosterBytes(), QByteArray("Old\tpl_jc.def\tjc_base\r\n"));
}
