/*
 * Forwards a launcher's calls to the library's free functions and hosted controls, and turns the
 * library's Error exceptions into a number and a description that the caller can inspect. Calls
 * that take an AddinError run inside Guarded. Those that need a certain kind of widget narrow the
 * QWidget first, inside the same guard, so a wrong widget is reported like any other Error. The
 * object keeps no state of its own.
 */
#include "KorvaleAddinPlugin.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/PropertyBag.h>
#include <KorvaleAddin/TaLmIrE.h>
#include <KorvaleAddin/Translations.h>

namespace KorvaleAddin {

namespace {

// The library reports failures as Error exceptions; across the plugin boundary they
// travel as values, so a launcher built apart from the library never has to catch them.
template <typename Result, typename Call>
Result Guarded(AddinError &error, Result failed, Call call)
{
    // Cleared first, so an error object reused after a failed call does not make a successful one
    // look failed.
    error = AddinError();
    try {
        return call();
    } catch (const Error &e) {
        error = AddinError{e.number(), e.description()};
        // An empty roster and a failed Roster call both return an empty list, so error is what
        // tells them apart.
        return failed;
    }
}

// control as the kind a call needs; anything else is error 438, saying what was needed.
template <typename Kind> Kind &As(QWidget &control, const char *needed)
{
    // A plain QPushButton, for example, casts to null here, and Hosted then reports "'QPushButton'
    // is not a control of this library".
    auto *kind = qobject_cast<Kind *>(&control);
    if (!kind)
        throw Error(ErrorNumber::ObjectDoesntSupportProperty,
                    QStringLiteral("'%1' is not %2")
                        .arg(control.metaObject()->className(), QLatin1String(needed)));
    return *kind;
}

HostedControl &Hosted(QWidget &control)
{
    return As<HostedControl>(control, "a control of this library");
}

TaLmIrE &Page(QWidget &control)
{
    return As<TaLmIrE>(control, "the page KorvaleAddin.TaLmIrE");
}

} // namespace

QStringList KorvaleAddinPlugin::ControlNames() const
{
    // Qualified because the bare name would find this member first and call it without end;
    // SetMessageAnswering and MessagesShownByLastCall need the same.
    return KorvaleAddin::ControlNames();
}

QWidget *KorvaleAddinPlugin::CreateControl(const QString &name, QWidget *parent, AddinError &error)
{
    // The result type is spelled out, since nullptr would make Guarded deduce std::nullptr_t.
    return Guarded<QWidget *>(error, nullptr,
                              [&] { return KorvaleAddin::CreateControl(name, parent); });
}

QVariant KorvaleAddinPlugin::CallByName(QObject &control, const QString &member, CallType type,
                                        QVariantList &args, AddinError &error)
{
    return Guarded(error, QVariant(),
                   [&] { return KorvaleAddin::CallByName(control, member, type, args); });
}

QByteArray KorvaleAddinPlugin::WriteProperties(QWidget &control, AddinError &error)
{
    return Guarded(error, QByteArray(), [&] {
        PropertyBag bag;
        Hosted(control).WriteProperties(bag);
        return bag.ToByteArray();
    });
}

bool KorvaleAddinPlugin::ReadProperties(QWidget &control, const QByteArray &saved,
                                        AddinError &error)
{
    return Guarded(error, false, [&] {
        // Narrowed before saved is looked at, so a foreign widget is refused even when there is
        // nothing to read.
        HostedControl &hosted = Hosted(control);
        if (saved.isEmpty())
            hosted.InitProperties();
        else
            hosted.ReadProperties(PropertyBag::FromByteArray(saved));
        return true;
    });
}

bool KorvaleAddinPlugin::InstallTranslations(const QLocale &locale)
{
    return installTranslations(locale);
}

void KorvaleAddinPlugin::SetMessageAnswering(MessageAnswering answering)
{
    KorvaleAddin::SetMessageAnswering(answering);
}

bool KorvaleAddinPlugin::SetOption(QWidget &page, const QString &key, const QString &text,
                                   AddinError &error)
{
    return Guarded(error, false, [&] {
        Page(page).SetOption(key, text);
        return true;
    });
}

QStringList KorvaleAddinPlugin::Roster(QWidget &page, AddinError &error)
{
    return Guarded(error, QStringList(), [&] { return Page(page).Roster(); });
}

bool KorvaleAddinPlugin::ClearRoster(QWidget &page, AddinError &error)
{
    return Guarded(error, false, [&] {
        Page(page).ClearRoster();
        return true;
    });
}

bool KorvaleAddinPlugin::AddBotByUser(QWidget &page, AddinError &error)
{
    return Guarded(error, false, [&] {
        Page(page).AddBotByUser();
        return true;
    });
}

QString KorvaleAddinPlugin::DamagedSettingsFile(QWidget &page, AddinError &error)
{
    return Guarded(error, QString(), [&] { return Page(page).DamagedSettingsFile(); });
}

bool KorvaleAddinPlugin::OnModDirChosen(QWidget &page, QObject &context,
                                        std::function<void(const QString &)> chosen,
                                        AddinError &error)
{
    return Guarded(error, false, [&] {
        // The connection ends when either page or context is destroyed. Each call adds another
        // one, so registering twice makes a choice run both callbacks.
        QObject::connect(&Page(page), &TaLmIrE::ModDirChosen, &context, std::move(chosen));
        return true;
    });
}

QStringList KorvaleAddinPlugin::MessagesShownByLastCall()
{
    return KorvaleAddin::MessagesShownByLastCall();
}

} // namespace KorvaleAddin
