#include "roster/RosterFile.h"
#include "common/TextFile.h"

#include <KorvaleAddin/Error.h>

#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <optional>
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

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

// Back-slashed or not, the path is in the system's own form. No mod folder at all would
// put the file in the root folder; a blank one is a folder like any other.
TEST_F(RosterFileTest, PathJoinsTheModFolder)
{
    EXPECT_EQ(RosterFile::PathFor(QStringLiteral("Talmire")),
              QDir::toNativeSeparators(QStringLiteral("Talmire/botnames.cfg")));
    EXPECT_EQ(RosterFile::PathFor(QStringLiteral("mods\\Talmire")),
              QDir::toNativeSeparators(QStringLiteral("mods/Talmire/botnames.cfg")));
    EXPECT_EQ(RosterFile::PathFor(QStringLiteral(" ")),
              QDir::toNativeSeparators(QStringLiteral(" /botnames.cfg")));
    EXPECT_THROW(RosterFile::PathFor(QString()), Error);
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
    // The same records as bytes, as Write writes them.
    EXPECT_EQ(RosterFile::ReadNormalised(QStringLiteral("Talmire")),
              QByteArray("Bot1\tpl_jc.def\tjc_base3\t5\r\n"
                         "\tBot2\tpl_elexis.def\telexis_base\r\n"
                         "\r\n"
                         "B\xe9t3\tpl_blade.def\r\n"));
}

