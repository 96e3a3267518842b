// The window mode, driven in this process on the offscreen platform.
#include "LauncherWindow.h"
#include "GameFolder.h"
#include "LauncherError.h"
#include "LauncherOptions.h"
#include "LauncherTranslations.h"
#include "support/Accessible.h"
#include "support/Files.h"
#include "support/ModalAnswerer.h"

#include <KorvaleAddin/AddinPlugin.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPluginLoader>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace KorvaleLauncher::Testing {

namespace {

using KorvaleAddin::Testing::AccessibleOf;
using KorvaleAddin::Testing::ExpectEveryFocusStopNamed;
using KorvaleAddin::Testing::MessageBoxAnswerer;
using KorvaleAddin::Testing::ModalAnswerer;

// Made whole while the current folder is on the build's drive: on Windows the build's paths
// name no drive, and the tests move to folders on another.
const QString kPluginFile = QFileInfo(QStringLiteral(KORVALE_PLUGIN_FILE)).absoluteFilePath();

// What a program's file name ends with, where the system tells programs by their names.
#ifdef Q_OS_WIN
const QString kProgramSuffix = QStringLiteral(".exe");
#else
const QString kProgramSuffix;
#endif

class LauncherWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.IsValid());
        m_previousFolder = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    LauncherOptions Options(const QStringList &arguments) const
    {
        return std::get<LauncherOptions>(ParseOptions(
            QStringList{"korvale-launcher", "--game-dir", folder.Game(), "--plugin", kPluginFile} +
            arguments));
    }

    static void Click(LauncherWindow &window, const char *button)
    {
        window.findChild<QPushButton *>(QLatin1String(button))->click();
    }

    // A stand-in for the game (RecordingProgram.cpp) in a folder with a blank, that writes where it
    // ran and its arguments, one a line, to ran.txt.
    QString FakeGame() const
    {
        const QString path =
            QDir(folder.Path("fake game")).filePath(QFileInfo(KORVALE_FAKE_GAME).fileName());
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()) && QFile::copy(KORVALE_FAKE_GAME, path));
        return path;
    }

    // The folder the fake game ran in and the arguments it was given, once it has run.
    QStringList GameRun() const
    {
        // Opened, not only there: on Windows the game's rename of its record into place
        // holds the file for a moment after it appears.
        QFile ran(QDir(folder.Game()).filePath("ran.txt"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran.open(QIODevice::ReadOnly); }, 10000));
        return QString::fromLocal8Bit(ran.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    GameFolder folder;

private:
    QString m_previousFolder;
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(LauncherWindowTest, LaunchRunsTheGameInTheGameFolderWithTheAddinsArguments)
{
    LauncherWindow window(Options({"--game-exe", FakeGame(), "--skill", "3", "--map", "arena2"}));
    window.show();

    Click(window, "cmdLaunch");

    QStringList lines = GameRun();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(QFileInfo(lines.takeFirst()).canonicalFilePath(),
              QFileInfo(folder.Game()).canonicalFilePath());
    EXPECT_EQ(lines, QStringList({"+set", "game", "Talmire", "+set", "b_skill", "3", "+exec",
                                  "korvale-server.cfg", "+map", "arena2"}));
    EXPECT_TRUE(ReadBytes(QDir(folder.Game()).filePath("Talmire/korvale-server.cfg"))
                    .endsWith("map arena2\r\nset dmflags 0\r\n"));
    EXPECT_EQ(ReadBytes(QDir(folder.Game()).filePath("Talmire/botnames.cfg")),
              kTalmireRosterWritten);
    EXPECT_EQ(folder.Settings().AddinSetting("Skill"), "3");
}

// The game gets exactly the words of the command line, whatever they hold: blanks, quotes
// and backslashes at the end of a word (which Windows' quoting must keep from escaping the
// closing quote).
TEST_F(LauncherWindowTest, TheGameGetsEachWordAsItIs)
{
    ASSERT_TRUE(QDir(folder.Game()).mkdir("Blue Moon"));
    LauncherWindow window(Options({"--game-exe", FakeGame(), "--mod", "Blue Moon", "--mod-args",
                                   R"(+set game {mod}\ +say "hi" x\\ "two words")"}));
    window.show();

    Click(window, "cmdLaunch");

    QStringList words = GameRun();
    ASSERT_FALSE(words.isEmpty());
    words.removeFirst(); // the folder
    EXPECT_EQ(words, QStringList({"+set", "game", R"(Blue Moon\)", "+say", R"("hi")", R"(x\\)",
                                  R"("two)", R"(words")", "+set", "b_skill", "1", "+exec",
                                  "korvale-server.cfg", "+map", "dm1"}));
}

// A program named by a path relative to the game folder, in the system's own form, is that
// file, not a name to look for on PATH.
TEST_F(LauncherWindowTest, AProgramPathInTheSystemsFormStartsTheGame)
{
    const QString program = QDir(folder.Game()).relativeFilePath(FakeGame());
    LauncherWindow window(Options({}));
    window.show();
    window.findChild<QLineEdit *>("txtGameExe")->setText(QDir::toNativeSeparators(program));

    Click(window, "cmdLaunch");

    EXPECT_FALSE(GameRun().isEmpty());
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
        {"a file where its folder should be", notExecutable + "/game",
         "Cannot start the game: '" + notExecutable + "/game' was not found" + choose},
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

// A damaged program passes the check (a file that may be run); running it fails, after the
// launch wrote its files, which are whole.
TEST_F(LauncherWindowTest, ADamagedGameProgramIsNamedWhenItCannotRun)
{
    const QString program = folder.Path("damaged-game" + kProgramSuffix);
    WriteFile(program, QByteArray(4096, '\0'));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    LauncherWindow window(Options({"--game-exe", program}));
    window.show();

    MessageBoxAnswerer answer(QMessageBox::Ok);
    Click(window, "cmdLaunch");

    EXPECT_TRUE(answer.Seen().text.startsWith("Cannot start the game: '" + program +
                                              "' could not be run ("))
        << answer.Seen().text.toStdString();
    EXPECT_EQ(ReadBytes(QDir(folder.Game()).filePath("Talmire/botnames.cfg")),
              kTalmireRosterWritten);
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
    EXPECT_EQ(gameFolder->text(), QDir::toNativeSeparators(other));
    EXPECT_EQ(window.windowTitle(), "Korvale Launcher - " + QDir::toNativeSeparators(other));
    ASSERT_EQ(mods->count(), 2);
    EXPECT_EQ(mods->itemText(0), "Brightwater");
    EXPECT_EQ(mods->itemText(1), "Dunmore");
    EXPECT_EQ(QDir::currentPath(), other);

    MessageBoxAnswerer refused(QMessageBox::Ok);
    gameFolder->setText(folder.Path("nowhere"));
    emit gameFolder->editingFinished();

    EXPECT_TRUE(refused.Seen().text.startsWith("The game folder '" + folder.Path("nowhere") +
                                               "' was not found."));
    EXPECT_EQ(gameFolder->text(), QDir::toNativeSeparators(other));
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
    EXPECT_EQ(folder.Settings().AddinSetting("Skill"), "");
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

// The page's narrow font is the whole window's, so that it reads as one program; what the
// page opens follows the page.
TEST_F(LauncherWindowTest, ThePagesDialogAndMessagesShowThePagesFont)
{
    LauncherWindow window(Options({}));
    window.show();
    const QString pageFont = window.Page().font().toString();
    ASSERT_NE(pageFont, QApplication::font().toString());
    for (const char *own : {"txtGameDir", "txtGameExe", "cmdBrowseGameDir", "cmdLaunch"})
        EXPECT_EQ(window.findChild<QWidget *>(own)->font().toString(), pageFont) << own;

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

    EXPECT_EQ(folder.Settings().AddinSetting("Skill"), "6");
    EXPECT_EQ(folder.Settings().AddinSetting("ModDir"), "Skirmish");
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

QComboBox &ModFolders(const LauncherWindow &window)
{
    return *window.Page().findChild<QComboBox *>("cboModDir");
}

QListWidget &Roster(const LauncherWindow &window)
{
    return *window.Page().findChild<QListWidget *>("lstBots");
}

// As the user's choice from the list does.
void ChooseModIn(QComboBox &mods, const QString &mod)
{
    mods.setCurrentIndex(mods.findText(mod));
    emit mods.textActivated(mod);
}

void ChooseMod(const LauncherWindow &window, const QString &mod)
{
    ChooseModIn(ModFolders(window), mod);
}

// As the user's typing does, up to leaving the box.
void TypeMod(const LauncherWindow &window, const QString &mod)
{
    ModFolders(window).setEditText(mod);
    emit ModFolders(window).lineEdit()->editingFinished();
}

void RemoveFirstBot(const LauncherWindow &window)
{
    Roster(window).setCurrentRow(0);
    MessageBoxAnswerer remove(QMessageBox::Yes);
    window.Page().findChild<QPushButton *>("cmdRemoveBot")->click();
}

void AddBot(const LauncherWindow &window)
{
    ModalAnswerer editBot(
        [](QWidget &dialog) { dialog.findChild<QPushButton *>("cmdOK")->click(); });
    window.Page().findChild<QPushButton *>("cmdAddBot")->click();
}

// The launcher knows the page by its members, its settings keys and the plugin's interfaces
// alone: with every control of the page renamed, the command line's options, a mod chosen,
// its roster changed and the launch all work as before.
TEST_F(LauncherWindowTest, RenamingThePagesControlsChangesNothingForTheLauncher)
{
    LauncherWindow window(Options({"--game-exe", FakeGame(), "--skill", "3"}));
    window.show();
    QComboBox &mods = ModFolders(window);
    QListWidget &roster = Roster(window);
    for (QObject *control : window.Page().findChildren<QObject *>())
        control->setObjectName(QStringLiteral("renamed"));

    ChooseModIn(mods, "Skirmish");
    ASSERT_EQ(roster.count(), 2);
    delete roster.takeItem(0);
    Click(window, "cmdLaunch");

    QStringList words = GameRun();
    ASSERT_FALSE(words.isEmpty());
    words.removeFirst(); // the folder
    EXPECT_EQ(words.mid(0, 6), QStringList({"+set", "game", "Skirmish", "+set", "b_skill", "3"}));
    EXPECT_EQ(ReadBytes(folder.Game() + "/Skirmish/botnames.cfg").count("\r\n"), 1);
}

// The roster shown is the user's work: it goes back to its own mod folder before another
// mod is shown and when the window closes, and it is read again only for another mod.
TEST_F(LauncherWindowTest, RosterEditsAreKeptWhenTheModChangesAndTheWindowCloses)
{
    const QString talmire = folder.Game() + "/Talmire/botnames.cfg";
    const QString skirmish = folder.Game() + "/Skirmish/botnames.cfg";
    const QByteArray talmireRead = ReadBytes(talmire);
    LauncherWindow window(Options({}));
    window.show();

    RemoveFirstBot(window);
    ChooseMod(window, "Talmire"); // the mod shown: Down in the box
    EXPECT_EQ(Roster(window).count(), 3);
    EXPECT_EQ(ReadBytes(talmire), talmireRead);

    ChooseMod(window, "Skirmish");
    EXPECT_EQ(ReadBytes(talmire),
              kTalmireRosterWritten.mid(kTalmireRosterWritten.indexOf('\n') + 1));
    ASSERT_EQ(Roster(window).count(), 2);

    AddBot(window);
    Click(window, "cmdClose");
    EXPECT_EQ(ReadBytes(skirmish).count("\r\n"), 3);
    EXPECT_TRUE(ReadBytes(skirmish).contains("\r\nBot2\t")) << ReadBytes(skirmish).toStdString();
}

// Where the roster cannot be written the user chooses: stay with the changes, or lose them.
TEST_F(LauncherWindowTest, ARosterThatCannotBeWrittenIsLostOnlyByTheUsersChoice)
{
    const QString talmire = folder.Game() + "/Talmire/botnames.cfg";
    LauncherWindow window(Options({}));
    window.show();
    RemoveFirstBot(window);
    KorvaleAddin::Testing::Remove(talmire);
    ASSERT_TRUE(QDir().mkpath(talmire)); // a folder where the roster was

    {
        MessageBoxAnswerer notWritten(QMessageBox::Ok);
        MessageBoxAnswerer stay(QMessageBox::No);
        ChooseMod(window, "Skirmish");
        EXPECT_EQ(notWritten.Seen().text, "Error writing 'botnames.cfg'");
        EXPECT_EQ(stay.Seen().text,
                  "Show 'Skirmish' and lose the changes to the bot list of 'Talmire'?");
        EXPECT_EQ(ModFolders(window).currentText(), "Talmire");
        EXPECT_EQ(Roster(window).count(), 3);
    }
    {
        MessageBoxAnswerer notWritten(QMessageBox::Ok);
        MessageBoxAnswerer stay(QMessageBox::No);
        window.close();
        EXPECT_EQ(stay.Seen().text, "Close and lose the changes to the bot list of 'Talmire'?");
        EXPECT_TRUE(window.isVisible());
    }
    {
        MessageBoxAnswerer notWritten(QMessageBox::Ok);
        MessageBoxAnswerer lose(QMessageBox::Yes);
        window.close();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(QFileInfo(talmire).isDir());
}

// A typed mod folder is a change of mod like one chosen from the list; one that is not a
// subfolder of the game folder is refused, so that nothing is written outside the game.
TEST_F(LauncherWindowTest, ATypedModFolderBringsItsRosterAndMustBeInTheGameFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder.Game() + "/NewMod"));
    ASSERT_TRUE(QDir().mkpath(folder.Path("outside")));
    const QByteArray talmireRead = ReadBytes(folder.Game() + "/Talmire/botnames.cfg");
    LauncherWindow window(Options({"--game-exe", ""}));
    window.show();

    for (const QString &typed : QStringList{"../outside", folder.Path("outside"), ".."}) {
        SCOPED_TRACE(typed.toStdString());
        ModFolders(window).setEditText(typed);
        MessageBoxAnswerer refused(QMessageBox::Ok);
        Click(window, "cmdLaunch");
        EXPECT_EQ(refused.Seen().text, "There is no mod folder '" + typed +
                                           "' in the game folder '" + folder.Game() +
                                           "'. Choose one of its subfolders.");
        EXPECT_EQ(ModFolders(window).currentText(), "Talmire");
    }
    EXPECT_EQ(KorvaleAddin::Testing::Snapshot(folder.Path("outside")),
              KorvaleAddin::Testing::FolderSnapshot());
    EXPECT_FALSE(QFile::exists(folder.Game() + "/Talmire/korvale-server.cfg"));

    TypeMod(window, "NewMod");
    EXPECT_EQ(Roster(window).count(), 0);
    MessageBoxAnswerer plan(QMessageBox::Ok);
    Click(window, "cmdLaunch");
    EXPECT_EQ(ReadBytes(folder.Game() + "/NewMod/botnames.cfg"), "");
    EXPECT_TRUE(QFile::exists(folder.Game() + "/NewMod/korvale-server.cfg"));
    EXPECT_EQ(ReadBytes(folder.Game() + "/Talmire/botnames.cfg"), talmireRead);
}

// A mod folder saved by a launcher that did not check it.
TEST_F(LauncherWindowTest, ASavedModFolderOutsideTheGameIsNamedAndNotUsed)
{
    folder.Settings().SetAddinSetting("ModDir", "../outside");
    MessageBoxAnswerer told(QMessageBox::Ok);
    const std::unique_ptr<LauncherWindow> opened = OpenLauncherWindow(Options({}));
    const LauncherWindow &window = *opened;

    EXPECT_EQ(told.Seen().text, "The saved mod folder '../outside' is not one of the subfolders "
                                "of the game folder '" +
                                    folder.Game() +
                                    "' and was not used. Choose a mod folder in the list (--mod "
                                    "on the command line).");
    EXPECT_EQ(ModFolders(window).currentText(), "");
    EXPECT_EQ(Roster(window).count(), 0);
    ChooseMod(window, "Talmire");
    EXPECT_EQ(Roster(window).count(), 4);
}

// No mod folder at all, as a window closed with none chosen saves it: the add-in has no roster
// to read, so the window opens with the options and no roster, and keeps none when the game
// folder changes; the launch asks for a mod folder.
TEST_F(LauncherWindowTest, ASavedEmptyModFolderOpensTheWindowWithNoModChosen)
{
    folder.Settings().SetAddinSetting("ModDir", "");
    folder.Settings().SetAddinSetting("Skill", "6");
    const QString other = folder.Path("other game");
    ASSERT_TRUE(QDir().mkpath(other + "/Brightwater"));
    LauncherWindow window(Options({"--game-exe", ""}));
    window.show();

    EXPECT_EQ(ModFolders(window).currentText(), "");
    EXPECT_EQ(Roster(window).count(), 0);
    EXPECT_EQ(window.Page().findChild<QSlider *>("slBotSkill")->value(), 6);

    // Made first, so that a message box on the way would take its answer.
    MessageBoxAnswerer launched(QMessageBox::Ok);
    auto *gameFolder = window.findChild<QLineEdit *>("txtGameDir");
    gameFolder->setText(other);
    emit gameFolder->editingFinished();
    EXPECT_EQ(QDir::currentPath(), other);
    EXPECT_EQ(ModFolders(window).currentText(), "");
    EXPECT_EQ(Roster(window).count(), 0);

    Click(window, "cmdLaunch");
    EXPECT_EQ(launched.Seen().text, "No mod folder is chosen. Choose one in the mod folder list "
                                    "(--mod on the command line).");
    EXPECT_FALSE(QFile::exists(other + "/korvale-server.cfg"));
}

#ifndef Q_OS_WIN // Wine 8, where the Windows build is tested, makes no symbolic links
// A mod whose roster leads out of the game is named each time, and never launched.
TEST_F(LauncherWindowTest, AModWhoseRosterLeadsOutOfTheGameIsNamedAndNotLaunched)
{
    const QString outside = folder.Path("home/.bashrc");
    WriteFile(outside, "alias ls='ls -F'\n");
    const QString skirmish = folder.Game() + "/Skirmish/botnames.cfg";
    ASSERT_TRUE(QFile::remove(skirmish) && QFile::link(outside, skirmish));
    LauncherWindow window(Options({"--game-exe", ""}));
    window.show();
    const QString named = "Cannot open '" + skirmish + "': it is a link to '" + outside +
                          "', outside its folder (error 75)";

    MessageBoxAnswerer chosen(QMessageBox::Ok);
    ChooseMod(window, "Skirmish");
    EXPECT_EQ(chosen.Seen().text, named);
    EXPECT_EQ(Roster(window).count(), 0);

    MessageBoxAnswerer launched(QMessageBox::Ok);
    Click(window, "cmdLaunch");
    EXPECT_EQ(launched.Seen().text, named);
    window.close();

    EXPECT_EQ(ReadBytes(outside), "alias ls='ls -F'\n");
    EXPECT_TRUE(QFileInfo(skirmish).isSymLink());
    EXPECT_FALSE(QFile::exists(folder.Game() + "/Skirmish/korvale-server.cfg"));
}
#endif

TEST_F(LauncherWindowTest, ASecondLaunchWhileTheGameStartsIsIgnored)
{
    const QString starts = folder.Path("starts.txt");
    qputenv("KORVALE_STARTS", QFile::encodeName(starts));
    LauncherWindow window(Options({"--game-exe", FakeGame()}));
    window.show();

    Click(window, "cmdLaunch");
    Click(window, "cmdLaunch"); // a double click

    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(starts); }, 10000));
    QTest::qWait(500); // time for a second game to start
    qunsetenv("KORVALE_STARTS");
    EXPECT_EQ(ReadBytes(starts), "started\n");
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

struct DamagedSettings
{
    const char *file; ///< in the configuration folder
    QByteArray damaged;
    QByteArray saved; ///< how the file starts once the window saved it anew
};

// Set aside under a free name, so that one set aside before is kept too. The add-in's
// file is set aside when the add-in refuses it.
TEST_F(LauncherWindowTest, ADamagedSettingsFileSetAsideLeavesTheDefaults)
{
    const DamagedSettings cases[] = {
        {"Korvale/Launcher.ini", "[Game\n", "[Addin]"},
        {"Korvale/Launcher.ini", "[Addin]\nProperties=not a property bag\n", "[Addin]"},
#ifndef Q_OS_WIN // there the add-in keeps its settings in the registry
        {"Korvale/Addin/Talmire.ini", "[Game\n", "[Settings]"},
#endif
    };
    for (const DamagedSettings &settings : cases) {
        SCOPED_TRACE(settings.damaged.toStdString());
        QDir(folder.Config()).removeRecursively();
        const QString file = folder.Config() + "/" + settings.file;
        WriteFile(file, settings.damaged);
        WriteFile(file + ".damaged", "an earlier one");

        MessageBoxAnswerer setAside(QMessageBox::Ok);
        const std::unique_ptr<LauncherWindow> window = OpenLauncherWindow(Options({}));

        EXPECT_EQ(setAside.Seen().title, "Damaged settings file");
        EXPECT_TRUE(setAside.Seen().text.contains("'" + file + "'"));
        EXPECT_EQ(ReadBytes(file + ".2.damaged"), settings.damaged);
        EXPECT_EQ(ReadBytes(file + ".damaged"), "an earlier one");
        window->close();
        EXPECT_TRUE(ReadBytes(file).startsWith(settings.saved)) << ReadBytes(file).toStdString();
    }
}

// The text a person reads on a control: its caption, or a field's placeholder.
QString Caption(const QWidget &window, const char *control)
{
    const auto *found = window.findChild<QWidget *>(QLatin1String(control));
    if (auto *button = qobject_cast<const QAbstractButton *>(found))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(found))
        return frame->title();
    if (auto *field = qobject_cast<const QLineEdit *>(found))
        return field->placeholderText();
    return found ? found->toolTip() : QStringLiteral("<no %1>").arg(QLatin1String(control));
}

