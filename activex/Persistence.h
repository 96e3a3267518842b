#pragma once

#include <QObject>
#include <QStringList>
#include <ocidl.h>

namespace KorvaleAddin {
class HostedControl;
}

// A control's saved properties in a container's own stores: a property bag of names and
// variants (as text forms keep them), or a stream (as binary forms do).
namespace KorvaleAddin::ActiveX::Persistence {

/// The names of control's saved properties: the writable properties of its own class.
QStringList SavedNames(const QObject &control);

/// Reads control's saved properties from bag, a name that bag does not hold giving its
/// default. The failure's code when a value does not fit; the control is then unchanged.
HRESULT Load(HostedControl &control, IPropertyBag &bag, IErrorLog *log);
/// Writes control's saved properties into bag, leaving out those at their default.
HRESULT Save(const HostedControl &control, IPropertyBag &bag);

HRESULT Load(HostedControl &control, IStream &stream);
HRESULT Save(const HostedControl &control, IStream &stream);
/// The most bytes that Save writes into a stream for control.
ULARGE_INTEGER SizeMax(const HostedControl &control);

} // namespace KorvaleAddin::ActiveX::Persistence
