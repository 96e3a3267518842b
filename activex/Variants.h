#pragma once

#include <QObject>
#include <QVariant>
#include <oaidl.h>

// Automation's values and Qt's: what a container passes to a member and gets back.
namespace KorvaleAddin::ActiveX {

/// The value that variant holds, through a reference where it is one. Strings, flags and
/// numbers become QString, bool, and int or double; an empty or left-out argument an
/// invalid QVariant.
QVariant FromVariant(const VARIANT &variant);

/// value as a variant of its own kind: a BSTR, a VARIANT_BOOL, a 16-bit or 32-bit whole
/// number, a double; nothing (VT_EMPTY) for an invalid value. The caller clears it.
VARIANT ToVariant(const QVariant &value);

/// Writes value back through the reference that variant holds, in the type the reference
/// has (a VARIANT reference takes value's own kind). False when value does not convert.
bool WriteBack(const VARIANT &variant, const QVariant &value);

/// value as control's property name takes it: a colour comes from automation as the 32 bits
/// of a signed number (system colours are "negative"), which are its bits as they stand.
QVariant PropertyValue(const QObject &control, const QString &name, const QVariant &value);

/// True for an optional argument that the caller left out.
bool IsMissing(const VARIANT &variant);

} // namespace KorvaleAddin::ActiveX
