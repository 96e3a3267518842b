#include "AddinFixture.h"
#include "SavedOptions.h"
#include "support/FileFaults.h"
#include "support/Files.h"
#include "support/LoopingChild.h"

#include <KorvaleAddin/Error.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

using namespace KorvaleAddin;
using namespace KorvaleAddin::Testing;

#ifdef Q_OS_LINUX // the add-in's settings file, a registry key on Windows
                  // (tests/windows/registry.sh)

namespace {

QString ConfigHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString SettingsFile()
{
    return ConfigHome() + QStringLiteral("/Korvale/Addin/Talmire.ini");
}

SavedOptions OptionsOf(const TaLmIrE &addin)
{
    return {addin.MODDir(), addin.findChild<QSlider *>(QStringLiteral("slBotSkill"))->value()};
}

void Save(const SavedOptions &options)
{
    TaLmIrE addin;
    addin.setMODDir(options.modDir);
    addin.findChild<QSlider *>(QStringLiteral("slBotSkill"))->setValue(options.skill);
    addin.SaveData();
}

/// What a new add-in loads, as the launcher's LoadData does; throws what LoadData throws.
SavedOptions Loaded()
{
    TaLmIrE addin;
    addin.LoadData();
    return OptionsOf(addin);
}

struct SettingsFault
{
    const char *name;
    std::function<void()> make; // the settings file holds the old options before
    unsigned refusal;
    // Loading: an error that says this, or when there is none, the old options or else the
    // defaults.
    const char *loadError;
    bool loadsOldOptions;
    // Saving the new options: an error that says this, or when there is none, they are saved.
    const char *saveError;
};

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner;
constexpr QFile::Permissions kClosedFolder = QFile::ReadOwner | QFile::ExeOwner;

// An error that names the settings file and says what is wrong.
void ExpectTheError(const std::function<void()> &action, const char *says)
{
    try {
        action();
        ADD_FAILURE() << "no error; expected one saying " << says;
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), ErrorNumber::PathFileAccess);
        EXPECT_TRUE(error.description().contains(QStringLiteral("'%1'").arg(SettingsFile())))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QLatin1String(says)))
            << error.description().toStdString();
    }
}

// The add-in's settings file, loaded by LoadData and saved by SaveData of new add-ins.
class SettingsFaults : public Testing::AddinTest
{
protected:
    void Check(const SettingsFault &fault)
    {
        SCOPED_TRACE(fault.name);
        Remove(ConfigHome() + QStringLiteral("/Korvale"));
        Save(kOld);
        fault.make();
        const FolderSnapshot before = Snapshot(ConfigHome());

        std::optional<Refusals> refusals(std::in_place, fault.refusal, ConfigHome());
        if (!refusals->Active()) {
            std::cout << "[ SKIPPED  ] " << fault.name << ": this machine cannot cause it\n";
            return;
        }
        if (fault.loadError)
            ExpectTheError(Loaded, fault.loadError);
        else
            EXPECT_EQ(Loaded(), fault.loadsOldOptions ? kOld : kDefaults);

        std::optional<Error> saveFailure;
        {
            // Room for the lock, not for the new file, which is a byte longer than the old.
            std::optional<FileSizeLimit> diskFull;
            if (fault.refusal & DiskFull)
                diskFull.emplace(QFileInfo(SettingsFile()).size());
            try {
                Save(kNew);
            } catch (const Error &error) {
                saveFailure = error;
            }
        }
        refusals.reset();

        const FolderSnapshot after = Snapshot(ConfigHome());
        if (fault.saveError) {
            ExpectTheError(
                [&] {
                    if (saveFailure)
                        throw *saveFailure;
                },
                fault.saveError);
            EXPECT_EQ(Changed(before, after), QStringList()) << "a failed save changed them";
        } else {
            EXPECT_FALSE(saveFailure) << saveFailure->description().toStdString();
            EXPECT_EQ(Loaded(), kNew);
            // Nothing is left beside the file: no lock, no part of a file.
            EXPECT_EQ(QDir(QFileInfo(SettingsFile()).absolutePath()).entryList(QDir::Files),
                      QStringList{QStringLiteral("Talmire.ini")});
        }
    }

    const SavedOptions kOld = kSavedOptions[0];
    const SavedOptions kNew = kSavedOptions[1];
    const SavedOptions kDefaults = OptionsOf(TaLmIrE());
};

} // namespace

