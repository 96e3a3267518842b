// Launchers that write the same files at once, or are killed in the middle of their work,
// on one copy of the sample game and one configuration folder: every file they write is
// always one whole version, and every settings file reads.
#include "GameFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace KorvaleLauncher::Testing {

namespace {

struct Launch
{
    const char *map;
    const char *skill;
    const char *bots;
};

constexpr Launch kLaunches[] = {
    {"dm1", "1", "2"}, {"korv_dm2", "5", "4"}, {"arena2", "9", "8"}, {"dm3", "10", "0"}};

class LauncherWriters : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.IsValid()); }

    std::unique_ptr<QProcess> Start(const Launch &launch, const QStringList &more = {}) const
    {
        auto launcher = std::make_unique<QProcess>();
        launcher->setProcessEnvironment(LauncherEnvironment(folder));
        const QStringList options = {"--headless", "--json",     "--game-dir", folder.Game(),
                                     "--mod",      "Talmire",    "--map",      launch.map,
                                     "--skill",    launch.skill, "--bots",     launch.bots};
        launcher->start(QStringLiteral(KORVALE_LAUNCHER_FILE), options + more);
        return launcher;
    }

    /// The server configuration that the launch wrote; empty when it failed, and then its
    /// error was one line, which error takes when given.
    static QByteArray Finish(QProcess &launcher, QByteArray *error = nullptr)
    {
        EXPECT_TRUE(launcher.waitForFinished(60000));
        const QByteArray err = launcher.readAllStandardError();
        if (error)
            *error = err;
        if (launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0) {
            EXPECT_EQ(err, "");
            const QJsonObject result =
                QJsonDocument::fromJson(launcher.readAllStandardOutput()).object();
            return result.value("ServerConfig").toString().toLatin1();
        }
        EXPECT_EQ(launcher.exitCode(), 1) << "ended by a signal: " << launcher.exitStatus();
        EXPECT_TRUE(err.startsWith("korvale-launcher: ")) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        return {};
    }

    // Each file one whole version of those the launches wrote, and the settings readable.
    void ExpectWholeFiles(const QList<QByteArray> &serverConfigs) const
    {
        EXPECT_EQ(ReadBytes(folder.Game() + "/Talmire/botnames.cfg"), kTalmireRosterWritten);
        const QByteArray serverConfig = ReadBytes(folder.Game() + "/Talmire/korvale-server.cfg");
        EXPECT_TRUE(serverConfigs.contains(serverConfig)) << serverConfig.toStdString();

        QStringList maps;
        QStringList skills;
        for (const Launch &launch : kLaunches) {
            maps << launch.map;
            skills << launch.skill;
        }
        const QSettings launcherSettings(folder.Config() + "/Korvale/Launcher.ini",
                                         QSettings::IniFormat);
        EXPECT_EQ(launcherSettings.status(), QSettings::NoError);
        EXPECT_TRUE(maps.contains(launcherSettings.value("Game/Map").toString()));
        // Remembered from the first launch, which no launch since has changed: a launcher
        // that took the file for missing while another saved it would save the default.
        EXPECT_EQ(launcherSettings.value("Game/DMFlags").toString(), kRememberedDMFlags);
        EXPECT_TRUE(skills.contains(folder.Settings().AddinSetting("Skill")));
    }

    static constexpr const char *kRememberedDMFlags = "1024";
    GameFolder folder;
};

} // namespace

TEST_F(LauncherWriters, SeveralLaunchersAtOnceLeaveOneWholeVersionOfEachFile)
{
    ASSERT_FALSE(Finish(*Start(kLaunches[0], {"--dmflags", kRememberedDMFlags})).isEmpty());
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<QProcess>> launchers;
        for (const Launch &launch : kLaunches)
            launchers.push_back(Start(launch));
        QList<QByteArray> serverConfigs;
        for (const auto &launcher : launchers) {
            const QByteArray written = Finish(*launcher);
            if (!written.isEmpty())
                serverConfigs << written;
        }
        ASSERT_FALSE(serverConfigs.isEmpty()) << "every launch failed";
        ExpectWholeFiles(serverConfigs);
    }
}

// Launchers saving at once, each with a game setting of its own changed: the change of every
// launch is kept, as each saves under the settings file's lock over what the others saved.
TEST_F(LauncherWriters, LaunchersSavingAtOnceKeepEachOthersSettings)
{
    ASSERT_FALSE(Finish(*Start(kLaunches[0])).isEmpty());
    const struct
    {
        const char *option;
        const char *key;
    } changes[] = {
        {"--dmflags", "Game/DMFlags"},
        {"--game-exe", "Game/Executable"},
        {"--mod-args", "Game/ModArguments"},
    };
    constexpr int kRounds = 6;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        const auto value = [round](int change) { return QString::number(round * 10 + change); };
        std::vector<std::unique_ptr<QProcess>> launchers;
        for (int change = 0; change < int(std::size(changes)); ++change)
            launchers.push_back(Start(kLaunches[0], {changes[change].option, value(change)}));
        QList<int> launched;
        for (int change = 0; change < int(std::size(changes)); ++change) {
            QByteArray error;
            if (!Finish(*launchers[change], &error).isEmpty()) {
                launched << change;
                continue;
            }
            ADD_FAILURE() << error.toStdString();
        }
        ASSERT_FALSE(launched.isEmpty()) << "every launch failed";
        const QSettings settings(folder.Config() + "/Korvale/Launcher.ini", QSettings::IniFormat);
        for (int change : launched)
            EXPECT_EQ(settings.value(changes[change].key).toString(), value(change));
    }
}

TEST_F(LauncherWriters, AKilledLauncherLeavesEachFileWhole)
{
    // Every version of the files, and how long a launch takes.
    QList<QByteArray> serverConfigs;
    QElapsedTimer clock;
    clock.start();
    for (const Launch &launch : kLaunches)
        serverConfigs << Finish(*Start(launch, {"--dmflags", kRememberedDMFlags}));
    ASSERT_FALSE(serverConfigs.contains(QByteArray()));
    const auto launchTime = std::chrono::milliseconds(clock.elapsed()) / std::size(kLaunches);

    constexpr int kKills = 12;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const std::unique_ptr<QProcess> launcher = Start(kLaunches[kill % std::size(kLaunches)]);
        // Spread over a whole launch, its saves and writes at the end included.
        std::this_thread::sleep_for(launchTime * kill / kKills);
        launcher->kill();
        launcher->waitForFinished();
        ExpectWholeFiles(serverConfigs);
    }
    // Nothing a killed launch left stops the next one.
    EXPECT_EQ(Finish(*Start(kLaunches[0])), serverConfigs[0]);
}

} // namespace KorvaleLauncher::Testing
