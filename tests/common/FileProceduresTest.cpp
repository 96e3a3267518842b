/*
 * Tests helpers that cut up paths, look for files and write a log. The path functions work on text
 * alone and run through tables of cases. Those that touch the disk work in a temporary folder
 * which FileProceduresTest fills anew for each test. The log tests depend on the global LogEnabled
 * and on the home folder, so WriteLogTest arranges both and undoes its changes afterwards.
 */
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/Error.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Common_Procudures;

namespace {

// A file that cannot be opened gives "<missing>", which keeps it apart from an existing empty
// file.
QByteArray ContentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this function: the caller
// carries on after a failure. The file is closed when the function ends, so its contents are on
// disk for the next step.
void WriteFile(const QString &path, const QByteArray &contents = QByteArray())
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

// A folder with a file, a hidden file, a sub folder and a name with a "[".
class FileProceduresTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        WriteFile(At("botnames.cfg"), "Bot1\r\n");
        WriteFile(At(".hidden.cfg"));
        WriteFile(At("a[1].txt"));
        ASSERT_TRUE(QDir(m_temp.path()).mkdir("maps"));
    }

    QString At(const QString &name) const { return m_temp.filePath(name); }
    QString Folder() const { return m_temp.path(); }

private:
    // GoogleTest builds a new fixture object for each test, and the folder is deleted with it, so
    // no test sees files left by another.
    QTemporaryDir m_temp;
};

} // namespace

