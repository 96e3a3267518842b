#pragma once

#include <KorvaleAddin/ControlHosting.h>

#include <QString>

// Creation by name without this layer knowing any control: each public control's source
// registers its factory when the library loads.
namespace KorvaleAddin::ControlRegistry {

using Factory = HostedControl *(*)(QWidget *parent);

/// Makes CreateControl(name) use factory; names match without regard to case.
void Register(const QString &name, Factory factory);

/**
 * Registers Control under a name for as long as the library is loaded.
 * @code
 * // in TaLmIrE.cpp
 * namespace {
 * const ControlRegistry::Registrar<TaLmIrE> registrar("KorvaleAddin.TaLmIrE");
 * }
 * @endcode
 */
template <typename Control> class Registrar
{
public:
    explicit Registrar(const char *name)
    {
        Register(QString::fromLatin1(name),
                 [](QWidget *parent) -> HostedControl * { return new Control(parent); });
    }
};

} // namespace KorvaleAddin::ControlRegistry
