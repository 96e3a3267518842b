#include "LauncherSettings.h"

#include "LauncherError.h"
#include "files/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace KorvaleLauncher {

namespace IniFile = KorvaleAddin::IniFile;
namespace SettingsFile = KorvaleAddin::SettingsFile;

namespace {

// The context of the settings' texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSettings)
};

// Named here, not qualified where used: lupdate takes a function whose type is qualified
// for a member of that scope, and files its texts under the wrong context.
using Fault = SettingsFile::Fault;
using Sections = IniFile::Sections;

// Sections and keys of the file.
const QString kGame = QStringLiteral("Game");
const QString kFolder = QStringLiteral("Folder");
const QString kExecutable = QStringLiteral("Executable");
const QString kModArguments = QStringLiteral("ModArguments");
const QString kMap = QStringLiteral("Map");
const QString kDMFlags = QStringLiteral("DMFlags");
const QString kAddin = QStringLiteral("Addin");
const QString kProperties = QStringLiteral("Properties");

// The folder is looked up each time, so that a test may point it elsewhere.
QString ConfigFile(const QString &relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + relative;
}

DamagedSettingsError Damaged(const QString &file)
{
    return DamagedSettingsError(file, Texts::tr("The settings file '%1' is damaged: it "
                                                "cannot be read as settings. Repair it, or "
                                                "move it away to start with the default "
                                                "settings.")
                                          .arg(file));
}

LauncherError CannotRead(const QString &file, const QString &reason)
{
    return LauncherError(Texts::tr("Cannot read the settings file '%1': %2. Check that it is "
                                   "a file you may read, or move it away to start with the "
                                   "default settings.")
                             .arg(file, reason));
}

LauncherError CannotWrite(const QString &file, const QString &reason)
{
    return LauncherError(Texts::tr("Cannot write the settings file '%1': %2. Check that its "
                                   "folder is writable and the disk is not full; the file "
                                   "was left as it was.")
                             .arg(file, reason));
}

// A key's name is a path of parts ("Game/Map"), and other launchers of the family read the
// file as such: a key with an empty part would be read as another key, which may be one of
// these.
Sections Checked(const QString &file, Sections sections)
{
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            if ((section.key() + QLatin1Char('/') + key.key())
                    .split(QLatin1Char('/'))
                    .contains(QString()))
                throw Damaged(file);
        }
    }
    return sections;
}

// The file's sections, as read or saved; throws the error for its fault.
Sections SectionsOf(const QString &file, const SettingsFile::Result &result)
{
    switch (result.fault) {
    case Fault::None:
        return Checked(file, result.sections);
    case Fault::IsFolder:
        throw LauncherError(Texts::tr("The settings file '%1' is a folder, not a file. Move "
                                      "it away to start with the default settings.")
                                .arg(file));
    case Fault::Unreadable:
        throw CannotRead(file, result.detail);
    case Fault::Damaged:
        throw Damaged(file);
    default: // a fault of saving, in the words that the add-in's store uses too
        throw CannotWrite(file, SettingsFile::SavingFaultReason(result, [](const char *text) {
                              return QCoreApplication::translate("KorvaleAddin::SettingsFile",
                                                                 text);
                          }));
    }
}

} // namespace

LauncherSettings::LauncherSettings()
    : m_file(ConfigFile(QStringLiteral("Korvale/Launcher.ini"))),
      m_stored(SectionsOf(m_file, SettingsFile::Read(m_file))), m_values(m_stored)
{
}

GameSettings LauncherSettings::Game() const
{
    const GameSettings defaults;
    const IniFile::Keys game = m_values.value(kGame);
    return {game.value(kFolder, defaults.folder).toString(),
            game.value(kExecutable, defaults.executable).toString(),
            game.value(kMap, defaults.map).toString(),
            game.value(kDMFlags, defaults.dmFlags).toLongLong(),
            game.value(kModArguments, defaults.modArguments).toString()};
}

// Kept as texts, which is what reading the file gives back.
void LauncherSettings::SetGame(const GameSettings &game)
{
    IniFile::Keys &keys = m_values[kGame];
    keys.insert(kFolder, game.folder);
    keys.insert(kExecutable, game.executable);
    keys.insert(kModArguments, game.modArguments);
    keys.insert(kMap, game.map);
    keys.insert(kDMFlags, QString::number(game.dmFlags));
}

QByteArray LauncherSettings::AddinProperties() const
{
    const QVariant saved = m_values.value(kAddin).value(kProperties);
    if (saved.isValid() && saved.typeId() != QMetaType::QByteArray &&
        saved.typeId() != QMetaType::QString)
        throw AddinPropertiesDamaged();
    return saved.toByteArray();
}

void LauncherSettings::SetAddinProperties(const QByteArray &saved)
{
    m_values[kAddin].insert(kProperties, saved);
}

DamagedSettingsError LauncherSettings::AddinPropertiesDamaged() const
{
    return DamagedSettingsError(
        m_file, Texts::tr("The settings file '%1' is damaged: the add-in's saved properties "
                          "in it (Addin/Properties) cannot be read. Repair it, or move it "
                          "away to start with the default settings.")
                    .arg(m_file));
}

// Only what this launcher changed goes over what the file holds by then, so that launchers
// saving at once keep what the others saved.
void LauncherSettings::Save()
{
    Sections changes;
    for (auto section = m_values.cbegin(); section != m_values.cend(); ++section) {
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            const QVariant stored = m_stored.value(section.key()).value(key.key());
            if (stored.typeId() != key->typeId() || stored != *key)
                changes[section.key()].insert(key.key(), *key);
        }
    }
    if (changes.isEmpty())
        return;
    m_stored =
        SectionsOf(m_file, SettingsFile::Save(m_file, [&](Sections &sections) {
                       sections = Checked(m_file, sections);
                       for (auto section = changes.cbegin(); section != changes.cend(); ++section)
                           sections[section.key()].insert(*section);
                   }));
    m_values = m_stored;
}

QString SetAsideDamagedFile(const QString &file)
{
    QString aside = file + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = QStringLiteral("%1.%2.damaged").arg(file).arg(n);
    if (!QFile::rename(file, aside))
        throw LauncherError(Texts::tr("Cannot rename the damaged settings file '%1' to '%2'. "
                                      "Move it away by hand, then start the launcher again.")
                                .arg(file, aside));
    return aside;
}

} // namespace KorvaleLauncher
