/*
 * Turns the launcher's command line into a LauncherOptions value, or into a refusal that can be
 * phrased later. ParseOptions hands the words to ReadOptions, which lets Qt split them and then
 * checks and converts the values through small helpers; a helper that meets a bad value throws,
 * and the throw becomes the returned result. Parsing, the help text and the repeated Qt error each
 * build a fresh parser through DefineOptions, so they agree on which options exist. No state is
 * kept between calls.
 */
#include "LauncherOptions.h"

#include "LaunchPlan.h"

#include <KorvaleAddin/PageOptions.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>

namespace KorvaleLauncher {

namespace {

// The context of the command line's texts in the catalogues.
struct Texts
{
    // This context must stay equal to the one in the QT_TRANSLATE_NOOP entries below, or their
    // descriptions are looked up in vain and appear untranslated.
    Q_DECLARE_TR_FUNCTIONS(KorvaleLauncher::LauncherOptions)
};

// The panel options that the command line can set: each by the add-in's settings key, up to
// the highest value that the add-in publishes for it (a check state is 0 or 1).
struct PanelOption
{
    const char *flag;
    const char *key;
    // An int, so that a value checked against it can be narrowed to PanelSetting::value without
    // loss.
    int max;
    const char *description; ///< %1 is max
};

// One row is enough to define, describe, range-check and read an option. The texts are only marked
// here and are translated when DefineOptions runs, as a constant table is built before any
// catalogue is installed.
constexpr PanelOption kPanelOptions[] = {
    {"skill", "Skill", KorvaleAddin::PageOptions::kHighestSkill,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Bot skill, 0 to %1.")},
    {"bots", "NumBots", KorvaleAddin::PageOptions::kMostBots,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Number of bots, 0 to %1.")},
    {"auto-skill", "AutoSkill", 1,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Automatic skill adjustment, 0 or %1.")},
    {"arena", "Arena", 1,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Arena mode, 0 or %1.")},
    {"random-bots", "Random", 1,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Random bots, 0 or %1.")},
    {"last-man-standing", "LastMan", 1,
     QT_TRANSLATE_NOOP("KorvaleLauncher::LauncherOptions", "Last man standing, 0 or %1.")},
};

QCommandLineOption Flag(const char *name, const QString &description)
{
    return QCommandLineOption(QLatin1String(name), description);
}

// The value name is what makes Qt demand a value: "--map" as the last word fails in parse(),
// whereas a Flag stands alone.
QCommandLineOption Valued(const char *name, const QString &description, const QString &valueName)
{
    return QCommandLineOption(QLatin1String(name), description, valueName);
}

// The option names are the same in every language; their descriptions and the names of
// their values are translated.
void DefineOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        Texts::tr("Hosts the Talmire mod's bot options and launches the game with them."));
    parser.addHelpOption();
    parser.addOptions({
        Flag("headless", Texts::tr("Run without a window: load, save, write the roster and the "
                                   "server configuration, print the command line (the default "
                                   "without a display).")),
        Flag("json", Texts::tr("With --headless: print one JSON object (implies --headless).")),
        Valued("game-dir",
               Texts::tr("The game folder (remembered; default: the last one, else the current "
                         "folder)."),
               Texts::tr("DIR")),
        Valued("mod", Texts::tr("The mod folder, a subfolder of the game folder (remembered)."),
               Texts::tr("NAME", "a mod folder")),
        //: {mod} is written as it stands: it is replaced with the mod folder.
        Valued("mod-args",
               Texts::tr("The words that tell the game the mod folder, {mod} standing for it "
                         "(remembered; default \"+set game {mod}\"; empty sends none)."),
               Texts::tr("WORDS")),
        Valued("map", Texts::tr("The map to start (remembered; default dm1)."),
               Texts::tr("NAME", "a map")),
        Valued("game-exe", Texts::tr("The game's program (remembered)."), Texts::tr("PATH")),
        Valued("dmflags",
               Texts::tr("The deathmatch flags before the add-in's addend (remembered; default "
                         "0)."),
               Texts::tr("N")),
        Valued("plugin",
               Texts::tr("The add-in plugin file (default: $KORVALE_ADDIN_PLUGIN, else the one "
                         "installed beside the launcher)."),
               Texts::tr("FILE")),
        Valued("screenshot",
               Texts::tr("Save a picture of the window, with the add-in's page, as PNG and quit."),
               Texts::tr("FILE")),
        Valued("screenshot-dialog",
               Texts::tr("Save a picture of the Edit Bot dialog as PNG and quit."),
               Texts::tr("FILE")),
    });
    // The limit shown to the user is the one enforced: a max of 1 gives "Arena mode, 0 or 1."
    for (const PanelOption &option : kPanelOptions)
        parser.addOption(
            Valued(option.flag, Texts::tr(option.description).arg(option.max), Texts::tr("N")));
}

// Qt phrases its refusal as it parses, in the language installed then: the words are given
// to it again when the message is asked for.
QString QtRefusal(const QStringList &arguments)
{
    QCommandLineParser parser;
    DefineOptions(parser);
    // The result is ignored, as these words have failed to parse before; only the error text is
    // wanted.
    parser.parse(arguments);
    return parser.errorText();
}

qint64 WholeNumber(const QCommandLineParser &parser, const QString &flag, qint64 max)
{
    const QString text = parser.value(flag);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong skips surrounding blanks, so the trimmed comparison is what refuses " 5". Text
    // that is empty, not a number or too large for 64 bits clears ok.
    if (!ok || value < 0 || value > max || text.trimmed() != text)
        throw OptionsRefusal([flag, max, text] {
            // The user's text is filled in last, so that a "%1" typed in it is not taken for a
            // placeholder.
            return Texts::tr("--%1 takes a whole number from 0 to %2, not '%3'")
                .arg(flag)
                .arg(max)
                .arg(text);
        });
    return value;
}

// Keeps "not given" apart from "given empty": the session falls back to the saved setting only for
// the former, so an empty --mod-args does replace the saved words.
std::optional<QString> OptionalValue(const QCommandLineParser &parser, const char *flag)
{
    const QString name = QLatin1String(flag);
    return parser.isSet(name) ? std::optional(parser.value(name)) : std::nullopt;
}

QString AbsolutePath(const QString &path)
{
    // Resolved at once, because the session later makes the game folder the current one and a
    // relative path would then lead elsewhere. Empty means not given and stays empty.
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// A bare program name is left for the search path; anything with a folder is a path.
QString ProgramPath(const QString &program)
{
    return program.contains(QLatin1Char('/')) || program.contains(QDir::separator())
               ? AbsolutePath(program)
               : program;
}

// A refusal is thrown where it is met; ParseOptions returns it.
LauncherOptions ReadOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    DefineOptions(parser);
    // The words are captured by value, since the refusal outlives this call and its parser.
    if (!parser.parse(arguments))
        throw OptionsRefusal([arguments] { return QtRefusal(arguments); });
    if (!parser.positionalArguments().isEmpty())
        throw OptionsRefusal([argument = parser.positionalArguments().constFirst()] {
            return Texts::tr("unexpected argument '%1'").arg(argument);
        });

    LauncherOptions options;
    // Asking for help does not end the reading: "--help" beside a bad value is still refused.
    options.help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    options.json = parser.isSet(QStringLiteral("json"));
    options.headless = options.json || parser.isSet(QStringLiteral("headless"));
    options.gameDir = AbsolutePath(parser.value(QStringLiteral("game-dir")));
    options.mod = OptionalValue(parser, "mod");
    options.modArgs = OptionalValue(parser, "mod-args");
    options.map = OptionalValue(parser, "map");
    // Checked here, so that a bad name is refused before any session is started.
    if (options.map && !IsMapName(*options.map))
        throw OptionsRefusal([map = *options.map] { return NotAMapName(map); });
    if (const auto gameExe = OptionalValue(parser, "game-exe"))
        options.gameExe = ProgramPath(*gameExe);
    // The field is 64 bits wide, but the base may not exceed 2147483647, the highest signed 32-bit
    // number.
    if (parser.isSet(QStringLiteral("dmflags")))
        options.dmFlags =
            WholeNumber(parser, QStringLiteral("dmflags"), std::numeric_limits<qint32>::max());
    options.plugin = AbsolutePath(parser.value(QStringLiteral("plugin")));
    options.screenshot = AbsolutePath(parser.value(QStringLiteral("screenshot")));
    options.screenshotDialog = AbsolutePath(parser.value(QStringLiteral("screenshot-dialog")));
    // Walks the table, not the command line: "--arena 1 --skill 5" gives Skill, then Arena.
    // Options not given add no entry, so the session leaves their loaded values alone.
    for (const PanelOption &option : kPanelOptions) {
        const QString flag = QLatin1String(option.flag);
        if (parser.isSet(flag))
            options.panel.append(
                {QLatin1String(option.key), int(WholeNumber(parser, flag, option.max))});
    }
    return options;
}

} // namespace

ParsedOptions ParseOptions(const QStringList &arguments)
{
    try {
        return ReadOptions(arguments);
    } catch (const OptionsRefusal &refusal) {
        // Only refusals become a result; any other exception passes through to the caller.
        return refusal;
    }
}

QString HelpText()
{
    // Nothing is parsed here; the descriptions come out in the language installed at the time of
    // the call.
    QCommandLineParser parser;
    DefineOptions(parser);
    return parser.helpText();
}

} // namespace KorvaleLauncher
