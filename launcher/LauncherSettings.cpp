#include "LauncherSettings.h"

#include "LauncherError.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <optional>

namespace KorvaleLauncher {

namespace {

// The context of the settings' texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherSettings)
};

const QString kFolder = QStringLiteral("Game/Folder");
const QString kExecutable = QStringLiteral("Game/Executable");
const QString kModArguments = QStringLiteral("Game/ModArguments");
const QString kMap = QStringLiteral("Game/Map");
const QString kDMFlags = QStringLiteral("Game/DMFlags");
const QString kAddinProperties = QStringLiteral("Addin/Properties");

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

// QSettings skips the lines it cannot read and writes the rest back over them on its next
// save, so the text is checked first: UTF-8 without NUL, each line blank, a comment, a
// [section] or key=value.
bool IsSettingsText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        return false;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n')); // a line end to QSettings too
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        const bool setting =
            line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')) ||
            (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) ||
            line.indexOf(QLatin1Char('=')) > 0;
        if (!setting)
            return false;
    }
    return true;
}

QVariantMap ValuesOf(const QSettings &settings)
{
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// What QSettings writes for some values, and what it reads back from that text.
struct WrittenSettings
{
    QByteArray text;
    QVariantMap values;

    // QSettings writes buffered and may leave a file cut short without an error when the
    // disk is full: then the text ends inside a line, or the last settings are missing.
    bool IsWholeFor(const QVariantMap &intended) const
    {
        return intended.isEmpty() || (text.endsWith('\n') && values.size() >= intended.size());
    }
};

// Only QSettings knows how it writes its files, so its text is made in the scratch folder
// and read back, under another name as QSettings keeps what it wrote and would not read it
// again. Empty when the scratch folder does not take it.
std::optional<WrittenSettings> WriteInScratch(const QTemporaryDir &scratch,
                                              const QVariantMap &values)
{
    const QString written = scratch.filePath(QStringLiteral("written.ini"));
    const QString reread = scratch.filePath(QStringLiteral("reread.ini"));
    {
        QSettings settings(written, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
        settings.sync();
    }
    QFile text(reread);
    if (!QFile::rename(written, reread) || !text.open(QIODevice::ReadOnly))
        return std::nullopt;
    return WrittenSettings{text.readAll(), ValuesOf(QSettings(reread, QSettings::IniFormat))};
}

// QSettings reads files only. It reads a copy of the text that was checked, so that the
// values are that text's even when another launcher saves the file meanwhile; the file
// itself when the scratch folder does not take the copy.
QString CopyInScratch(const QTemporaryDir &scratch, const QString &file, const QByteArray &text)
{
    if (!scratch.isValid())
        return file;
    QFile copy(scratch.filePath(QStringLiteral("read.ini")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size() || !copy.flush())
        return file;
    return copy.fileName();
}

QVariantMap ReadSettings(const QString &file)
{
    if (QFileInfo(file).isDir())
        throw LauncherError(Texts::tr("The settings file '%1' is a folder, not a file. Move "
                                      "it away to start with the default settings.")
                                .arg(file));
    // Opened before anything asks whether it exists: while another launcher saves it, the
    // file is renamed over, and Qt then says that the old one it looked at is gone.
    QFile bytes(file);
    if (!bytes.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(file))
            return {};
        throw CannotRead(file, bytes.errorString());
    }
    const QByteArray text = bytes.readAll();
    if (!IsSettingsText(text))
        throw Damaged(file);
    const QTemporaryDir scratch;
    const QSettings settings(CopyInScratch(scratch, file, text), QSettings::IniFormat);
    const QVariantMap values = ValuesOf(settings);
    if (settings.status() != QSettings::NoError)
        throw Damaged(file);
    // QSettings reads some texts as settings that it would save otherwise, so such a file
    // could not be saved as it was read: a key with an empty part ("Game/Map/", "Game//Map")
    // under another name, which may be another key's, some escapes as other values.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (value.key().split(QLatin1Char('/')).contains(QString()))
            throw Damaged(file);
    }
    const std::optional<WrittenSettings> written =
        scratch.isValid() ? WriteInScratch(scratch, values) : std::nullopt;
    if (written && written->IsWholeFor(values) && written->values != values)
        throw Damaged(file);
    return values;
}

// Why the folder of file cannot be made: the first part of its path that is a file.
QString FolderFailure(const QString &file)
{
    for (QFileInfo folder(QFileInfo(file).path()); !folder.isRoot();
         folder.setFile(folder.path())) {
        if (folder.exists() && !folder.isDir())
            return Texts::tr("'%1' is a file, not a folder").arg(folder.filePath());
    }
    return Texts::tr("the folder '%1' cannot be made").arg(QFileInfo(file).path());
}

} // namespace

LauncherSettings::LauncherSettings()
    : m_file(ConfigFile(QStringLiteral("Korvale/Launcher.ini"))), m_stored(ReadSettings(m_file)),
      m_values(m_stored)
{
}

GameSettings LauncherSettings::Game() const
{
    const GameSettings defaults;
    return {m_values.value(kFolder, defaults.folder).toString(),
            m_values.value(kExecutable, defaults.executable).toString(),
            m_values.value(kMap, defaults.map).toString(),
            m_values.value(kDMFlags, defaults.dmFlags).toLongLong(),
            m_values.value(kModArguments, defaults.modArguments).toString()};
}

// Kept as texts, which is what reading the file gives back.
void LauncherSettings::SetGame(const GameSettings &game)
{
    m_values.insert(kFolder, game.folder);
    m_values.insert(kExecutable, game.executable);
    m_values.insert(kModArguments, game.modArguments);
    m_values.insert(kMap, game.map);
    m_values.insert(kDMFlags, QString::number(game.dmFlags));
}

QByteArray LauncherSettings::AddinProperties() const
{
    const QVariant saved = m_values.value(kAddinProperties);
    if (saved.isValid() && saved.typeId() != QMetaType::QByteArray &&
        saved.typeId() != QMetaType::QString)
        throw AddinPropertiesDamaged();
    return saved.toByteArray();
}

void LauncherSettings::SetAddinProperties(const QByteArray &saved)
{
    m_values.insert(kAddinProperties, saved);
}

DamagedSettingsError LauncherSettings::AddinPropertiesDamaged() const
{
    return DamagedSettingsError(
        m_file, Texts::tr("The settings file '%1' is damaged: the add-in's saved properties "
                          "in it (Addin/Properties) cannot be read. Repair it, or move it "
                          "away to start with the default settings.")
                    .arg(m_file));
}

void LauncherSettings::Save()
{
    if (m_values == m_stored)
        return;
    const QTemporaryDir scratch;
    const std::optional<WrittenSettings> written =
        scratch.isValid() ? WriteInScratch(scratch, m_values) : std::nullopt;
    if (!written || written->values != m_values)
        throw CannotWrite(m_file, Texts::tr("its new text could not be written in full to the "
                                            "temporary folder '%1'")
                                      .arg(QDir::tempPath()));
    if (!QDir().mkpath(QFileInfo(m_file).path()))
        throw CannotWrite(m_file, FolderFailure(m_file));
    const QString failure = ReplaceFile(m_file, written->text);
    if (!failure.isEmpty())
        throw CannotWrite(m_file, failure);
    m_stored = m_values;
}

QString AddinSettingsFile()
{
    return ConfigFile(QStringLiteral("Korvale/Addin/Talmire.ini"));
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