// Whether texts fit is measured with the system's fonts, which the offscreen platform that the
// suites use on Windows does not have (it draws boxes): there docs/windows.png, drawn by the
// Windows platform, shows it instead.
#ifndef Q_OS_WIN
// The width that a button leaves for its caption: inside a push button's frame, beside
// a check box's box.
int CaptionRoom(const QAbstractButton &button)
{
    const QStyle &style = *button.style();
    if (qobject_cast<const QPushButton *>(&button))
        return button.width() -
               2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return button.width() - style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) -
           style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
}

// The page and its dialog keep their fixed geometry in every language, so a longer
// caption would be cut off; the window's own fields must show their placeholders whole.
QStringList ClippedCaptions(const QWidget &container)
{
    QStringList clipped;
    for (const QAbstractButton *button : container.findChildren<QAbstractButton *>()) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        if (button->fontMetrics().horizontalAdvance(text) > CaptionRoom(*button))
            clipped << text;
    }
    for (const QLabel *label : container.findChildren<QLabel *>()) {
        if (!label->wordWrap() && label->sizeHint().width() > label->width())
            clipped << label->text();
    }
    for (const QLineEdit *field : container.findChildren<QLineEdit *>()) {
        const int room =
            field->width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        if (field->fontMetrics().horizontalAdvance(field->placeholderText()) > room)
            clipped << field->placeholderText();
    }
    return clipped;
}
#endif

