// Uses the installed headers and library the way a launcher does.
#include <KorvaleAddin/Common_Procudures.h>
#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/TaLmIrE.h>

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first;
    // "offscreen" lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<KorvaleAddin::HostedControl> page(
        KorvaleAddin::CreateControl(QStringLiteral("KorvaleAddin.TaLmIrE")));
    const bool matches = KorvaleAddin::Common_Procudures::WildcardMatch(QStringLiteral("pl_jc.def"),
                                                                        QStringLiteral("pl_*.def"));
    // The exit code is 0 only if both checks hold; when the wildcard match fails, the page is not
    // looked at.
    return matches && static_cast<KorvaleAddin::TaLmIrE *>(page.get())->ComLineBeforeMap() ==
                          QStringLiteral("+set b_skill  1")
               ? 0
               : 1;
}
