// The window mode, driven in this process on the offscreen platform.
#include "LauncherWindow.h"
#include "GameFolder.h"
#include "LauncherError.h"
#include "LauncherOptions.h"
#include "support/Accessible.h"
#include "support/ModalAnswerer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace KorvaleLauncher::Testing {

namespace {

using KorvaleAddin::Testing::AccessibleOf;
using KorvaleAddin::Testing::ExpectEveryFocusStopNamed;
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
    EXPECT_EQ(lines, QStringList({"+set", "game", "Talmire", "+set", "b_skill", "3", "+exec",
                                  "korvale-server.cfg", "+map", "arena2"}));
    EXPECT_TRUE(ReadBytes(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg"))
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
        "<game executable> +set game Talmire +set b_skill 1 +exec korvale-server.cfg +map dm1"));
    EXPECT_TRUE(QFile::exists(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg")));
}

struct UnrunnableProgram
{
    const char *why;
    QString program;
    QString error;
};

// The program is checked before the launch saves or writes anything.
TEST_F(LauncherWindowTest, AGameProgramThatCannotBeStartedIsNamedAndNothingIsWritten)
{
    const QString notExecutable = folder.Path("readme.txt");
    QFile text(notExecutable);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    const QString choose = ". Choose the game's program under Game executable.";
    const UnrunnableProgram cases[] = {
        {"missing", folder.Path("bin/game"),
         "Cannot start the game: '" + folder.Path("bin/game") + "' was not found" + choose},
        {"not on the search path", "korvale-no-such-game",
         "Cannot start the game: 'korvale-no-such-game' was not found" + choose},
        {"a folder", folder.Game(),
         "Cannot start the game: '" + folder.Game() + "' is not a program" + choose},
        {"not executable", notExecutable,
         "Cannot start the game: '" + notExecutable + "' is not a program" + choose},
    };
    for (const UnrunnableProgram &run : cases) {
        SCOPED_TRACE(run.why);
        LauncherWindow window(Options({"--game-exe", run.program}));
        window.show();

        MessageBoxAnswerer answer(QMessageBox::Ok);
        Click(window, "cmdLaunch");

        EXPECT_EQ(answer.Seen().text, run.error);
        EXPECT_EQ(answer.Seen().title, "Korvale Launcher");
        EXPECT_FALSE(QFile::exists(folder.Config() + "/Korvale/Launcher.ini"));
        EXPECT_FALSE(QFile::exists(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg")));
    }
}

// Another game folder brings its own mod folders; a missing one is refused and the window
// stays where it was.
TEST_F(LauncherWindowTest, ChoosingAnotherGameFolderRefillsTheModFolders)
{
    const QString other = folder.Path("other game");
    ASSERT_TRUE(QDir().mkpath(other + "/Brightwater") && QDir().mkpath(other + "/Dunmore"));
    LauncherWindow window(Options({}));
    window.show();
    auto *gameFolder = window.findChild<QLineEdit *>("txtGameDir");
    auto *mods = window.Page().findChild<QComboBox *>("cboModDir");

    ModalAnswerer browse([&](QWidget &dialog) {
        auto &chooser = dynamic_cast<QFileDialog &>(dialog);
        chooser.setDirectory(other);
        static_cast<QDialog &>(chooser).accept(); // QFileDialog hides it
    });
    Click(window, "cmdBrowseGameDir");

    EXPECT_TRUE(browse.Answered());
    EXPECT_EQ(gameFolder->text(), other);
    EXPECT_EQ(window.windowTitle(), "Korvale Launcher - " + other);
    ASSERT_EQ(mods->count(), 2);
    EXPECT_EQ(mods->itemText(0), "Brightwater");
    EXPECT_EQ(mods->itemText(1), "Dunmore");
    EXPECT_EQ(QDir::currentPath(), other);

    MessageBoxAnswerer refused(QMessageBox::Ok);
    gameFolder->setText(folder.Path("nowhere"));
    emit gameFolder->editingFinished();

    EXPECT_TRUE(refused.Seen().text.startsWith("The game folder '" + folder.Path("nowhere") +
                                               "' was not found."));
    EXPECT_EQ(gameFolder->text(), other);
    EXPECT_EQ(mods->count(), 2);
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
        {"dm1", "/no/such/<i>ce & Q&lt;3", "cmdLaunch", "'/no/such/<i>ce & Q&lt;3' was not found"},
        {"dm1", "/no/such/<i>ce", "cmdCommandLine",
         "'/no/such/<i>ce' +set game Talmire +set b_skill 1"},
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

TEST_F(LauncherWindowTest, EveryControlHasANameForAssistiveTechnology)
{
    LauncherWindow window(Options({}));
    ExpectEveryFocusStopNamed(window); // the page's controls too
    const struct
    {
        const char *control;
        const char *name;
    } cases[] = {{"txtGameDir", "Game folder:"},
                 {"txtMap", "Map:"},
                 {"cmdBrowseGameExe", "Browse..."},
                 {"nbBotNum", "Number of Bots"}};
    for (const auto &c : cases) {
        auto *control = window.findChild<QWidget *>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(AccessibleOf(*control).text(QAccessible::Name), QLatin1String(c.name))
            << c.control;
    }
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

// Otherwise a launch would write the roster of the mod shown first into the one chosen.
TEST_F(LauncherWindowTest, AModChosenFromTheListBringsItsOwnRoster)
{
    LauncherWindow window(Options({}));
    window.show();
    auto *mods = window.Page().findChild<QComboBox *>("cboModDir");
    auto *roster = window.Page().findChild<QListWidget *>("lstBots");
    ASSERT_EQ(mods->currentText(), "Talmire");
    ASSERT_EQ(roster->count(), 4);

    // As the user's choice from the list does.
    mods->setCurrentIndex(mods->findText("Skirmish"));
    emit mods->textActivated("Skirmish");

    EXPECT_EQ(mods->currentText(), "Skirmish");
    ASSERT_EQ(roster->count(), 2);
    EXPECT_TRUE(roster->item(0)->text().startsWith("Vesper"));
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(LauncherWindowTest, ADamagedSettingsFileIsKeptWhenTheUserQuits)
{
    const QString file = folder.Config() + "/Korvale/Launcher.ini";
    WriteFile(file, "[Game\n");

    MessageBoxAnswerer quit(QMessageBox::Cancel);
    EXPECT_THROW(OpenLauncherWindow(Options({})), DamagedSettingsError);

    EXPECT_EQ(quit.Seen().title, "Damaged settings file");
    EXPECT_TRUE(quit.Seen().text.contains("'" + file + "' is damaged"));
    EXPECT_EQ(ReadBytes(file), "[Game\n");
}

// Set aside under a free name, so that one set aside before is kept too.
TEST_F(LauncherWindowTest, ADamagedSettingsFileSetAsideLeavesTheDefaults)
{
    const QString file = folder.Config() + "/Korvale/Launcher.ini";
    WriteFile(file, "[Game\n");
    WriteFile(file + ".damaged", "an earlier one");

    MessageBoxAnswerer setAside(QMessageBox::Ok);
    const std::unique_ptr<LauncherWindow> window = OpenLauncherWindow(Options({}));

    EXPECT_EQ(ReadBytes(file + ".2.damaged"), "[Game\n");
    EXPECT_EQ(ReadBytes(file + ".damaged"), "an earlier one");
    window->close();
    EXPECT_TRUE(ReadBytes(file).startsWith("[Addin]")) << ReadBytes(file).toStdString();
}

} // namespace

} // namespace KorvaleLauncher::Testing