// The caption of the label that names a field of the window.
QString LabelOf(const QWidget &window, const char *field)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy() && label->buddy()->objectName() == QLatin1String(field))
            return label->text();
    }
    return QStringLiteral("<no label for %1>").arg(QLatin1String(field));
}

// A German user's launcher: its own catalogue, the add-in's (which the window has the
// plugin install) and Qt's.
class GermanLauncherWindowTest : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        InstallTranslations();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
        // The add-in keeps its catalogue until it is given another.
        QPluginLoader plugin(kPluginFile);
        qobject_cast<KorvaleAddin::AddinPlugin *>(plugin.instance())
            ->InstallTranslations(QLocale::c());
        LauncherWindowTest::TearDown();
    }
};

#ifndef Q_OS_WIN
// The window's own texts in English; the German ones are checked below.
TEST_F(LauncherWindowTest, EveryTextOfTheWindowFits)
{
    LauncherWindow window(Options({}));
    window.show();
    EXPECT_EQ(ClippedCaptions(window), QStringList());
}
#endif

TEST_F(GermanLauncherWindowTest, TheWindowThePageAndTheDialogShowGermanTexts)
{
    LauncherWindow window(Options({}));
    window.show();

    const std::pair<const char *, const char *> captions[] = {
        {"cmdLaunch", "&Starten"},
        {"cmdCommandLine", "&Befehlszeile"},
        {"cmdBrowseGameExe", "Durchs&uchen..."},
        {"txtGameExe", "keins: „Starten“ zeigt die Befehlszeile"},
        {"Frame2", "Bot-Stärke"},
        {"cmdAddBot", "&Neu"},
        {"slBotSkill", "Leicht: 1"},
    };
    for (const auto &[control, german] : captions)
        EXPECT_EQ(Caption(window, control), QString::fromUtf8(german)) << control;
    EXPECT_EQ(LabelOf(window, "txtGameDir"), "Spiel&ordner:");
    EXPECT_EQ(LabelOf(window, "txtMap"), "&Karte:");
#ifndef Q_OS_WIN
    EXPECT_EQ(ClippedCaptions(window), QStringList());
#endif

    QStringList dialogTexts;
    ModalAnswerer editBot([&](QWidget &dialog) {
        dialogTexts << dialog.windowTitle() << Caption(dialog, "cmdCancel");
#ifndef Q_OS_WIN
        EXPECT_EQ(ClippedCaptions(dialog), QStringList());
#endif
        dialog.findChild<QPushButton *>("cmdCancel")->click();
    });
    window.Page().findChild<QPushButton *>("cmdAddBot")->click();
    EXPECT_EQ(dialogTexts, QStringList({"Bot bearbeiten", "&Abbruch"}));
}

