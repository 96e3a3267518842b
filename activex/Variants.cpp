#include "Variants.h"

#include <QFont>
#include <QMetaProperty>
#include <QString>
#include <olectl.h>

namespace KorvaleAddin::ActiveX {

namespace {

BSTR NewString(const QString &text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

/// variant changed in place to type; false when it does not convert.
bool ChangeTo(VARIANT &variant, VARTYPE type)
{
    return SUCCEEDED(VariantChangeType(&variant, &variant, 0, type));
}

/// The font that object is, when it is one.
QVariant FontOf(IUnknown *object)
{
    IFont *font = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IFont, reinterpret_cast<void **>(&font))))
        return {};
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
    QFont qfont(QString::fromWCharArray(name, SysStringLen(name)));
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

} // namespace

QVariant FromVariant(const VARIANT &variant)
{
    VARIANT plain;
    VariantInit(&plain);
    if (FAILED(VariantCopyInd(&plain, const_cast<VARIANT *>(&variant))))
        return {};
    QVariant value;
    switch (V_VT(&plain)) {
    case VT_BSTR:
        value = QString::fromWCharArray(V_BSTR(&plain), SysStringLen(V_BSTR(&plain)));
        break;
    case VT_BOOL:
        value = V_BOOL(&plain) != VARIANT_FALSE;
        break;
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
        if (ChangeTo(plain, VT_I4))
            value = int(V_I4(&plain));
        break;
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
        if (ChangeTo(plain, VT_I8))
            value = qlonglong(V_I8(&plain));
        break;
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
        if (ChangeTo(plain, VT_R8))
            value = V_R8(&plain);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        value = FontOf(V_UNKNOWN(&plain));
        break;
    default: // empty, null, left out, or of a kind no member takes
        break;
    }
    VariantClear(&plain);
    return value;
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

bool WriteBack(const VARIANT &variant, const QVariant &value)
{
    if (!(V_VT(&variant) & VT_BYREF))
        return true;
    const VARTYPE type = V_VT(&variant) & ~VT_BYREF;
    VARIANT converted = ToVariant(value);
    if (type == VT_VARIANT) {
        VariantClear(V_VARIANTREF(&variant));
        *V_VARIANTREF(&variant) = converted;
        return true;
    }
    const bool fits = ChangeTo(converted, type);
    if (fits) {
        switch (type) {
        case VT_BSTR:
            SysFreeString(*V_BSTRREF(&variant));
            *V_BSTRREF(&variant) = V_BSTR(&converted);
            V_VT(&converted) = VT_EMPTY; // the reference owns the string now
            break;
        case VT_BOOL:
            *V_BOOLREF(&variant) = V_BOOL(&converted);
            break;
        case VT_I2:
            *V_I2REF(&variant) = V_I2(&converted);
            break;
        case VT_I4:
            *V_I4REF(&variant) = V_I4(&converted);
            break;
        case VT_R4:
            *V_R4REF(&variant) = V_R4(&converted);
            break;
        case VT_R8:
            *V_R8REF(&variant) = V_R8(&converted);
            break;
        default:
            VariantClear(&converted);
            return false;
        }
    }
    VariantClear(&converted);
    return fits;
}

QVariant PropertyValue(const QObject &control, const QString &name, const QVariant &value)
{
    const QMetaObject *meta = control.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QLatin1String(property.name()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (property.metaType().id() == QMetaType::UInt && value.metaType().id() == QMetaType::Int)
            return quint32(value.toInt());
        break;
    }
    return value;
}

bool IsMissing(const VARIANT &variant)
{
    return V_VT(&variant) == VT_ERROR && V_ERROR(&variant) == DISP_E_PARAMNOTFOUND;
}

} // namespace KorvaleAddin::ActiveX
