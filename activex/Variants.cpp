#include "Variants.h"

#include "Failures.h"

#include <QFont>
#include <QString>
#include <limits>
#include <olectl.h>
#include <optional>

namespace KorvaleAddin::ActiveX {

namespace {

BSTR NewString(const QString &text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

/// The whole text of a BSTR, NUL characters within it included.
QString TextOf(BSTR text)
{
    return QString::fromWCharArray(text, int(SysStringLen(text)));
}

Error TypeMismatch()
{
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

/// value changed in place to type as automation converts, True and False as words.
void Change(VARIANT &value, VARTYPE type)
{
    const HRESULT changed = VariantChangeType(&value, &value, VARIANT_ALPHABOOL, type);
    if (changed == DISP_E_OVERFLOW)
        throw Error(ErrorNumber::Overflow, QStringLiteral("Overflow"));
    if (FAILED(changed))
        throw TypeMismatch();
}

/// A copy of the value that given holds, through the caller's reference where it is one.
void Dereference(const VARIANT &given, VARIANT &plain)
{
    const VARIANT *value = &given;
    if (V_VT(value) == (VT_BYREF | VT_VARIANT)) {
        value = V_VARIANTREF(value);
        // A reference to a reference is no value automation passes.
        if (!value || (V_VT(value) & VT_BYREF))
            throw TypeMismatch();
    }
    if (IsNullReference(*value) || FAILED(VariantCopyInd(&plain, const_cast<VARIANT *>(value))))
        throw TypeMismatch();
}

/// The font that object is, when it is one.
std::optional<QFont> FontOf(IUnknown *object)
{
    IFont *font = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IFont, reinterpret_cast<void **>(&font))))
        return std::nullopt;
    BSTR name = nullptr;
    CY size = {};
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strikethrough = FALSE;
    font->get_Name(&name);
    font->get_Size(&size);
    font->get_Bold(&bold);
    font->get_Italic(&italic);
    font->get_Underline(&underline);
    font->get_Strikethrough(&strikethrough);
    font->Release();
    QFont qfont(TextOf(name));
    SysFreeString(name);
    qfont.setPointSizeF(double(size.int64) / 10000.0); // a currency: points in ten thousandths
    qfont.setBold(bold);
    qfont.setItalic(italic);
    qfont.setUnderline(underline);
    qfont.setStrikeOut(strikethrough);
    return qfont;
}

/// A new font object of automation's for font, or nothing.
IDispatch *NewFont(const QFont &font)
{
    const QString family = font.family();
    FONTDESC description = {};
    description.cbSizeofstruct = sizeof(description);
    description.lpstrName = const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(family.utf16()));
    description.cySize.int64 = qRound64(font.pointSizeF() * 10000.0);
    description.sWeight = SHORT(font.bold() ? FW_BOLD : FW_NORMAL);
    description.sCharset = DEFAULT_CHARSET;
    description.fItalic = font.italic();
    description.fUnderline = font.underline();
    description.fStrikethrough = font.strikeOut();
    IDispatch *object = nullptr;
    if (FAILED(
            OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void **>(&object))))
        return nullptr;
    return object;
}

bool IsObject(const VARIANT &value)
{
    return V_VT(&value) == VT_DISPATCH || V_VT(&value) == VT_UNKNOWN;
}

/// An object's default value (its member DISPID_VALUE), as automation reads an object where
/// it wants a value.
void DefaultValue(IDispatch *object, VARIANT &value)
{
    DISPPARAMS none = {};
    if (!object || FAILED(object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                         DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)))
        throw TypeMismatch();
}

/// value as it is: a text, a flag, a whole number, a double (also for a currency or a
/// date), a font, or nothing for Empty; any other object by its default value.
QVariant AnyValue(VARIANT &value, bool objectAllowed = true)
{
    switch (V_VT(&value)) {
    case VT_EMPTY:
        return {};
    case VT_BSTR:
        return TextOf(V_BSTR(&value));
    case VT_BOOL:
        return V_BOOL(&value) != VARIANT_FALSE;
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
        Change(value, VT_I4);
        return int(V_I4(&value));
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
        Change(value, VT_I8);
        return qlonglong(V_I8(&value));
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
    case VT_DATE:
        Change(value, VT_R8);
        return V_R8(&value);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (const std::optional<QFont> font = FontOf(V_UNKNOWN(&value)))
            return *font;
        if (objectAllowed && V_VT(&value) == VT_DISPATCH) {
            OwnedVariant inner;
            DefaultValue(V_DISPATCH(&value), inner.value);
            return AnyValue(inner.value, false);
        }
        throw TypeMismatch();
    default: // an array, an error value, a record
        throw TypeMismatch();
    }
}

