#include <KorvaleAddin/Common_Procudures.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace KorvaleAddin::Common_Procudures;

namespace {

#ifdef Q_OS_WIN
// Where Windows keeps file types: the user's own, or the machine's where the user may.
const QString kClasses = QStringLiteral("HKEY_CLASSES_ROOT");
const QString kFileType = QStringLiteral("KorvaleTestFile");
#endif

// Gives the shell an opener that records its working folder and its arguments, one a line,
// so that no real application is ever started: a fake xdg-open first on PATH, and on
// Windows the recording program as the opener of a file type of the tests' own.
class ShellOpenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bin.isValid());
        ASSERT_TRUE(m_work.isValid());
#ifdef Q_OS_WIN
        qputenv("KORVALE_RECORD", RecordPath().toLocal8Bit());
        // The recording program is built beside the suite.
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/recording_program.exe");
        QSettings classes(kClasses, QSettings::NativeFormat);
        classes.setValue(QStringLiteral(".korvale-test/Default"), kFileType);
        classes.setValue(kFileType + QStringLiteral("/shell/open/command/Default"),
                         QStringLiteral("\"%1\" \"%2\"")
                             .arg(QDir::toNativeSeparators(program), QStringLiteral("%1")));
#else
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        const QByteArray record = RecordPath().toLocal8Bit();
        opener.write("#!/bin/sh\n{ pwd -P; printf '%s\\n' \"$@\"; } > '" + record + ".part'\n" +
                     "mv '" + record + ".part' '" + record + "'\n");
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_savedPath);
#endif
    }

    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
    }

    QString RecordPath() const
    {
        return m_bin.filePath(QStringLiteral("record"));
    }
    QString WorkFolder() const
    {
        return m_work.path();
    }
    QString EmptyFolder() const
    {
        return m_work.filePath(QStringLiteral("empty"));
    }

    /// The working folder and arguments of the last opener run, which runs on its own.
    QStringList TakeRecord() const
    {
        // Waited for until it opens, not until it is there: on Windows the opener's rename
        // that puts the record in place holds it open for a moment after, for deletion, and
        // a reader that does not share deletion (as Qt opens files) is refused meanwhile.
        QFile file(RecordPath());
        for (QDeadlineTimer deadline(10000);
             !file.open(QIODevice::ReadOnly) && !deadline.hasExpired();)
            QThread::msleep(10);
        if (!file.isOpen())
            return {QStringLiteral("<opener did not run>")};
        const QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n');
        file.remove();
        // split leaves an empty text after the last line end.
        return lines.mid(0, lines.size() - 1);
    }

private:
    QTemporaryDir m_bin;
    QTemporaryDir m_work;
    QByteArray m_savedPath = qgetenv("PATH");
};

} // namespace

#ifdef Q_OS_WIN

// The opener gets the file as one argument, named as the shell names it: as given, or with
// its full path; either leads from the folder it runs in to the file.
TEST_F(ShellOpenTest, HandsTheFileToTheOpenerAsItsOneArgument)
{
    for (const char *name :
         {"readme.korvale-test", "read me.korvale-test", "a b;&echo hacked&'^.korvale-test"}) {
        const QString file = QString::fromUtf8(name);
        ASSERT_TRUE(QFile(QDir(WorkFolder()).filePath(file)).open(QIODevice::WriteOnly));
        EXPECT_EQ(ShellOpen(file, WorkFolder(), QStringLiteral("Open")), 33) << name;
        const QStringList record = TakeRecord();
        ASSERT_EQ(record.size(), 2) << name;
        EXPECT_EQ(record[0], QDir::toNativeSeparators(WorkFolder()));
        EXPECT_EQ(QDir(record[0]).absoluteFilePath(record[1]), QDir(WorkFolder()).filePath(file));
    }
    EXPECT_FALSE(QFile::exists(QDir(WorkFolder()).filePath(QStringLiteral("hacked"))));
}

