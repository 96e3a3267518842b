#pragma once

#include <QObject>
#include <QStringList>
#include <ocidl.h>

namespace KorvaleAddin {
class HostedControl;
}

// A control's saved properties in a container's own stores: a property bag of names and
// variants (as text forms keep them), or a stream (as binary forms do). What a form holds
// may come from anyone: a value that does not fit is refused with an Error, and the control
// then stays as it was.
namespace KorvaleAddin::ActiveX {
class Automation;
}

namespace KorvaleAddin::ActiveX::Persistence {

/// The names of control's saved properties: the writable properties of its own class.
QStringList SavedNames(const QObject &control);

/// Reads control's saved properties from bag, a name that bag does not hold giving its
/// default; automation, the control's interface, tells which of them are colours. A value
/// refused is told to log, when there is one, under the property's name.
void Load(HostedControl &control, IPropertyBag &bag, IErrorLog *log, const Automation &automation);
/// Writes control's saved properties into bag, leaving out those at their default.
HRESULT Save(const HostedControl &control, IPropertyBag &bag);

/// Reads control's saved properties from stream, at its position; the stream is left just
/// after them.
void Load(HostedControl &control, IStream &stream);
HRESULT Save(const HostedControl &control, IStream &stream);
/// The most bytes that Save writes into a stream for control.
ULARGE_INTEGER SizeMax(const HostedControl &control);

} // namespace KorvaleAddin::ActiveX::Persistence
