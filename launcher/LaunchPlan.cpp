/*
 * Builds the game's command line and server configuration from the add-in's texts and the game
 * settings, without touching a file. MakeLaunchPlan checks the map name, splits the texts into
 * words and joins the configuration's parts; Shown then makes a readable copy of the plan. The
 * plan itself keeps unquoted arguments, since it is run without a shell.
 */
#include "LaunchPlan.h"

#include "LauncherError.h"
#include "common/Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <optional>

namespace KorvaleLauncher {

namespace {

// The context of the launch's texts in the catalogues.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LaunchPlan)
};

const QString kLineEnd = QStringLiteral("\r\n");

// Quotes have no special meaning here, so a quoted phrase with blanks is split too.
QStringList Words(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

// A part that does not end its last line would run into the next one.
QString LineEnded(const QString &text)
{
    // An empty part stays empty and adds no blank line.
    return text.isEmpty() || text.endsWith(QLatin1Char('\n')) ? text : text + kLineEnd;
}

QString ShellQuoted(const QString &word)
{
    // An empty word does not match, so it is shown as '' and stays visible.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+./:=,@%-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Split first, so that a mod folder with blanks stays one word.
QStringList ModWords(const QString &modArguments, const QString &modFolder)
{
    QStringList words = Words(modArguments);
    for (QString &word : words)
        word.replace(QLatin1String("{mod}"), modFolder);
    return words;
}

} // namespace

QString ModFolderPath(const QString &gameFolder, const QString &modFolder)
{
    // Replaces in a copy, because QString::replace changes the string it is called on.
    return QDir(gameFolder)
        .filePath(QString(modFolder).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

bool IsModFolderName(const QString &modFolder)
{
#ifdef Q_OS_WIN
    if (modFolder.contains(QLatin1Char(':'))) // "C:x" is a path on drive C
        return false;
#endif
    // Refusing both separators leaves a single folder name, so "..\x" fails as "../x" does.
    return !modFolder.isEmpty() && modFolder != QLatin1String(".") &&
           modFolder != QLatin1String("..") && !modFolder.contains(QLatin1Char('/')) &&
           !modFolder.contains(QLatin1Char('\\'));
}

// The first character is stricter than the rest: "dm1" and "a-b" pass, while "-b", ".b" and the
// empty text do not.
bool IsMapName(const QString &map)
{
    // Anchored to the very end: "$" would also let a final line break through.
    static const QRegularExpression mapName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_][A-Za-z0-9_./-]*")));
    return mapName.match(map).hasMatch();
}

QString NotAMapName(const QString &map)
{
    return Texts::tr("'%1' is not a map name (letters, digits, _ - . / only)").arg(map);
}

void CheckMapName(const QString &map)
{
    if (!IsMapName(map))
        throw LauncherError(NotAMapName(map));
}

LaunchPlan MakeLaunchPlan(const AddinContributions &texts, const GameSettings &game)
{
    // Comes first because the name goes unquoted into the configuration text, where a blank or
    // line break would start something new.
    CheckMapName(game.map);
    const QString configFile = QLatin1String(kServerConfigFileName);

    LaunchPlan plan;
    plan.program = game.executable;
    // The mod's words come before the add-in's, and "+exec" before "+map".
    plan.arguments = ModWords(game.modArguments, texts.modFolder) + Words(texts.comLineBeforeMap);
    plan.arguments << QStringLiteral("+exec") << configFile << QStringLiteral("+map") << game.map;
    plan.arguments << Words(texts.comLineAfterMap);

    // Halves to the even neighbour, as the add-in rounds its own numbers.
    const std::optional<qint64> dmFlags =
        KorvaleAddin::Numbers::ToWhole<qint64>(double(game.dmFlags) + texts.dmFlags);
    // Empty when the sum does not fit a qint64.
    if (!dmFlags)
        throw LauncherError(Texts::tr("The add-in's deathmatch flags addend %1 gives no whole "
                                      "number of flags. Choose another add-in.")
                                .arg(texts.dmFlags));
    // With empty add-in texts, map dm1 and flags 0 + 16, this gives "map dm1" and "set dmflags
    // 16", each ended by CR LF.
    plan.serverConfig = LineEnded(texts.serverCfgBeforeMap) + QStringLiteral("map ") + game.map +
                        kLineEnd + LineEnded(texts.serverCfgAfterMap) +
                        QStringLiteral("set dmflags ") + QString::number(*dmFlags) + kLineEnd;
    plan.serverConfigFile = QDir(ModFolderPath(game.folder, texts.modFolder)).filePath(configFile);
    return plan;
}

ShownPlan Shown(const LaunchPlan &plan)
{
    // The placeholder is added unquoted; ShellQuoted would put quotes around its brackets and
    // blank.
    QStringList commandLine{plan.program.isEmpty() ? Texts::tr("<game executable>")
                                                   : ShellQuoted(plan.program)};
    for (const QString &argument : plan.arguments)
        commandLine << ShellQuoted(argument);
    // Line ends are changed in a copy, so the text to be written keeps CR LF.
    return {commandLine.join(QLatin1Char(' ')), plan.serverConfigFile,
            QString(plan.serverConfig).replace(kLineEnd, QLatin1String("\n"))};
}

} // namespace KorvaleLauncher
