// The launcher's settings file as found on disk: any bytes are either refused with an error
// that names the file, which is left as it was, or read; what is read is saved back and read
// again unchanged, and the file the launcher writes is never one it refuses.
#include "FuzzCheck.h"

#include "LauncherError.h"
#include "LauncherSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <tuple>

using namespace KorvaleLauncher;

namespace {

// What the launcher keeps in the file.
struct Kept
{
    GameSettings game;
    QByteArray addinProperties;

    friend bool operator==(const Kept &a, const Kept &b)
    {
        const auto fields = [](const Kept &k) {
            return std::tie(k.game.folder, k.game.executable, k.game.map, k.game.dmFlags,
                            k.game.modArguments, k.addinProperties);
        };
        return fields(a) == fields(b);
    }
};

Kept Read(const LauncherSettings &settings)
{
    return {settings.Game(), settings.AddinProperties()};
}

QByteArray Contents(const QString &file)
{
    QFile in(file);
    FUZZ_CHECK(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

/// A configuration folder of its own for each file: QSettings keeps what it parsed of a
/// file by its name and reuses it while the size and time stamp look the same, so a name
/// is never used twice.
class ConfigFolder
{
public:
    explicit ConfigFolder(const QByteArray &settings)
    {
        static QTemporaryDir root;
        static int used = 0;
        m_folder = root.filePath(QString::number(++used));
        FUZZ_CHECK(QDir().mkpath(m_folder + QStringLiteral("/Korvale")));
        QFile out(SettingsFile());
        FUZZ_CHECK(out.open(QIODevice::WriteOnly) && out.write(settings) == settings.size());
        out.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder));
    }
    ~ConfigFolder() { QDir(m_folder).removeRecursively(); }

    QString SettingsFile() const { return m_folder + QStringLiteral("/Korvale/Launcher.ini"); }

private:
    QString m_folder;
};

} // namespace

// The application the launcher runs in: a saved variant may hold a picture or a font,
// which Qt builds only under a GUI application.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KorvaleFuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ConfigFolder found(bytes);
    // Reading the file, on creating the settings or on reading them, may find it damaged.
    std::optional<LauncherSettings> settings;
    Kept kept;
    try {
        settings.emplace();
        kept = Read(*settings);
    } catch (const LauncherError &error) {
        const auto *damaged = dynamic_cast<const DamagedSettingsError *>(&error);
        FUZZ_CHECK(error.message().contains(found.SettingsFile()));
        FUZZ_CHECK(!damaged || damaged->file() == found.SettingsFile());
        FUZZ_CHECK(Contents(found.SettingsFile()) == bytes);
        return 0;
    }
    FUZZ_CHECK(Contents(found.SettingsFile()) == bytes); // reading writes nothing

    // Saved back and read afresh from what was written: accepted, with the same settings.
    // Any error from here on escapes and ends the run as a finding.
    settings->SetGame(kept.game);
    settings->SetAddinProperties(kept.addinProperties);
    settings->Save();
    const ConfigFolder saved(Contents(found.SettingsFile()));
    FUZZ_CHECK(Read(LauncherSettings()) == kept);
    return 0;
}