TEST(PathText, FileNameOfAndFolderOfCutAtTheLastBackslash)
{
    // Folder and name joined give the path again: "c:\dir\" and "file.txt". The folder keeps its
    // final backslash, and a forward slash does not count as a separator, so "c:/dir/file.txt" is
    // all name.
    const struct
    {
        const char *path;
        const char *name;
        const char *folder;
    } cases[] = {
        {"c:\\dir\\file.txt", "file.txt", "c:\\dir\\"},
        {"file.txt", "file.txt", ""},
        {"c:\\dir\\", "", "c:\\dir\\"},
        {"c:/dir/file.txt", "c:/dir/file.txt", ""},
        {"", "", ""},
        {"\\", "", "\\"},
        {"a\\\\b", "b", "a\\\\"},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(FileNameOf(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(FolderOf(path), QString::fromUtf8(c.folder)) << c.path;
    }
}

TEST(PathText, FileNameOfAndFolderOfTakePathsOfAnyLength)
{
    // The last backslash stands at index 40000, beyond what a signed 16-bit position can hold.
    const QString folder = QString(40000, QLatin1Char('d')) + QLatin1Char('\\');
    const QString path = folder + QStringLiteral("file.txt");
    EXPECT_EQ(FileNameOf(path), QStringLiteral("file.txt"));
    EXPECT_EQ(FolderOf(path), folder);
}

TEST(PathText, StripTrailingBackslashRemovesOneAtMost)
{
    const struct
    {
        const char *text;
        const char *stripped;
    } cases[] = {
        {"c:\\dir\\", "c:\\dir"},
        {"c:\\dir\\\\", "c:\\dir\\"},
        {"c:\\dir", "c:\\dir"},
        {"\\", ""},
        {"", ""},
        {"dir/", "dir/"},
    };
    for (const auto &c : cases) {
        // The function changes its argument in place, so each case works on a variable of its own.
        QString text = QString::fromUtf8(c.text);
        StripTrailingBackslash(text);
        EXPECT_EQ(text, QString::fromUtf8(c.stripped)) << c.text;
    }
}

TEST(PathText, IsValidFileNameRefusesTenCharacters)
{
    for (const QChar forbidden : QStringView(u"\\/:<>|;?\"*")) {
        EXPECT_FALSE(IsValidFileName(QStringLiteral("a") + forbidden + QStringLiteral("b")))
            << QString(forbidden).toStdString();
    }
    // An empty text passes as well, so a caller that needs a name has to check for emptiness
    // itself.
    const char *valid[] = {"a b", "", "bot.cfg", "a\tb", "[x]#.cfg", "é"};
    for (const char *name : valid)
        EXPECT_TRUE(IsValidFileName(QString::fromUtf8(name))) << name;
}

TEST_F(FileProceduresTest, FileExistsFindsFilesFoldersAndPatterns)
{
    const struct
    {
        QString path;
        bool exists;
    } cases[] = {
        {At("botnames.cfg"), true},
        {At("maps"), true},
        {At(".hidden.cfg"), true},
        {At("*.cfg"), true},
        {At("?hidden*"), true},
        {At("a[1]*"), true},
        {At("b*"), true},
        {At("*.def"), false},
        {At("a[1"), false},
        {At("missing.cfg"), false},
        {At("missing/botnames.cfg"), false},
        {At("*/botnames.cfg"), false},
        {At("maps/"), false},
        {Folder() + QStringLiteral("\\botnames.cfg"), true},
        {QStringLiteral("/no/such/drive/botnames.cfg"), false},
        {QString(), false},
        // The system would search the folder named before the NUL.
        {Folder() + QChar(0) + QStringLiteral("x/botnames.cfg"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path.toStdString();
}

TEST_F(FileProceduresTest, EnsureFileExistsCreatesOnlyAMissingFile)
{
    // The file already has contents, which must survive; opening it for plain writing would empty
    // it.
    EnsureFileExists(At("botnames.cfg"));
    EXPECT_EQ(ContentsOf(At("botnames.cfg")), QByteArray("Bot1\r\n"));

    EnsureFileExists(Folder() + QStringLiteral("\\new.cfg"));
    EXPECT_EQ(ContentsOf(At("new.cfg")), QByteArray());

    // Failures end quietly and create nothing, nor does a name that would end at its NUL.
    EnsureFileExists(At("missing/new.cfg"));
    // Nothing matches this pattern, yet no file may be created under the pattern's own name.
    EnsureFileExists(At("*.def"));
    EnsureFileExists(At("other.cfg") + QChar(0) + QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(At("missing")));
    EXPECT_FALSE(QFile::exists(At("*.def")));
    // Checks the name in front of the NUL, which is the file the system would have created.
    EXPECT_FALSE(QFile::exists(At("other.cfg")));
}

namespace {

// Switches the log on, and off again afterwards. The home folder is a temporary one; on
// Windows, where Qt asks the system for it, the user's own, whose log is removed before and
// after (the tests run there only as a user of their own).
class WriteLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        RemoveLog();
#else
        ASSERT_TRUE(m_home.isValid());
        // QDir::home follows HOME on these systems, so the log lands in the temporary folder and
        // not in the user's own.
        qputenv("HOME", m_home.path().toLocal8Bit());
#endif
    }

    // Runs after a failed assertion too, so a broken test leaves neither the log switched on nor a
    // changed home folder to the next one.
    void TearDown() override
    {
#ifdef Q_OS_WIN
        RemoveLog();
#else
        qputenv("HOME", m_savedHome);
#endif
        LogEnabled = m_savedLogEnabled;
    }

    QString LogPath() const
    {
        return QDir::home().filePath(QStringLiteral("KorvaleAddin.log"));
    }

private:
#ifdef Q_OS_WIN
    // A file, or the folder a test put in its place.
    void RemoveLog() const
    {
        // Either call may find nothing to do: the first removes a folder, the second a plain file.
        QDir(LogPath()).removeRecursively();
        QFile::remove(LogPath());
    }
#else
    QTemporaryDir m_home;
    // Read while the fixture object is built, which is before SetUp replaces the variable.
    QByteArray m_savedHome = qgetenv("HOME");
#endif
    bool m_savedLogEnabled = LogEnabled;
};

} // namespace

TEST_F(WriteLogTest, WritesNothingWhileTheLogIsOff)
{
    EXPECT_FALSE(LogEnabled);
    WriteLog(QStringLiteral("started"));
    EXPECT_FALSE(QFile::exists(LogPath()));
}

TEST_F(WriteLogTest, AppendsOneLineACallInTheGamesCodePage)
{
    LogEnabled = true;
    WriteLog(QStringLiteral("started"));
    WriteLog(QStringLiteral("Bot \u00e9\u20ac"));
    // The accented e and the euro sign take one byte each, E9 and 80, as in Windows-1252; UTF-8
    // would need two and three. Each call ends its line with CR LF.
    EXPECT_EQ(ContentsOf(LogPath()), QByteArray("started\r\nBot \xe9\x80\r\n"));
}

TEST_F(WriteLogTest, ALogThatCannotBeOpenedIsAnError)
{
    LogEnabled = true;
    ASSERT_TRUE(QDir().mkdir(LogPath())); // a folder where the log belongs
    try {
        WriteLog(QStringLiteral("started"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
    }
}
