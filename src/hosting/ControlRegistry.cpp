#include "ControlRegistry.h"

#include "common/StandardErrors.h"

#include <QHash>

namespace KorvaleAddin {

namespace {

struct Registered
{
    QString name; ///< as it was registered
    ControlRegistry::Factory factory = nullptr;
};

// By the case-folded name. Reached through a function so that registrars in other sources
// find it built, whatever order the library's static objects are made in.
QHash<QString, Registered> &Factories()
{
    static QHash<QString, Registered> factories;
    return factories;
}

QString Key(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

void ControlRegistry::Register(const QString &name, Factory factory)
{
    Q_ASSERT_X(!Factories().contains(Key(name)), "ControlRegistry::Register",
               "a control name is registered twice");
    Factories().insert(Key(name), {name, factory});
}

QStringList ControlNames()
{
    QStringList names;
    for (const Registered &registered : std::as_const(Factories()))
        names << registered.name;
    names.sort();
    return names;
}

HostedControl *CreateControl(const QString &name, QWidget *parent)
{
    const ControlRegistry::Factory factory = Factories().value(Key(name)).factory;
    if (!factory)
        throw StandardErrors::CantCreateObject(name);
    return factory(parent);
}

} // namespace KorvaleAddin
