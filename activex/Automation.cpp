/*
 * Carries calls from outside to a control's members by name, turning automation values into Qt
 * ones and back. The constructor builds a table from the contract, and both routes in use it:
 * Invoke finds a function by id and flags, Call by its vtable place. Either way Unfit first turns
 * away arguments that cannot fit, then Run converts them, calls the member and writes changed
 * references back. The two differ in how a failure is reported: Invoke can fill the caller's
 * exception structure, while Call leaves it to Guarded.
 */
#include "Automation.h"

#include "Failures.h"
#include "Variants.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>

#include <algorithm>
#include <vector>

namespace KorvaleAddin::ActiveX {

namespace {

BSTR NewString(const QString &text)
{
    // The length is passed explicitly, so a null character inside the text does not cut it short.
    // The string belongs to whoever receives it.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

CallType CallTypeOf(INVOKEKIND kind)
{
    // A set reaches the control as a Let too: automation tells the two writes apart, the call by
    // name does not.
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

/// True for an object, passed as it is or through the caller's reference.
bool HoldsObject(const VARIANT &value)
{
    const VARIANT *held = &value;
    if (V_VT(held) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(held))
        held = V_VARIANTREF(held);
    // The mask drops the by-reference bit, so VT_BYREF | VT_DISPATCH counts as an object just as
    // VT_DISPATCH does.
    const VARTYPE type = V_VT(held) & VT_TYPEMASK;
    return type == VT_DISPATCH || type == VT_UNKNOWN;
}

/// The automation type of a value of type.
VARTYPE AutomationType(Contract::Type type)
{
    switch (type) {
    case Contract::Type::Text:
        return VT_BSTR;
    case Contract::Type::Flag:
        return VT_BOOL;
    case Contract::Type::Short:
        return VT_I2;
    case Contract::Type::Double:
        return VT_R8;
    case Contract::Type::Single:
        return VT_R4;
    case Contract::Type::Colour:
        return VT_UI4;
    case Contract::Type::Font:
        return VT_DISPATCH;
    case Contract::Type::Any:
        return VT_VARIANT;
    case Contract::Type::None:
        break;
    }
    return VT_EMPTY;
}

} // namespace

const Automation::Function *Automation::Member::Find(INVOKEKIND kind) const
{
    for (const Function &function : functions) {
        if (function.kind == kind)
            return &function;
    }
    return nullptr;
}

const Automation::Function *Automation::Member::ForFlags(WORD flags, const VARIANT *written) const
{
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        // Set is taken by a member that sets objects alone; a write of an object goes to the
        // set where the member has no write, as containers write object properties either way.
        const bool object = written && HoldsObject(*written);
        // With the set flag alone, only a set will do. With both flags the value decides: an
        // object goes to the set, a number or text falls through to the write below.
        if ((flags & DISPATCH_PROPERTYPUTREF) && (!(flags & DISPATCH_PROPERTYPUT) || object))
            return Find(INVOKE_PROPERTYPUTREF);
        if (const Function *write = Find(INVOKE_PROPERTYPUT))
            return write;
        return object ? Find(INVOKE_PROPERTYPUTREF) : nullptr;
    }
    // A method wins over a read, whichever of the two flags came, because callers may pass both at
    // once when they cannot tell a call from a read.
    if (const Function *method = Find(INVOKE_FUNC))
        return method;
    return Find(INVOKE_PROPERTYGET);
}

Automation::Automation(std::span<const Contract::Member> members, ITypeInfo *info,
                       const QString &source)
    : m_info(info), m_source(source)
{
    // The object keeps its own reference until the destructor, so the caller may release its own
    // once construction is done.
    m_info->AddRef();
    TYPEATTR *attributes = nullptr;
    if (SUCCEEDED(m_info->GetTypeAttr(&attributes))) {
        m_interface = attributes->guid;
        m_info->ReleaseTypeAttr(attributes);
    }
    for (const Contract::Member &entry : members) {
        Function function;
        function.kind = InvokeKind(entry.kind);
        for (const Contract::Parameter &parameter : entry.parameters)
            function.parameters.append(
                {AutomationType(parameter.type), parameter.byReference, parameter.optional});
        // Entries with the same id gather in one member: a property's read and write become two
        // functions under one name.
        Member &member = m_members[entry.id];
        member.name = QString::fromUtf8(entry.name);
        member.functions.append(function);
    }
    // The table is whole: pointers into it stay valid.
    for (const Contract::Member &entry : members) {
        // A readable and writable property takes two places, which share the member but point to
        // different functions.
        const Member &member = *m_members.constFind(entry.id);
        m_places.emplace_back(&member, member.Find(InvokeKind(entry.kind)));
    }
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
    // A null array is accepted only where its count is zero; past this point the arrays are read
    // without further checks.
    if (!params || (params->cArgs && !params->rgvarg) ||
        (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    const auto found = m_members.constFind(id);
    if (found == m_members.cend())
        return DISP_E_MEMBERNOTFOUND;
    // Automation hands the arguments over last first; a write's one argument is its value.
    const Function *function = found->ForFlags(flags, params->cArgs ? params->rgvarg : nullptr);
    if (!function)
        return DISP_E_MEMBERNOTFOUND;
    const auto given = UINT(function->parameters.size());
    // A write must bring exactly one argument, marked as the property's value. The count is tested
    // before the first named id is read.
    if (function->kind == INVOKE_PROPERTYPUT || function->kind == INVOKE_PROPERTYPUTREF) {
        if (params->cArgs != 1 || params->cNamedArgs != 1 ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_BADPARAMCOUNT;
    } else {
        if (params->cNamedArgs)
            return DISP_E_NONAMEDARGS;
        // With three parameters of which one is optional, two or three arguments pass; one or four
        // are refused.
        const auto least =
            UINT(std::count_if(function->parameters.cbegin(), function->parameters.cend(),
                               [](const Parameter &p) { return !p.optional; }));
        if (params->cArgs < least || params->cArgs > given)
            return DISP_E_BADPARAMCOUNT;
    }
    // Reversing a copy leaves the caller's array in its order. The copy is shallow: strings still
    // belong to the caller, and references still lead to the caller's variables, so writing back
    // reaches them.
    std::vector<VARIANT> args(params->rgvarg, params->rgvarg + params->cArgs);
    std::reverse(args.begin(), args.end());
    UINT position = 0;
    if (const HRESULT unfit = Unfit(*function, args.data(), UINT(args.size()), &position);
        FAILED(unfit)) {
        // The index is reported in the caller's reversed order: of three arguments, the member's
        // first (position 0) is number 2 there.
        if (argumentError)
            *argumentError = UINT(args.size()) - 1 - position;
        return unfit;
    }
    const std::optional<Error> error =
        Raised([&] { Run(control, *found, *function, args.data(), UINT(args.size()), result); });
    if (!error)
        return S_OK;
    // A caller that passes no exception structure gets the failure's own code instead of
    // DISP_E_EXCEPTION.
    if (!exception)
        return Failed(*error, m_interface, m_source);
    Describe(*error, *exception);
    return DISP_E_EXCEPTION;
}

HRESULT Automation::Call(QObject &control, int place, VARIANT *args, UINT count,
                         VARIANT *result) const
{
    if (place < 0 || size_t(place) >= m_places.size())
        return E_UNEXPECTED;
    const auto [member, function] = m_places[size_t(place)];
    // Unfit and Run index the parameters by argument, so a surplus argument would read past the
    // list.
    if (count > UINT(function->parameters.size()))
        return E_UNEXPECTED;
    UINT position = 0;
    if (const HRESULT unfit = Unfit(*function, args, count, &position); FAILED(unfit))
        return unfit;
    return Guarded(m_interface, m_source, [&] {
        Run(control, *member, *function, args, count, result);
        return S_OK;
    });
}

VARTYPE Automation::WrittenType(const QString &name) const
{
    DISPID id = DISPID_UNKNOWN;
    auto *names = const_cast<LPOLESTR>(reinterpret_cast<const wchar_t *>(name.utf16()));
    const auto found =
        SUCCEEDED(IdsOfNames(&names, 1, &id)) ? m_members.constFind(id) : m_members.cend();
    // Only a write by value counts: a property that has just a set gives VT_EMPTY.
    const Function *write = found != m_members.cend() ? found->Find(INVOKE_PROPERTYPUT) : nullptr;
    return write && !write->parameters.isEmpty() ? write->parameters.front().type
                                                 : VARTYPE(VT_EMPTY);
}

HRESULT Automation::Unfit(const Function &function, const VARIANT *args, UINT count, UINT *position)
{
    // position follows the argument under test, so it means something to the caller only when a
    // failure is returned.
    for (UINT i = 0; i < count; ++i) {
        *position = i;
        const VARIANT &arg = args[i];
        const Parameter &parameter = function.parameters[qsizetype(i)];
        if (IsNullReference(arg))
            return E_POINTER;
        if (IsMissing(arg) && !parameter.optional)
            return DISP_E_PARAMNOTOPTIONAL;
        // A member writes back into a reference of its own parameter's type only, or into a
        // variant, which takes any.
        const VARTYPE referenced = V_VT(&arg) & ~VT_BYREF;
        // A short by reference is refused for a by-reference text parameter. The same short by
        // value passes here and is left to the conversion in Run.
        if (parameter.byReference && parameter.type != VT_VARIANT && (V_VT(&arg) & VT_BYREF) &&
            referenced != VT_VARIANT && referenced != parameter.type)
            return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

void Automation::Run(QObject &control, const Member &member, const Function &function,
                     VARIANT *args, UINT count, VARIANT *result) const
{
    // Optional arguments left out at the end are not passed: the member's own default holds.
    while (count && IsMissing(args[count - 1]))
        --count;
    // Every argument is converted before the member runs, so that one refused leaves
    // everything as it was.
    QVariantList arguments;
    for (UINT i = 0; i < count; ++i) {
        // A gap before a later argument keeps its place as an invalid QVariant: of (a, missing, c)
        // all three are passed, of (a, missing) only a.
        arguments.append(IsMissing(args[i])
                             ? QVariant()
                             : ArgumentValue(args[i], function.parameters[qsizetype(i)].type));
    }
    // The call may change arguments in place; this copy keeps the values from before it, to show
    // which ones changed. If the call throws, nothing is written back.
    const QVariantList given = arguments;
    const QVariant value = CallByName(control, member.name, CallTypeOf(function.kind), arguments);
    for (UINT i = 0; i < count; ++i) {
        const auto index = qsizetype(i);
        if (function.parameters[index].byReference && (V_VT(&args[i]) & VT_BYREF) &&
            arguments[index] != given[index])
            WriteBack(args[i], arguments[index]);
    }
    // What result held before is overwritten without being cleared.
    if (result)
        *result = ToVariant(value);
}

void Automation::Describe(const Error &error, EXCEPINFO &exception) const
{
    // Clearing the whole structure first leaves its unused members, such as the deferred fill-in
    // function, null for the caller.
    exception = EXCEPINFO();
    exception.scode = ResultOf(error);
    exception.bstrSource = NewString(m_source);
    exception.bstrDescription = NewString(error.description());
}

} // namespace KorvaleAddin::ActiveX