TEST_F(RosterFileTest, ReadOfAMissingFileOrFolderGivesNothing)
{
    EXPECT_TRUE(RosterFile::Read(QStringLiteral("Talmire")).isEmpty());
    EXPECT_TRUE(RosterFile::Read(QStringLiteral("NoSuchMod")).isEmpty());
    EXPECT_TRUE(RosterFile::ReadNormalised(QStringLiteral("Talmire")).isEmpty());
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

// A bot's letters are kept in the roster file's code page, byte for byte, and those of other
// scripts are refused. The cases are the pages the tests run under: Windows-1252, and on
// Windows the system's Windows-1251 in the code page check (tests/windows/codepage.sh).
TEST_F(RosterFileTest, TheRosterIsWrittenInTheCodePageByteForByte)
{
    const struct
    {
        int codePage;
        const char *kept;
        QByteArray written;
        const char *refused;
    } pages[] = {
        {1252, "Ægir_Zoë", "\xc6gir_Zo\xeb", "Жук"},
        {1251, "Жук_Ёж", "\xc6\xf3\xea_\xa8\xe6", "Ægir"},
    };
    RecordProperty("codePage", TextFile::CodePage()); // which case ran
    bool known = false;
    for (const auto &page : pages) {
        if (page.codePage != TextFile::CodePage())
            continue;
        known = true;
        const QString bot = QString::fromUtf8(page.kept) + QStringLiteral("\tpl_blade.def");
        EXPECT_TRUE(TextFile::CharactersNotEncodable(bot).isEmpty());
        ASSERT_TRUE(RosterFile::Write(QStringLiteral("Talmire"), {bot}));
        EXPECT_EQ(rosterBytes(), page.written + "\tpl_blade.def\r\n");
        EXPECT_EQ(RosterFile::Read(QStringLiteral("Talmire")), QStringList{bot});
        EXPECT_FALSE(TextFile::CharactersNotEncodable(QString::fromUtf8(page.refused)).isEmpty());
    }
    EXPECT_TRUE(known) << "no letters of code page " << TextFile::CodePage() << " to test";
}

TEST_F(RosterFileTest, FailedWriteLeavesTheOldRosterWhole)
{
    writeRoster("Old\tpl_jc.def\tjc_base\r\n");
    // A missing folder cannot take the file.
    EXPECT_FALSE(RosterFile::Write(QStringLiteral("NoSuchMod"), {QStringLiteral("New")}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("NoSuchMod")));
    EXPECT_EQ(rosterBytes(), QByteArray("Old\tpl_jc.def\tjc_base\r\n"));
}

#ifdef Q_OS_LINUX // permission bits, as a plain user meets them (Windows' own form is below)

namespace {

constexpr QFile::Permissions kFolderOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFolderClosed = QFile::ReadOwner | QFile::ExeOwner;

// Writes the roster meeting the folder's permission bits as any user does; nothing when
// this process cannot give up root's power to override them.
std::optional<bool> WriteAsAUser(const QStringList &records)
{
    const ActingAsAUser user(QDir::currentPath());
    if (!user.Active())
        return std::nullopt;
    return RosterFile::Write(QStringLiteral("Talmire"), records);
}

// The file's identity, which changes when the file is replaced rather than rewritten.
ino_t Inode(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST_F(RosterFileTest, AFolderThatRefusesNewFilesHasItsRosterRewrittenInPlace)
{
    const QString path = QStringLiteral("Talmire/botnames.cfg");
    const QByteArray old = "Old\tpl_jc.def\tjc_base\r\n";
    const struct
    {
        const char *folder;
        bool folderOpen;
        bool rosterExists;
        bool rosterWritable;
        bool written;
        bool replaced; // by a new file rather than rewritten in place
    } cases[] = {
        {"open folder", true, true, true, true, true},
        {"closed folder", false, true, true, true, false},
        {"closed folder, read-only roster", false, true, false, false, false},
        {"closed folder, no roster", false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        QFile::remove(path);
        if (c.rosterExists) {
            writeRoster(old);
            QFile::setPermissions(path, c.rosterWritable ? QFile::ReadOwner | QFile::WriteOwner
                                                         : QFile::ReadOwner);
        }
        const ino_t before = Inode(path);
        QFile::setPermissions(QStringLiteral("Talmire"),
                              c.folderOpen ? kFolderOpen : kFolderClosed);
        const std::optional<bool> written = WriteAsAUser({QStringLiteral("New")});
        QFile::setPermissions(QStringLiteral("Talmire"), kFolderOpen);
        if (!written)
            GTEST_SKIP() << "this process cannot meet permission bits as a user does";

        EXPECT_EQ(*written, c.written);
        EXPECT_EQ(rosterBytes(), c.written        ? QByteArray("New\r\n")
                                 : c.rosterExists ? old
                                                  : QByteArray("<missing>"));
        if (c.rosterExists) {
            EXPECT_EQ(Inode(path) != before, c.replaced);
        }
        // Nothing is left beside the roster.
        EXPECT_EQ(QDir(QStringLiteral("Talmire")).entryList(QDir::Files),
                  c.rosterExists ? QStringList{QStringLiteral("botnames.cfg")} : QStringList());
    }
}

#endif

#ifdef Q_OS_WIN

// Windows' own refusal: a roster that another program holds open without sharing it. A
// refused write says so and leaves the roster as it was; a refused read is an error naming
// the file. (The read-only attribute is Windows' other; Wine keeps it as permission bits,
// which root, who runs these tests here, passes.)
TEST_F(RosterFileTest, ARosterHeldOpenWithoutSharingIsNeitherReadNorWritten)
{
    const QByteArray old = "Ashgrove\tpl_blade.def\r\n";
    writeRoster(old);
    const std::wstring path =
        QFileInfo(QStringLiteral("Talmire/botnames.cfg")).absoluteFilePath().toStdWString();
    const HANDLE held =
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_FALSE(RosterFile::Write(QStringLiteral("Talmire"), {QStringLiteral("Quillon")}));
    try {
        RosterFile::Read(QStringLiteral("Talmire"));
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("botnames.cfg")));
    }
    CloseHandle(held);
    EXPECT_EQ(rosterBytes(), old);
}

#endif

#ifdef Q_OS_UNIX // links and pipes (Wine 8, where the Windows build is tested, makes no links)

#include "support/Files.h"

namespace {

QByteArray BytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct NotAPlainFile
{
    const char *what;
    std::function<void(const QString &outside)> make; // at Talmire/botnames.cfg
    QString says; // "{outside}" stands for the file outside the mod folder
};

} // namespace

// A mod from a stranger may hold its roster as a link out of the game or as a pipe: nothing
// is read through it, nothing written through it, and a pipe never keeps the read waiting.
TEST_F(RosterFileTest, WhatIsNotAPlainFileOfTheModFolderIsNeitherReadNorWritten)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("authorized_keys"));
    const QByteArray owned = "ssh-ed25519 AAAA the user's own\n";
    const QString roster = QStringLiteral("Talmire/botnames.cfg");
    const NotAPlainFile cases[] = {
        {"a link out of the game", [&](const QString &target) { QFile::link(target, roster); },
         "it is a link to '{outside}', outside its folder"},
        {"a link to another mod's roster",
         [&](const QString &) {
             QDir().mkdir(QStringLiteral("Skirmish"));
             QFile other(QStringLiteral("Skirmish/botnames.cfg"));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             QFile::link(QStringLiteral("../Skirmish/botnames.cfg"), roster);
         },
         "it is a link to '" + m_game.filePath(QStringLiteral("Skirmish/botnames.cfg")) +
             "', outside its folder"},
        {"a link that leads nowhere",
         [&](const QString &) { QFile::link(elsewhere.filePath(QStringLiteral("gone")), roster); },
         "it is a link to '" + elsewhere.filePath(QStringLiteral("gone")) +
             "', which is not there"},
        {"a named pipe",
         [&](const QString &) { ASSERT_EQ(mkfifo("Talmire/botnames.cfg", 0600), 0); },
         "it is a named pipe, not a file"},
    };
    for (const NotAPlainFile &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(roster);
        ASSERT_TRUE(WriteFile(outside, owned));
        c.make(outside);

        try {
            RosterFile::Read(QStringLiteral("Talmire"));
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), 75);
            EXPECT_EQ(e.description(), "Cannot open '" + m_game.filePath(roster) +
                                           "': " + QString(c.says).replace("{outside}", outside));
        }
        EXPECT_FALSE(RosterFile::Write(QStringLiteral("Talmire"), {QStringLiteral("Bot1")}));

        EXPECT_EQ(BytesOf(outside), owned);
        EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("gone"))));
        EXPECT_FALSE(QFileInfo(roster).isFile() && !QFileInfo(roster).isSymLink())
            << "replaced by a file";
    }
}