TEST_F(GermanLauncherWindowTest, MessageBoxesAndTheirButtonsAreGerman)
{
    LauncherWindow window(Options({"--game-exe", folder.Path("bin/game")}));
    window.show();

    // The add-in's question, with Qt's own Yes and No.
    QStringList question;
    ModalAnswerer removeBot([&](QWidget &modal) {
        auto &box = dynamic_cast<QMessageBox &>(modal);
        question << box.windowTitle() << box.button(QMessageBox::Yes)->text()
                 << box.button(QMessageBox::No)->text();
        box.button(QMessageBox::No)->click();
    });
    window.Page().findChild<QListWidget *>("lstBots")->setCurrentRow(0);
    window.Page().findChild<QPushButton *>("cmdRemoveBot")->click();
    EXPECT_EQ(question, QStringList({"Bot entfernen?", "&Ja", "&Nein"}));

    // The launcher's own message.
    MessageBoxAnswerer notFound(QMessageBox::Ok);
    Click(window, "cmdLaunch");
    EXPECT_EQ(notFound.Seen().text, "Das Spiel kann nicht gestartet werden: „" +
                                        folder.Path("bin/game") +
                                        "“ wurde nicht gefunden. Wähle das Programm des Spiels "
                                        "unter „Spielprogramm“.");
}

} // namespace

} // namespace KorvaleLauncher::Testing