// One row of the fault table: what LoadData and SaveData do under each fault of the
// settings file, and that a failed save leaves every file as it was.
TEST_F(SettingsFaults, EachFaultIsReportedAndLosesNothing)
{
    const QString file = SettingsFile();
    const QString addinFolder = QFileInfo(file).absolutePath();
    const SettingsFault faults[] = {
        {"missing file", [&] { Remove(file); }, NoRefusal, nullptr, false, nullptr},
        {"missing folders", [&] { Remove(ConfigHome() + QStringLiteral("/Korvale")); }, NoRefusal,
         nullptr, false, nullptr},
        {"folder where the file should be",
         [&] {
             Remove(file);
             QDir().mkpath(file);
         },
         NoRefusal, "is a folder", false, "is a folder"},
        {"file where a folder should be",
         [&] {
             Remove(ConfigHome() + QStringLiteral("/Korvale"));
             ASSERT_TRUE(WriteFile(ConfigHome() + QStringLiteral("/Korvale"), "not a folder"));
         },
         NoRefusal, nullptr, false, "/Korvale' is a file, not a folder"},
        {"random bytes", [&] { ASSERT_TRUE(WriteFile(file, RandomBytes(64 * 1024))); }, NoRefusal,
         "is damaged", false, "is damaged"},
        {"NUL bytes", [&] { ASSERT_TRUE(WriteFile(file, QByteArray(4096, '\0'))); }, NoRefusal,
         "is damaged (line 1", false, "is damaged (line 1"},
        {"a line of 10 MB", [&] { ASSERT_TRUE(WriteFile(file, QByteArray(10 << 20, 'x'))); },
         NoRefusal, "is damaged (line 1", false, "is damaged (line 1"},
        {"unreadable file", [&] { QFile::setPermissions(file, {}); }, AsAUser, "Permission denied",
         false, "Permission denied"},
        {"read-only file", [&] { QFile::setPermissions(file, kReadOnly); }, AsAUser, nullptr, true,
         "is not writable"},
        {"folder that refuses new files",
         [&] { QFile::setPermissions(addinFolder, kClosedFolder); }, AsAUser, nullptr, true,
         "is read-only"},
        {"read-only file system", [] {}, ReadOnlyMount, nullptr, true, "is read-only"},
        {"disk full", [] {}, DiskFull, nullptr, true, "File too large"},
    };
    for (const SettingsFault &fault : faults) {
        Check(fault);
        QFile::setPermissions(addinFolder, kClosedFolder | QFile::WriteOwner);
    }
}

// The table's row for a settings file of 200 MB, a longer check (see the README).
TEST_F(SettingsFaults, DISABLED_AFileOf200MB)
{
    Check({"random bytes, 200 MB",
           [] { ASSERT_TRUE(WriteFile(SettingsFile(), RandomBytes(200 << 20))); }, NoRefusal,
           "is damaged", false, "is damaged"});
}

namespace {

// Programs that save the options in a loop, each set of kSavedOptions in turn.
class SettingsWriters : public Testing::AddinTest
{
protected:
    static bool StartWriter(LoopingChild &writer)
    {
        return writer.Start(QStringLiteral(SAVE_DATA_CHILD), {});
    }

    // The file loads, and each option is one that a writer saved; a killed save may leave
    // the options before it saved, as SaveData stores one option after the other.
    static void ExpectSavedOptions()
    {
        try {
            const SavedOptions loaded = Loaded();
            EXPECT_TRUE(loaded.modDir == kSavedOptions[0].modDir ||
                        loaded.modDir == kSavedOptions[1].modDir)
                << loaded.modDir.toStdString();
            EXPECT_TRUE(loaded.skill == kSavedOptions[0].skill ||
                        loaded.skill == kSavedOptions[1].skill)
                << loaded.skill;
        } catch (const Error &error) {
            ADD_FAILURE() << error.description().toStdString();
        }
    }

    // Nothing the writers left stops the next save: neither the lock file of a killed one,
    // which the next save takes at once and removes, nor the part of a file it was writing,
    // which stays beside where the file system cannot make files without a name.
    static void ExpectTheNextSaveToWork()
    {
        Save(kSavedOptions[1]);
        EXPECT_EQ(Loaded(), kSavedOptions[1]);
        EXPECT_FALSE(QFile::exists(SettingsFile() + QStringLiteral(".lock")));
    }
};

} // namespace

TEST_F(SettingsWriters, AKilledSaveLeavesOptionsThatLoad)
{
    QElapsedTimer clock;
    clock.start();
    Save(kSavedOptions[0]);
    const auto saveTime = std::chrono::microseconds(clock.nsecsElapsed() / 1000);

    constexpr int kKills = 20;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        LoopingChild writer;
        ASSERT_TRUE(StartWriter(writer)) << "the child never became ready";
        // Spread over two of the child's saves, one of each set.
        std::this_thread::sleep_for(2 * saveTime * kill / kKills);
        EXPECT_TRUE(writer.Kill()) << "a save of the child failed";
        ExpectSavedOptions();
        ExpectTheNextSaveToWork();
    }
}

TEST_F(SettingsWriters, TwoSavingAtOnceLeaveOptionsThatLoad)
{
    // Saved first, so that no load comes before the writers' first saves are whole.
    Save(kSavedOptions[0]);
    LoopingChild first;
    LoopingChild second;
    ASSERT_TRUE(StartWriter(first) && StartWriter(second)) << "a child never became ready";
    for (int load = 0; load < 50; ++load) {
        SCOPED_TRACE(load);
        ExpectSavedOptions();
    }
    EXPECT_TRUE(first.Kill()) << "a save of the first writer failed";
    EXPECT_TRUE(second.Kill()) << "a save of the second writer failed";
    ExpectSavedOptions();
    ExpectTheNextSaveToWork();
}

#endif
