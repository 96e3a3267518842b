#pragma once

#include <QVariant>
#include <oaidl.h>

// Automation's values and Qt's: what a container passes to a member and gets back.
namespace KorvaleAddin::ActiveX {

/// A VARIANT that clears itself.
struct OwnedVariant
{
    OwnedVariant() { VariantInit(&value); }
    OwnedVariant(const OwnedVariant &) = delete;
    OwnedVariant &operator=(const OwnedVariant &) = delete;
    ~OwnedVariant() { VariantClear(&value); }

    VARIANT value;
};

/**
 * given as an argument of type (a member's parameter type as its type information declares
 * it), converted as automation converts: through the caller's reference, an object by its
 * default value, Empty as "" or 0, a number or a date to text, a text to a number. VT_UI4
 * is a colour, which takes the 32 bits of a signed number as they stand (system colours are
 * "negative" to scripts); VT_DISPATCH is a font, which takes a font object alone; VT_VARIANT
 * takes any text, flag, number, date or font as it is, and Empty as nothing (an invalid
 * QVariant). Refused with Error: Null (94, Invalid use of Null), a reference to a reference,
 * an array, an error value or whatever else does not convert (13, Type mismatch), a number
 * beyond the type (6, Overflow), anything but a font for a font (380, Invalid property
 * value).
 */
QVariant ArgumentValue(const VARIANT &given, VARTYPE type);

/// value as a variant of its own kind: a BSTR, a VARIANT_BOOL, a 16-bit or 32-bit whole
/// number, a double, a font object; nothing (VT_EMPTY) for an invalid value. The caller
/// clears it.
VARIANT ToVariant(const QVariant &value);

/// Writes value back through the caller's reference that reference holds: a typed reference
/// in its type (an Error when value does not convert to it), a reference to a variant in the
/// type the variant holds where value converts to it, else in value's own kind.
void WriteBack(const VARIANT &reference, const QVariant &value);

/// True for an optional argument that the caller left out.
bool IsMissing(const VARIANT &variant);
/// True for a reference whose pointer is null, which no caller may pass.
bool IsNullReference(const VARIANT &variant);

} // namespace KorvaleAddin::ActiveX