// Mods kept on another disk: the mod folder is a link, and a roster may be a link to a file
// of its own folder.
TEST_F(RosterFileTest, LinksThatStayInTheModFolderAreFollowed)
{
    QTemporaryDir otherDisk;
    ASSERT_TRUE(QDir().rename(QStringLiteral("Talmire"), otherDisk.filePath("Talmire")));
    ASSERT_TRUE(QFile::link(otherDisk.filePath("Talmire"), QStringLiteral("Talmire")));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Talmire/bots")));
    ASSERT_TRUE(WriteFile(QStringLiteral("Talmire/bots/main.cfg"), "Ashgrove pl_blade.def\n"));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("bots/main.cfg"), QStringLiteral("Talmire/botnames.cfg")));

    EXPECT_EQ(RosterFile::Read(QStringLiteral("Talmire")),
              QStringList{QStringLiteral("Ashgrove\tpl_blade.def")});
    EXPECT_TRUE(
        RosterFile::Write(QStringLiteral("Talmire"), {QStringLiteral("Quillon\tpl_jc.def")}));

    EXPECT_EQ(BytesOf(otherDisk.filePath("Talmire/bots/main.cfg")), "Quillon\tpl_jc.def\r\n");
    EXPECT_TRUE(QFileInfo(QStringLiteral("Talmire/botnames.cfg")).isSymLink());
}

#endif
