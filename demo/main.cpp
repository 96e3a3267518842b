// A first look at the library from the command line: a few procedures and their results.
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/TextFunctions.h>

#include <QCoreApplication>
#include <QTextStream>

using namespace KorvaleAddin::Common_Procudures;
using KorvaleAddin::TextFunctions::ReplaceText;

namespace {

// Takes its text by value because replace changes it in place. Tabs are spelled out so that they
// can be told from blanks in the output.
QString shown(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('\t'), QLatin1String("<tab>")) +
           QLatin1Char('"');
}

// A bare string literal would choose this overload, since a pointer converts to bool before it
// converts to QString; pass text as a QString.
QString shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // The two blanks become two tabs beside the two already there, and collapsing pairs then
    // leaves "Bot1", "pl_jc.def", "jc_base3" and "5" with one tab between neighbours.
    const QString rosterLine = QStringLiteral("Bot1  pl_jc.def\t\tjc_base3 5");
    const QString tabbed = ReplaceText(rosterLine, QStringLiteral(" "), QStringLiteral("\t"));
    out << "Roster line          " << shown(rosterLine) << "\n"
        << "  blanks to tabs     " << shown(tabbed) << "\n"
        << "  runs collapsed     "
        << shown(ReplaceText(tabbed, QStringLiteral("\t\t"), QStringLiteral("\t"))) << "\n";

    out << "WildcardMatch(\"pl_jc.def\", \"pl_*.def\")      "
        << shown(WildcardMatch(QStringLiteral("pl_jc.def"), QStringLiteral("pl_*.def"))) << "\n"
        << "WildcardMatch(\"skill7\", \"skill#\")           "
        << shown(WildcardMatch(QStringLiteral("skill7"), QStringLiteral("skill#"))) << "\n";

    // Not const, because TakeToken takes each token off the front of it; the loop below ends only
    // once nothing is left.
    QString colours = QStringLiteral("red,green,blue");
    out << "TakeToken on \"red,green,blue\" with \",\":";
    while (!colours.isEmpty())
        out << " " << shown(TakeToken(colours, QStringLiteral(",")));
    out << "\n";

    const QString path = QStringLiteral("c:\\games\\Talmire\\botnames.cfg");
    out << "FolderOf / FileNameOf " << shown(FolderOf(path)) << " " << shown(FileNameOf(path))
        << "\n"
        << "GetKeyValue(\"name\")   "
        << shown(GetKeyValue(QStringLiteral("name"), QStringLiteral("name \"Big Bot\" skill 3"), 1,
                             QStringLiteral("none")))
        << "\n";
    return 0;
}