/// A colour's 32 bits from any number that has them, signed or not.
quint32 ColourBits(VARIANT &value)
{
    Change(value, VT_I8);
    const LONGLONG number = V_I8(&value);
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
        throw Error(ErrorNumber::Overflow, QStringLiteral("Overflow"));
    return quint32(number);
}

QFont FontArgument(const VARIANT &value)
{
    if (IsObject(value)) {
        if (const std::optional<QFont> font = FontOf(V_UNKNOWN(&value)))
            return *font;
    }
    throw Error(ErrorNumber::InvalidPropertyValue,
                QStringLiteral("Invalid property value: a font object is wanted"));
}

} // namespace

QVariant ArgumentValue(const VARIANT &given, VARTYPE type)
{
    OwnedVariant value;
    Dereference(given, value.value);
    if (V_VT(&value.value) == VT_NULL)
        throw Error(AutomationError::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    switch (type) {
    case VT_VARIANT:
        return AnyValue(value.value);
    case VT_DISPATCH:
        return FontArgument(value.value);
    case VT_UI4:
        return ColourBits(value.value);
    default:
        break;
    }
    Change(value.value, type);
    switch (type) {
    case VT_BSTR:
        return TextOf(V_BSTR(&value.value));
    case VT_BOOL:
        return V_BOOL(&value.value) != VARIANT_FALSE;
    case VT_I2:
        return QVariant::fromValue(short(V_I2(&value.value)));
    case VT_I4:
        return int(V_I4(&value.value));
    case VT_R8:
        return V_R8(&value.value);
    default:
        throw TypeMismatch();
    }
}

VARIANT ToVariant(const QVariant &value)
{
    VARIANT variant;
    VariantInit(&variant);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        V_VT(&variant) = VT_BSTR;
        V_BSTR(&variant) = NewString(value.toString());
        break;
    case QMetaType::Bool:
        V_VT(&variant) = VT_BOOL;
        V_BOOL(&variant) = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case QMetaType::Short:
        V_VT(&variant) = VT_I2;
        V_I2(&variant) = value.value<short>();
        break;
    case QMetaType::Int:
    case QMetaType::UInt: // a colour: its 32 bits as they are
        V_VT(&variant) = VT_I4;
        V_I4(&variant) = LONG(value.toUInt());
        break;
    case QMetaType::LongLong:
        V_VT(&variant) = VT_I8;
        V_I8(&variant) = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        V_VT(&variant) = VT_R8;
        V_R8(&variant) = value.toDouble();
        break;
    case QMetaType::QFont:
        if (IDispatch *font = NewFont(value.value<QFont>())) {
            V_VT(&variant) = VT_DISPATCH;
            V_DISPATCH(&variant) = font;
        }
        break;
    default:
        if (value.isValid() && value.canConvert<QString>()) {
            V_VT(&variant) = VT_BSTR;
            V_BSTR(&variant) = NewString(value.toString());
        }
        break;
    }
    return variant;
}

void WriteBack(const VARIANT &reference, const QVariant &value)
{
    OwnedVariant written;
    written.value = ToVariant(value);
    if (V_VT(&reference) == (VT_BYREF | VT_VARIANT)) {
        VARIANT &variable = *V_VARIANTREF(&reference);
        const VARTYPE own = V_VT(&variable);
        // A variable that held no value takes the value's own kind, as does one whose kind
        // the value does not convert to.
        if (own != VT_EMPTY && own != VT_NULL)
            VariantChangeType(&written.value, &written.value, VARIANT_ALPHABOOL, own);
        VariantClear(&variable);
        variable = written.value;
        V_VT(&written.value) = VT_EMPTY; // the caller's now
        return;
    }
    const VARTYPE type = V_VT(&reference) & ~VT_BYREF;
    Change(written.value, type);
    switch (type) {
    case VT_BSTR:
        SysFreeString(*V_BSTRREF(&reference));
        *V_BSTRREF(&reference) = V_BSTR(&written.value);
        V_VT(&written.value) = VT_EMPTY; // the caller's now
        return;
    case VT_BOOL:
        *V_BOOLREF(&reference) = V_BOOL(&written.value);
        return;
    case VT_I2:
        *V_I2REF(&reference) = V_I2(&written.value);
        return;
    case VT_I4:
        *V_I4REF(&reference) = V_I4(&written.value);
        return;
    case VT_R8:
        *V_R8REF(&reference) = V_R8(&written.value);
        return;
    default:
        throw TypeMismatch();
    }
}

bool IsMissing(const VARIANT &variant)
{
    return V_VT(&variant) == VT_ERROR && V_ERROR(&variant) == DISP_E_PARAMNOTFOUND;
}

bool IsNullReference(const VARIANT &variant)
{
    return (V_VT(&variant) & VT_BYREF) && !V_BYREF(&variant);
}

} // namespace KorvaleAddin::ActiveX
