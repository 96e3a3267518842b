#include "ControlRegistry.h"

#include "common/Errors.h"

#include <QHash>

namespace KorvaleAddin {

namespace {

// Reached through a function so that registrars in other sources find it built,
// whatever order the library's static objects are made in.
QHash<QString, ControlRegistry::Factory> &Factories()
{
    static QHash<QString, ControlRegistry::Factory> factories;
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
    Factories().insert(Key(name), factory);
}

HostedControl *CreateControl(const QString &name, QWidget *parent)
{
    const ControlRegistry::Factory factory = Factories().value(Key(name));
    if (!factory)
        throw Errors::CantCreateObject(name);
    return factory(parent);
}

} // namespace KorvaleAddin
