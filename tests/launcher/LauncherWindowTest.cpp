// The window mode, driven in this process on the offscreen platform.
#include "LauncherWindow.h"
#include "GameFolder.h"
#include "LauncherOptions.h"
#include "support/ModalAnswerer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace KorvaleLauncher::Testing {

namespace {

using KorvaleAddin::Testing::MessageBoxAnswerer;
using KorvaleAddin::Testing::ModalAnswerer;

class LauncherWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        m_previousFolder = QDir::currentPath();
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.Config().toLocal8Bit());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previousFolder);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    LauncherOptions Options(const QStringList &arguments) const
    {
        return ParseOptions(QStringList{"korvale-launcher", "--game-dir", folder.Game(), "--plugin",
                                        KORVALE_PLUGIN_FILE} +
                            arguments);
    }

    static void Click(LauncherWindow &window, const char *button)
    {
        window.findChild<QPushButton *>(QLatin1String(button))->click();
    }

    // A stand-in for the game that writes where it ran and its arguments, one a line.
    QString FakeGame() const
    {
        const QString path = folder.Path("fake-game");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > ran.tmp && mv ran.tmp ran.txt\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    }

    GameFolder folder;

private:
    QString m_previousFolder;
    QByteArray m_previousConfig;
};

TEST_F(LauncherWindowTest, LaunchRunsTheGameInTheGameFolderWithTheAddinsArguments)
{
    LauncherWindow window(Options({"--game-exe", FakeGame(), "--skill", "3", "--map", "arena2"}));
    window.show();

    Click(window, "cmdLaunch");

    const QString ran = QDir(folder.Game()).filePath("ran.txt");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 10000));
    QStringList lines = QString::fromLocal8Bit(ReadBytes(ran)).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QFileInfo(lines.takeFirst()).canonicalFilePath(),
              QFileInfo(folder.Game()).canonicalFilePath());
    EXPECT_EQ(lines, QStringList({"+set", "b_skill", "3", "+exec", "korvale-server.cfg", "+map",
                                  "arena2"}));
    EXPECT_TRUE(ReadBytes(QDir(folder.Game()).filePath("korvale-server.cfg"))
                    .endsWith("map arena2\r\nset dmflags 0\r\n"));
    EXPECT_EQ(ReadBytes(QDir(folder.Game()).filePath("Talmire/botnames.cfg")),
              kTalmireRosterWritten);
    EXPECT_EQ(folder.AddinSetting("Skill"), "3");
}

TEST_F(LauncherWindowTest, WithoutAGameExecutableLaunchShowsWhatItWouldRun)
{
    LauncherWindow window(Options({"--game-exe", ""}));
    window.show();

    MessageBoxAnswerer answer(QMessageBox::Ok);
    Click(window, "cmdLaunch");

    EXPECT_TRUE(answer.Seen().text.contains(
        "<game executable> +set b_skill 1 +exec korvale-server.cfg +map dm1"));
    EXPECT_TRUE(QFile::exists(QDir(folder.Game()).filePath("korvale-server.cfg")));
}

TEST_F(LauncherWindowTest, CommandLineShowsThePanelsOptionsAndWritesNothing)
{
    LauncherWindow window(Options({}));
    window.show();
    window.Page().findChild<QSlider *>("slBotSkill")->setValue(7);

    MessageBoxAnswerer answer(QMessageBox::Ok);
    Click(window, "cmdCommandLine");

    EXPECT_TRUE(answer.Seen().text.contains("+set b_skill 7 +exec"));
    EXPECT_FALSE(QFile::exists(QDir(folder.Game()).filePath("korvale-server.cfg")));
    EXPECT_EQ(folder.AddinSetting("Skill"), "");
}

// Map names, paths and the command line are shown as typed, markup-like or not.
TEST_F(LauncherWindowTest, MessagesShowTheirTextAsWritten)
{
    const struct
    {
        const char *map;
        const char *executable;
        const char *button;
        const char *shown;
    } cases[] = {
        {"<b>Bold</b>", "", "cmdLaunch",
         "'<b>Bold</b>' is not a map name (letters, digits, _ - . / only)"},
        {"dm1", "/no/such/<i>ce & Q&lt;3", "cmdLaunch", "cannot start /no/such/<i>ce & Q&lt;3"},
        {"dm1", "/no/such/<i>ce", "cmdCommandLine", "'/no/such/<i>ce' +set b_skill 1"},
    };
    for (const auto &c : cases) {
        LauncherWindow window(Options({}));
        window.show();
        window.findChild<QLineEdit *>("txtMap")->setText(c.map);
        window.findChild<QLineEdit *>("txtGameExe")->setText(c.executable);
        MessageBoxAnswerer answer(QMessageBox::Ok);
        Click(window, c.button);
        EXPECT_TRUE(answer.Seen().text.contains(c.shown)) << answer.Seen().text.toStdString();
        EXPECT_EQ(answer.Seen().textFormat, Qt::PlainText) << c.shown;
    }
}

// The launcher gives the page a narrower font than its own; what the page opens follows
// the page.
TEST_F(LauncherWindowTest, ThePagesDialogAndMessagesShowThePagesFont)
{
    LauncherWindow window(Options({}));
    window.show();
    const QString pageFont = window.Page().font().toString();
    ASSERT_NE(pageFont, window.font().toString());

    QString dialogFont;
    ModalAnswerer editBot([&](QWidget &dialog) {
        dialogFont = dialog.font().toString();
        dialog.findChild<QLineEdit *>("txtName")->clear();
        {
            MessageBoxAnswerer noName(QMessageBox::Ok);
            dialog.findChild<QPushButton *>("cmdOK")->click();
            EXPECT_EQ(noName.Seen().font.toString(), pageFont);
        }
        dialog.findChild<QPushButton *>("cmdCancel")->click();
    });
    window.Page().findChild<QPushButton *>("cmdAddBot")->click();
    EXPECT_EQ(dialogFont, pageFont);

    window.Page().findChild<QListWidget *>("lstBots")->setCurrentRow(0);
    MessageBoxAnswerer removeBot(QMessageBox::No);
    window.Page().findChild<QPushButton *>("cmdRemoveBot")->click();
    EXPECT_EQ(removeBot.Seen().font.toString(), pageFont);
}

TEST_F(LauncherWindowTest, ClosingTheWindowSavesTheAddinsData)
{
    LauncherWindow window(Options({"--mod", "Skirmish"}));
    window.show();
    window.Page().findChild<QSlider *>("slBotSkill")->setValue(6);

    Click(window, "cmdClose");

    EXPECT_EQ(folder.AddinSetting("Skill"), "6");
    EXPECT_EQ(folder.AddinSetting("ModDir"), "Skirmish");
}

} // namespace

} // namespace KorvaleLauncher::Testing