// The suite is built with the library's code, so the library's folder is the suite's own.
TEST_F(ShellOpenTest, OpenDocumentWorksInTheLibrarysFolder)
{
    const QString file = QDir(WorkFolder()).filePath(QStringLiteral("readme.korvale-test"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    OpenDocument(QDir::toNativeSeparators(file));
    EXPECT_EQ(TakeRecord(),
              QStringList({QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                           QDir::toNativeSeparators(file)}));
}

TEST_F(ShellOpenTest, TheVerbOpenIsTakenWithoutRegardToCase)
{
    const QString file = QStringLiteral("readme.korvale-test");
    ASSERT_TRUE(QFile(QDir(WorkFolder()).filePath(file)).open(QIODevice::WriteOnly));
    EXPECT_EQ(ShellOpen(file, WorkFolder(), QStringLiteral("OPEN")), 33);
    EXPECT_EQ(TakeRecord().size(), 2);

    EXPECT_EQ(ShellOpen(file, WorkFolder(), QStringLiteral("print")), 31);
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

TEST_F(ShellOpenTest, AFileThatIsNotThereGivesFileNotFound)
{
    EXPECT_EQ(
        ShellOpen(QStringLiteral("readme.korvale-test"), EmptyFolder(), QStringLiteral("Open")), 2);
}

#else

QString CanonicalFolder(const QString &folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

TEST_F(ShellOpenTest, HandsTheFileToTheOpenerAsItsOneArgument)
{
    const struct
    {
        const char *file;
        const char *argument;
    } cases[] = {
        {"readme.txt", "readme.txt"},
        {"docs\\read me.txt", "docs/read me.txt"},
        {"a b;$(touch hacked)`touch hacked`'\".txt", "a b;$(touch hacked)`touch hacked`'\".txt"},
        {"-x.txt", "./-x.txt"},
        {"http://example.org/?a=1&b=2", "http://example.org/?a=1&b=2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShellOpen(QString::fromUtf8(c.file), WorkFolder(), QStringLiteral("Open")), 33)
            << c.file;
        EXPECT_EQ(TakeRecord(),
                  QStringList({CanonicalFolder(WorkFolder()), QString::fromUtf8(c.argument)}))
            << c.file;
    }
    EXPECT_FALSE(QFile::exists(QDir(WorkFolder()).filePath(QStringLiteral("hacked"))));
}

// The suite is built with the library's code, so the library's folder is the suite's own.
TEST_F(ShellOpenTest, OpenDocumentWorksInTheLibrarysFolder)
{
    // Called from another folder, so that the current folder cannot pass for it.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(WorkFolder()));
    OpenDocument(QStringLiteral("c:\\games\\readme.txt"));
    QDir::setCurrent(current);

    const QStringList record = TakeRecord();
    ASSERT_EQ(record.size(), 2) << record.join(' ').toStdString();
    EXPECT_EQ(record[0], CanonicalFolder(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(record[1], QStringLiteral("c:/games/readme.txt"));
}

TEST_F(ShellOpenTest, TheVerbOpenIsTakenWithoutRegardToCase)
{
    EXPECT_EQ(ShellOpen(QStringLiteral("readme.txt"), WorkFolder(), QStringLiteral("OPEN")), 33);
    EXPECT_EQ(TakeRecord().value(1), QStringLiteral("readme.txt"));

    EXPECT_EQ(ShellOpen(QStringLiteral("readme.txt"), WorkFolder(), QStringLiteral("print")), 31);
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

TEST_F(ShellOpenTest, AnOpenerThatCannotStartGivesFileNotFound)
{
    EXPECT_EQ(ShellOpen(QStringLiteral("readme.txt"), EmptyFolder(), QStringLiteral("Open")), 2);

    ASSERT_TRUE(QDir().mkpath(EmptyFolder()));
    qputenv("PATH", EmptyFolder().toLocal8Bit());
    EXPECT_EQ(ShellOpen(QStringLiteral("readme.txt"), WorkFolder(), QStringLiteral("Open")), 2);
}

#endif

// The shell would open what the text before a NUL names, or start in the folder it names.
TEST_F(ShellOpenTest, ANameHoldingANulOpensNothing)
{
    const QString file = QStringLiteral("readme.korvale-test");
    ASSERT_TRUE(QFile(QDir(WorkFolder()).filePath(file)).open(QIODevice::WriteOnly));
    const QString nul(QChar(0));
    EXPECT_EQ(ShellOpen(file + nul + QStringLiteral("x"), WorkFolder(), QStringLiteral("Open")), 2);
    EXPECT_EQ(ShellOpen(file, WorkFolder() + nul + QStringLiteral("x"), QStringLiteral("Open")), 2);
}

// The command line belongs to the process, so the cases run in a copy of this program that
// is started with known arguments.
TEST(CommandLineHas, MatchesTheArgumentsWithoutRegardToCase)
{
    const char *childVariable = "KORVALE_TEST_COMMAND_LINE_CHILD";
    if (qEnvironmentVariableIsSet(childVariable)) {
        const struct
        {
            const char *switchText;
            bool has;
        } cases[] = {
            {"+dedicated", true},   {"+DEDICATED", true}, {"dedi", true},
            {"+map dm1", true},     {"+map*1", true},     {"", true},
            {"+deathmatch", false}, {"dm1 +map", false},  {"common_tests", false},
        };
        for (const auto &c : cases)
            EXPECT_EQ(CommandLineHas(QString::fromUtf8(c.switchText)), c.has) << c.switchText;
        return;
    }

    const QString self = QStringLiteral("CommandLineHas.MatchesTheArgumentsWithoutRegardToCase");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + self, QStringLiteral("+Dedicated"),
                 QStringLiteral("+MAP"), QStringLiteral("DM1")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
