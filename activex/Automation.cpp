#include "Automation.h"

#include "Variants.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <algorithm>
#include <vector>

namespace KorvaleAddin::ActiveX {

namespace {

BSTR NewString(const QString &text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

CallType CallTypeOf(INVOKEKIND kind)
{
    switch (kind) {
    case INVOKE_PROPERTYGET:
        return CallType::Get;
    case INVOKE_PROPERTYPUT:
    case INVOKE_PROPERTYPUTREF:
        return CallType::Let;
    default:
        return CallType::Method;
    }
}

} // namespace

HRESULT ResultOf(const Error &error)
{
    const int number = error.number();
    return number > 0 && number <= 0xFFFF ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number)
                                          : E_FAIL;
}

Automation::Automation(ITypeInfo *info, const QString &source) : m_info(info), m_source(source)
{
    m_info->AddRef();
    TYPEATTR *attributes = nullptr;
    if (FAILED(m_info->GetTypeAttr(&attributes)))
        return;
    m_interface = attributes->guid;
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        FUNCDESC *function = nullptr;
        if (FAILED(m_info->GetFuncDesc(index, &function)))
            continue;
        BSTR name = nullptr;
        UINT names = 0;
        if (!(function->wFuncFlags & FUNCFLAG_FRESTRICTED) &&
            SUCCEEDED(m_info->GetNames(function->memid, &name, 1, &names)) && names == 1) {
            Member &member = m_members[function->memid];
            member.name = QString::fromWCharArray(name, SysStringLen(name));
            member.property = function->invkind != INVOKE_FUNC;
            for (SHORT i = 0; i < function->cParams; ++i) {
                const USHORT flags = function->lprgelemdescParam[i].paramdesc.wParamFlags;
                if (flags & PARAMFLAG_FRETVAL)
                    continue; // the result, no argument of the caller's
                ++member.maxArguments;
                if (!(flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)))
                    ++member.minArguments;
            }
        }
        SysFreeString(name);
        m_info->ReleaseFuncDesc(function);
    }
    m_info->ReleaseTypeAttr(attributes);
}

Automation::~Automation()
{
    m_info->Release();
}

HRESULT Automation::IdsOfNames(LPOLESTR *names, UINT count, DISPID *ids) const
{
    // The type information matches names without regard to case.
    return m_info->GetIDsOfNames(names, count, ids);
}

HRESULT Automation::Invoke(QObject &control, DISPID id, WORD flags, DISPPARAMS *params,
                           VARIANT *result, EXCEPINFO *exception, UINT *argumentError) const
{
    Q_UNUSED(argumentError);
    const auto found = m_members.constFind(id);
    if (found == m_members.cend() || !params)
        return DISP_E_MEMBERNOTFOUND;
    const Member &member = *found;
    INVOKEKIND kind = INVOKE_FUNC;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (!member.property)
            return DISP_E_MEMBERNOTFOUND;
        if (params->cArgs != 1 || params->cNamedArgs != 1 ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_BADPARAMCOUNT;
        kind = (flags & DISPATCH_PROPERTYPUTREF) ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYPUT;
    } else {
        if (params->cNamedArgs)
            return DISP_E_NONAMEDARGS;
        kind = member.property ? INVOKE_PROPERTYGET : INVOKE_FUNC;
        const UINT least = member.property ? 0 : UINT(member.minArguments);
        const UINT most = member.property ? 0 : UINT(member.maxArguments);
        if (params->cArgs < least || params->cArgs > most)
            return DISP_E_BADPARAMCOUNT;
    }
    // Automation hands the arguments over last first.
    std::vector<VARIANT> args(params->rgvarg, params->rgvarg + params->cArgs);
    std::reverse(args.begin(), args.end());
    try {
        Run(control, member, kind, args.data(), UINT(args.size()), result);
        return S_OK;
    } catch (const Error &error) {
        if (!exception) {
            Report(error);
            return ResultOf(error);
        }
        Describe(error, *exception);
        return DISP_E_EXCEPTION;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT Automation::Call(QObject &control, const wchar_t *name, INVOKEKIND kind, VARIANT *args,
                         UINT count, VARIANT *result) const
{
    DISPID id = DISPID_UNKNOWN;
    auto *names = const_cast<LPOLESTR>(name);
    if (FAILED(IdsOfNames(&names, 1, &id)) || !m_members.contains(id))
        return E_UNEXPECTED;
    try {
        Run(control, m_members.value(id), kind, args, count, result);
        return S_OK;
    } catch (const Error &error) {
        Report(error);
        return ResultOf(error);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

void Automation::Run(QObject &control, const Member &member, INVOKEKIND kind, VARIANT *args,
                     UINT count, VARIANT *result) const
{
    // Optional arguments left out at the end are not passed: the member's own default holds.
    while (count && IsMissing(args[count - 1]))
        --count;
    QVariantList arguments;
    for (UINT i = 0; i < count; ++i)
        arguments.append(FromVariant(args[i]));
    if (kind == INVOKE_PROPERTYPUT && count == 1)
        arguments[0] = PropertyValue(control, member.name, arguments[0]);
    const QVariant value = CallByName(control, member.name, CallTypeOf(kind), arguments);
    for (UINT i = 0; i < count; ++i) {
        if (!WriteBack(args[i], arguments.value(int(i))))
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    if (result)
        *result = ToVariant(value);
}

void Automation::Describe(const Error &error, EXCEPINFO &exception) const
{
    exception = EXCEPINFO();
    exception.scode = ResultOf(error);
    exception.bstrSource = NewString(m_source);
    exception.bstrDescription = NewString(error.description());
}

void Automation::Report(const Error &error) const
{
    ICreateErrorInfo *creating = nullptr;
    if (FAILED(CreateErrorInfo(&creating)))
        return;
    creating->SetGUID(m_interface);
    creating->SetSource(const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(m_source.utf16())));
    creating->SetDescription(
        const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(error.description().utf16())));
    IErrorInfo *info = nullptr;
    if (SUCCEEDED(creating->QueryInterface(IID_IErrorInfo, reinterpret_cast<void **>(&info)))) {
        SetErrorInfo(0, info);
        info->Release();
    }
    creating->Release();
}

} // namespace KorvaleAddin::ActiveX
