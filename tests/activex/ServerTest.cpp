// The ActiveX server as a container's own code meets it, with nothing registered: the DLL
// loaded by path and its classes made through DllGetClassObject. Each member is reached
// through the dual vtable and through IDispatch alike, with errors, references and the
// class information a container asks for.

#include <windows.h>

#include <initguid.h> // the ids of the server's header are defined here

#include "Automation.h"
#include "ControlContract.h"
#include "KorvaleAddin_h.h"
#include "ServerFixture.h"

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

namespace Contract = KorvaleAddin::Contract;
using KorvaleAddin::ActiveX::InvokeKind;

// Writes MODDir through the vtable and reads it back by name, which works only if both routes
// reach one and the same state.
TEST_F(ActiveXServer, TheVtableAndIDispatchReachTheSameMembers)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    Text mod(L"Skirmish");
    ASSERT_EQ(page->put_MODDir(mod.bstr), S_OK);

    VARIANT read;
    VariantInit(&read);
    // The name is in lower case on purpose: ids are looked up without regard to case. The BSTR
    // that comes back in read is the test's to clear, which has to happen before read is used
    // again below.
    ASSERT_EQ(Invoke(*page, L"moddir", DISPATCH_PROPERTYGET, {}, &read), S_OK);
    EXPECT_EQ(V_VT(&read), VT_BSTR);
    EXPECT_EQ(QString::fromWCharArray(V_BSTR(&read)), QStringLiteral("Skirmish"));
    VariantClear(&read);

    Text line;
    ASSERT_EQ(page->ComLineBeforeMap(&line.bstr), S_OK);
    EXPECT_EQ(line.Read(), QStringLiteral("+set b_skill  1"));
    // Both flags together are what a script engine passes when a call with a result could be
    // either a method or a property get.
    ASSERT_EQ(Invoke(*page, L"COMLINEBEFOREMAP", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &read),
              S_OK);
    EXPECT_EQ(QString::fromWCharArray(V_BSTR(&read)), line.Read());
    VariantClear(&read);

    // Starts at a value other than the expected 0, so the check also proves that the call wrote
    // its result.
    double flags = -1;
    ASSERT_EQ(page->DMFlags(&flags), S_OK);
    EXPECT_EQ(flags, 0.0);
}

namespace {

/// The vtable half of the dual interface that object's IDispatch describes.
Ref<ITypeInfo> VtableOf(IDispatch &object)
{
    ITypeInfo *dispatch = nullptr;
    ITypeInfo *vtable = nullptr;
    HREFTYPE reference = 0;
    if (SUCCEEDED(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, &dispatch)) &&
        SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &reference)))
        dispatch->GetRefTypeInfo(reference, &vtable);
    if (dispatch)
        dispatch->Release();
    return Ref<ITypeInfo>(vtable);
}

/// The kind of VARIANT that holds a value of type: a colour (OLE_COLOR, an alias) as a number,
/// a font (a pointer to its interface) as an object.
VARTYPE HeldAs(const TYPEDESC &type)
{
    if (type.vt == VT_USERDEFINED)
        return VT_I4;
    return type.vt == VT_PTR ? VARTYPE(VT_DISPATCH) : type.vt;
}

/// A value for parameter: for an [in] one, the value read through IDispatch (so that a
/// property's put changes nothing); for one the callee writes, a pointer to storage, which
/// holds a text to read or an optional argument left out.
VARIANT ArgumentFor(const ELEMDESC &parameter, VARIANT &current, VARIANT &storage)
{
    const TYPEDESC &type = parameter.tdesc;
    VARIANT argument;
    VariantInit(&argument);
    if (!(parameter.paramdesc.wParamFlags & PARAMFLAG_FOUT)) {
        VariantCopy(&argument, &current);
        VariantChangeType(&argument, &argument, 0, HeldAs(type));
        return argument;
    }
    const VARTYPE target = type.lptdesc->vt;
    if (target == VT_VARIANT) {
        // An optional argument left out.
        V_VT(&storage) = VT_ERROR;
        V_ERROR(&storage) = DISP_E_PARAMNOTFOUND;
        V_VT(&argument) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&argument) = &storage;
        return argument;
    }
    // Anything else by reference: the callee reads or writes the storage's value.
    V_VT(&storage) = VT_EMPTY;
    if (target == VT_BSTR) {
        V_VT(&storage) = VT_BSTR;
        V_BSTR(&storage) = SysAllocString(L"Quillon");
    }
    V_VT(&argument) = VT_BYREF | VT_VARIANT;
    V_BYREF(&argument) = &V_BSTR(&storage);
    return argument;
}

} // namespace

namespace {

/// The text of a BSTR, which is freed.
QString Taken(BSTR text)
{
    const QString taken = QString::fromWCharArray(text, int(SysStringLen(text)));
    SysFreeString(text);
    return taken;
}

/// A script's variable for an argument of type that the member may change.
VARIANT VariableOf(Contract::Type type)
{
    VARIANT variable;
    VariantInit(&variable);
    if (type == Contract::Type::Text) {
        V_VT(&variable) = VT_BSTR;
        V_BSTR(&variable) = SysAllocString(L"Quillon");
    } else if (type == Contract::Type::Flag) {
        V_VT(&variable) = VT_BOOL;
        V_BOOL(&variable) = VARIANT_FALSE;
    }
    return variable;
}

/// function as the type library describes it, against the contract's member at place of the
/// vtable: its id, kind, name, parameters, result and description.
void ExpectDescribes(ITypeInfo &vtable, const FUNCDESC &function, size_t place,
                     const Contract::Member &member)
{
    EXPECT_EQ(function.memid, member.id);
    EXPECT_EQ(function.invkind, InvokeKind(member.kind));
    EXPECT_EQ(function.oVft, SHORT((7 + place) * sizeof(void *))) << "after IDispatch's seven";
    BSTR name = nullptr;
    BSTR help = nullptr;
    vtable.GetDocumentation(function.memid, &name, &help, nullptr, nullptr);
    EXPECT_EQ(Taken(name), QString::fromUtf8(member.name));
    EXPECT_EQ(Taken(help), QString::fromUtf8(member.description));
    const bool result = member.result != Contract::Type::None;
    ASSERT_EQ(size_t(function.cParams), member.parameters.size() + (result ? 1 : 0));
    for (size_t i = 0; i < member.parameters.size(); ++i) {
        const USHORT flags = function.lprgelemdescParam[i].paramdesc.wParamFlags;
        EXPECT_EQ(bool(flags & PARAMFLAG_FOUT), member.parameters[i].byReference) << i;
        EXPECT_EQ(bool(flags & PARAMFLAG_FOPT), member.parameters[i].optional) << i;
    }
    if (result) {
        EXPECT_TRUE(function.lprgelemdescParam[function.cParams - 1].paramdesc.wParamFlags &
                    PARAMFLAG_FRETVAL);
    }
}

} // namespace

// Each member of both controls' contracts is where the type library and the vtable have it,
// with its id, kind, parameters and description; called at that place of the vtable, it
// reaches the member of its own name: one that named another would read another value than
// IDispatch reads under the member's id. (The C++ controls are held to the same contract by
// the contract suite.)
TEST_F(ActiveXServer, EveryMemberOfTheContractIsReachedAtItsPlace)
{
    const Ref<IDispatch> page = Make<IDispatch>(CLSID_TaLmIrE, IID__TaLmIrE);
    const Ref<IDispatch> box = Make<IDispatch>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_TRUE(page && box);
    const auto objectOf = [&](const Contract::Control &control) {
        return std::string_view(control.name) == "TaLmIrE" ? page.get() : box.get();
    };
    // Values that differ from each other, set after the properties' first values (the box's
    // colours, styles and range start alike): a stub that reads another property shows. The
    // page keeps no mod folder, so that its methods write nothing.
    const auto set = [&](IDispatch &object, const wchar_t *name, LONG value) {
        EXPECT_EQ(Invoke(object, name, DISPATCH_PROPERTYPUT, {Number(value)}), S_OK) << name;
    };
    for (IDispatch *object : {page.get(), box.get()}) {
        IPersistStreamInit *persist = nullptr;
        ASSERT_EQ(
            object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&persist)),
            S_OK);
        EXPECT_EQ(persist->InitNew(), S_OK);
        persist->Release();
    }
    set(*box, L"BackColor", 0x112233);
    set(*box, L"ForeColor", 0x445566);
    set(*box, L"BackStyle", 1);
    set(*box, L"Min", 2);
    set(*box, L"Max", 9);
    set(*box, L"Value", 5);
    for (const Contract::Control &control : Contract::kControls) {
        IDispatch *object = objectOf(control);
        const Ref<ITypeInfo> vtable = VtableOf(*object);
        ASSERT_TRUE(vtable);
        TYPEATTR *attributes = nullptr;
        ASSERT_EQ(vtable->GetTypeAttr(&attributes), S_OK);
        const WORD functions = attributes->cFuncs;
        vtable->ReleaseTypeAttr(attributes);
        ASSERT_EQ(functions, control.members.size()) << control.name;
        for (WORD index = 0; index < functions; ++index) {
            FUNCDESC *function = nullptr;
            ASSERT_EQ(vtable->GetFuncDesc(index, &function), S_OK);
            const std::string member = control.members[index].name;
            {
                SCOPED_TRACE(member);
                ExpectDescribes(*vtable, *function, index, control.members[index]);
            }
            const bool put = function->invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
            // What IDispatch reads under the member's id: the value a put writes back, and
            // the value a get must agree with.
            VARIANT dispatched;
            VariantInit(&dispatched);
            DISPPARAMS none = {};
            const bool readable =
                function->invkind == INVOKE_PROPERTYGET || put ||
                (function->cParams == 1 &&
                 function->lprgelemdescParam[0].paramdesc.wParamFlags & PARAMFLAG_FRETVAL);
            if (readable)
                object->Invoke(function->memid, IID_NULL, LOCALE_USER_DEFAULT,
                               DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &dispatched, nullptr,
                               nullptr);
            std::vector<VARIANT> storage(function->cParams);
            std::vector<VARIANT> arguments;
            std::vector<VARIANTARG *> pointers;
            std::vector<VARTYPE> types;
            for (SHORT i = 0; i < function->cParams; ++i) {
                VariantInit(&storage[size_t(i)]);
                arguments.push_back(
                    ArgumentFor(function->lprgelemdescParam[i], dispatched, storage[size_t(i)]));
            }
            for (VARIANT &argument : arguments) {
                pointers.push_back(&argument);
                types.push_back(V_VT(&argument));
            }
            VARIANT returned;
            VariantInit(&returned);
            ASSERT_EQ(DispCallFunc(object, function->oVft, CC_STDCALL, VT_ERROR,
                                   UINT(arguments.size()), types.data(), pointers.data(),
                                   &returned),
                      S_OK)
                << member;
            const HRESULT result = V_ERROR(&returned);
            EXPECT_NE(result, E_UNEXPECTED) << member << ": the stub names no member";
            EXPECT_NE(result, DISP_E_MEMBERNOTFOUND) << member;
            // A property and a function with a result never fail here; a method may (with no
            // mod folder, StartGame is error 75).
            if (readable) {
                EXPECT_EQ(result, S_OK) << member;
            }
            if (readable && !put && SUCCEEDED(result)) {
                // The [out, retval] value, as the vtable gave it.
                VARIANT read;
                VariantInit(&read);
                V_VT(&read) = HeldAs(*function->lprgelemdescParam[0].tdesc.lptdesc);
                V_I8(&read) = V_I8(&storage[0]);
                if (V_VT(&read) != VT_DISPATCH) {
                    VariantChangeType(&read, &read, 0, VT_BSTR);
                    VariantChangeType(&dispatched, &dispatched, 0, VT_BSTR);
                    EXPECT_EQ(QString::fromWCharArray(V_BSTR(&read)),
                              QString::fromWCharArray(V_BSTR(&dispatched)))
                        << member << ": the vtable and IDispatch read different members";
                }
                VariantClear(&read);
            } else {
                for (VARIANT &kept : storage)
                    VariantClear(&kept);
            }
            for (VARIANT &argument : arguments) {
                if (!(V_VT(&argument) & VT_BYREF))
                    VariantClear(&argument);
            }
            // Through IDispatch by its name, as a script calls it, with its contract's kind
            // and as many arguments: a variable by reference, an optional one left out, and
            // for a write the property's own value.
            const Contract::Member &contracted = control.members[index];
            std::vector<VARIANT> variables(contracted.parameters.size());
            std::vector<VARIANT> passed;
            for (size_t i = 0; i < variables.size(); ++i) {
                const Contract::Parameter &parameter = contracted.parameters[i];
                variables[i] = VariableOf(parameter.type);
                if (parameter.optional) {
                    V_VT(&variables[i]) = VT_ERROR;
                    V_ERROR(&variables[i]) = DISP_E_PARAMNOTFOUND;
                    passed.push_back(variables[i]);
                } else if (parameter.byReference) {
                    passed.push_back(Reference(variables[i]));
                } else {
                    VariantCopy(&variables[i], &dispatched);
                    passed.push_back(variables[i]);
                }
            }
            const std::wstring name = QString::fromUtf8(contracted.name).toStdWString();
            const HRESULT invoked =
                Invoke(*object, name.c_str(), WORD(InvokeKind(contracted.kind)), passed);
            for (const HRESULT unreached : {DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT,
                                            DISP_E_PARAMNOTOPTIONAL, DISP_E_TYPEMISMATCH})
                EXPECT_NE(invoked, unreached) << member << " through IDispatch";
            if (readable) {
                EXPECT_EQ(invoked, S_OK) << member << " through IDispatch";
            }
            for (VARIANT &variable : variables)
                VariantClear(&variable);
            VariantClear(&dispatched);
            vtable->ReleaseFuncDesc(function);
        }
    }
}

TEST_F(ActiveXServer, ArgumentsByReferenceComeBackChanged)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    Text bot(L"Brimvale  pl_jc.def");
    // The server may replace the string behind the pointer; Text then frees whichever one is there
    // at the end. The two spaces between name and file come back as one tab, and so does the
    // single space in the script case below.
    ASSERT_EQ(page->AddBot(&bot.bstr), S_OK);
    EXPECT_EQ(bot.Read(), QStringLiteral("Brimvale\tpl_jc.def"));

    // A script passes its variable as a reference to a variant.
    VARIANT variable;
    V_VT(&variable) = VT_BSTR;
    V_BSTR(&variable) = SysAllocString(L"Quillon pl_elexis.def");
    // The variant passed is only a reference to variable, so the changed string shows up in
    // variable itself. Invoke's own vector frees nothing, which leaves the one VariantClear below
    // to free the string.
    ASSERT_EQ(Invoke(*page, L"AddBot", DISPATCH_METHOD, {Reference(variable)}), S_OK);
    EXPECT_EQ(QString::fromWCharArray(V_BSTR(&variable)), QStringLiteral("Quillon\tpl_elexis.def"));
    VariantClear(&variable);

    // The optional Index left out, then given.
    Text item(L"Talmire");
    // In the vtable call a null pointer stands for the optional argument left out.
    ASSERT_EQ(page->AddItem(&item.bstr, nullptr), S_OK);
    // Index 0 is accepted once the list holds an item; the next test shows an index outside the
    // list being refused.
    VARIANT first = Number(0);
    Text other(L"Skirmish");
    ASSERT_EQ(page->AddItem(&other.bstr, &first), S_OK);
}

// Provokes one failure by both routes. The vtable call returns the number as its HRESULT and
// leaves the description in the thread's error object; IDispatch returns DISP_E_EXCEPTION and puts
// both into the EXCEPINFO. The two descriptions must agree.
TEST_F(ActiveXServer, ErrorsComeBackWithTheirNumberAndDescription)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    Text item(L"Arena");
    VARIANT outside = Number(7);
    // Nothing has been added to this new page, so index 7 lies outside its list. FACILITY_CONTROL
    // is 10, which makes the expected value 0x800A0005, with the error number 5 in the low word.
    EXPECT_EQ(page->AddItem(&item.bstr, &outside),
              MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 5));
    ISupportErrorInfo *supports = nullptr;
    ASSERT_EQ(page->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void **>(&supports)),
              S_OK);
    // A caller is meant to ask this before it relies on the error object, since otherwise the
    // object could stem from some earlier call on the thread.
    EXPECT_EQ(supports->InterfaceSupportsErrorInfo(IID__TaLmIrE), S_OK);
    supports->Release();
    IErrorInfo *info = nullptr;
    // GetErrorInfo hands over the thread's error object and clears it, so it can be fetched once
    // per failure. No failing call may come between AddItem and this line, or it could put its own
    // error there.
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    Text description;
    info->GetDescription(&description.bstr);
    info->Release();
    EXPECT_FALSE(description.Read().isEmpty());

    EXCEPINFO exception = {};
    VARIANT index = Number(7);
    VARIANT arena;
    V_VT(&arena) = VT_BSTR;
    // The variant borrows the string of item, which frees it, so arena is never cleared. It is
    // used once more in the last check of the test.
    V_BSTR(&arena) = item.bstr;
    EXPECT_EQ(Invoke(*page, L"AddItem", DISPATCH_METHOD, {arena, index}, nullptr, &exception),
              DISP_E_EXCEPTION);
    // The real error number travels in scode, because the return value only says that an exception
    // was raised.
    EXPECT_EQ(exception.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 5));
    EXPECT_EQ(QString::fromWCharArray(exception.bstrSource),
              QStringLiteral("KorvaleAddin.TaLmIrE"));
    EXPECT_EQ(QString::fromWCharArray(exception.bstrDescription), description.Read());
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);

    // These two fail at different stages: the unknown name already in GetIDsOfNames, so that
    // nothing is invoked, and LoadData in the call itself, because it takes no argument and is
    // given one.
    EXPECT_EQ(Invoke(*page, L"NoSuchMember", DISPATCH_METHOD, {}), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Invoke(*page, L"LoadData", DISPATCH_METHOD, {arena}), DISP_E_BADPARAMCOUNT);
}

// Min is a 16-bit short, while a script can pass any 32-bit number, so the narrowing has to be
// checked on the way in.
TEST_F(ActiveXServer, ASixteenBitPropertyRefusesWhatDoesNotFitAndKeepsItsValue)
{
    const Ref<_KorvaleNumberBox> box =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->put_Min(5), S_OK);
    EXCEPINFO exception = {};
    // 40000 is above 32767, the largest short. Cut down to 16 bits it would turn into -25536; the
    // call must fail with error 6, 0x800A0006, instead.
    EXPECT_EQ(Invoke(*box, L"Min", DISPATCH_PROPERTYPUT, {Number(40000)}, nullptr, &exception),
              DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 6));
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    short min = 0;
    ASSERT_EQ(box->get_Min(&min), S_OK);
    // The refused put must not have touched the value set before it.
    EXPECT_EQ(min, 5);

    IFontDisp *font = nullptr;
    ASSERT_EQ(box->get_Font(&font), S_OK);
    ASSERT_NE(font, nullptr);
    // Hands the control the very font object it already holds. The reference from get_Font is
    // still the test's own at that point and is given up only afterwards, so the object lives
    // through the assignment.
    EXPECT_EQ(box->putref_Font(font), S_OK);
    font->Release();
}

TEST_F(ActiveXServer, ClassInformationNamesTheEventInterface)
{
    const struct
    {
        const CLSID &id;
        const IID &dual;
        const IID &events;
    } classes[] = {
        {CLSID_TaLmIrE, IID__TaLmIrE, DIID___TaLmIrE},
        {CLSID_KorvaleNumberBox, IID__KorvaleNumberBox, DIID___KorvaleNumberBox},
    };
    for (const auto &c : classes) {
        // The object is asked for by its dual interface but held as IDispatch. That is valid
        // because a dual interface derives from IDispatch, so its vtable begins with the same
        // methods.
        const Ref<IDispatch> control = Make<IDispatch>(c.id, c.dual);
        ASSERT_TRUE(control);
        IProvideClassInfo2 *information = nullptr;
        ASSERT_EQ(control->QueryInterface(IID_IProvideClassInfo2,
                                          reinterpret_cast<void **>(&information)),
                  S_OK);
        GUID events = {};
        // This is the short way for a container to learn which interface to connect for events,
        // without going through the type information.
        EXPECT_EQ(information->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
        EXPECT_TRUE(IsEqualGUID(events, c.events));
        ITypeInfo *coclass = nullptr;
        ASSERT_EQ(information->GetClassInfo(&coclass), S_OK);
        TYPEATTR *attributes = nullptr;
        ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
        EXPECT_TRUE(IsEqualGUID(attributes->guid, c.id));
        // The attributes belong to the type info that gave them, so they go back to it before it
        // is released itself.
        coclass->ReleaseTypeAttr(attributes);
        coclass->Release();
        information->Release();
    }
}

// A text form keeps saved properties in a property bag, a binary one in a stream: both give
// back what was saved, leave out what is at its default, and make nothing dirty on loading.
TEST_F(ActiveXServer, SavedPropertiesGoThroughABagAndAStream)
{
    const Ref<_KorvaleNumberBox> box =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_TRUE(box);
    IPersistPropertyBag *persist = nullptr;
    ASSERT_EQ(box->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void **>(&persist)),
              S_OK);
    // An object with saved state is started either by InitNew or by Load, not by both: this box
    // takes its defaults, while again and third below are filled by Load.
    ASSERT_EQ(persist->InitNew(), S_OK);
    ASSERT_EQ(box->put_Min(0), S_OK);
    ASSERT_EQ(box->put_Max(255), S_OK);
    Text value(L"42");
    ASSERT_EQ(box->put_Value(value.bstr), S_OK);
    // The highest bit is set, so as a signed 32-bit number this is -2147483643. The value has to
    // survive the trip through the bag's variant in either reading.
    ASSERT_EQ(box->put_BackColor(0x80000005), S_OK); // a system colour, "negative" to scripts
    Bag bag;
    // The first TRUE asks for the dirty mark to be cleared and the second for all properties to be
    // saved. Even so, ForeColor and the others that were never set are missing from the names.
    ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    QStringList names;
    for (const auto &[name, kept] : bag.values)
        names.append(name);
    // The order is that of the interface, not that of the calls above, where Min came first and
    // BackColor last.
    EXPECT_EQ(names, QStringList({"BackColor", "Min", "Max", "Value"}));

    const Ref<_KorvaleNumberBox> again =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    IPersistPropertyBag *loading = nullptr;
    ASSERT_EQ(again->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void **>(&loading)),
              S_OK);
    ASSERT_EQ(loading->Load(&bag, nullptr), S_OK);
    short max = 0;
    OLE_COLOR color = 0;
    Text read;
    EXPECT_EQ(again->get_Max(&max), S_OK);
    EXPECT_EQ(again->get_BackColor(&color), S_OK);
    EXPECT_EQ(again->get_Value(&read.bstr), S_OK);
    EXPECT_EQ(max, 255);
    EXPECT_EQ(color, 0x80000005u);
    EXPECT_EQ(read.Read(), QStringLiteral("42"));
    loading->Release();

    IStream *stream = nullptr;
    // TRUE makes the stream free its memory when its last reference goes.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    IPersistStreamInit *binary = nullptr;
    ASSERT_EQ(box->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&binary)),
              S_OK);
    ASSERT_EQ(binary->Save(stream, TRUE), S_OK);
    // S_FALSE is a success code too, so IsDirty has to be compared with the exact value and not
    // tested with SUCCEEDED.
    EXPECT_EQ(binary->IsDirty(), S_FALSE);
    binary->Release();
    const LARGE_INTEGER start = {};
    // Saving leaves the stream at the end of what was written; without going back to the start,
    // Load would find nothing to read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    const Ref<_KorvaleNumberBox> third =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_EQ(third->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&binary)),
              S_OK);
    ASSERT_EQ(binary->Load(stream), S_OK);
    binary->Release();
    stream->Release();
    Text streamed;
    EXPECT_EQ(third->get_Value(&streamed.bstr), S_OK);
    EXPECT_EQ(streamed.Read(), QStringLiteral("42"));
    persist->Release();
}

// A container that advises the change notices hears of every saved property written, by its
// member id, and can advise the event interface; it finds both points by name or by a walk.
TEST_F(ActiveXServer, ChangeNoticesReachTheContainer)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    IConnectionPointContainer *points = nullptr;
    ASSERT_EQ(
        page->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void **>(&points)),
        S_OK);
    IConnectionPoint *point = nullptr;
    ASSERT_EQ(points->FindConnectionPoint(IID_IPropertyNotifySink, &point), S_OK);
    Notices notices;
    DWORD cookie = 0;
    // Advise stores a pointer to notices, whose reference count is not real. As notices is
    // destroyed before page, the connection has to be undone before the test ends.
    ASSERT_EQ(point->Advise(&notices, &cookie), S_OK);
    IEnumConnections *connections = nullptr;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    CONNECTDATA connection[2] = {};
    ULONG fetched = 0;
    // Asks for two where one exists. S_FALSE together with a count of 1 proves that there is no
    // second connection.
    EXPECT_EQ(connections->Next(2, connection, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(connection[0].pUnk, static_cast<IUnknown *>(&notices));
    EXPECT_EQ(connection[0].dwCookie, cookie);
    // The enumerator hands out each sink with a reference that the receiver must release.
    connection[0].pUnk->Release();
    connections->Release();
    Text mod(L"Skirmish");
    ASSERT_EQ(page->put_MODDir(mod.bstr), S_OK);
    // 9 is the id of MODDir. The list holds it once, so one write through the vtable gives exactly
    // one notice.
    EXPECT_EQ(notices.changed, QList<DISPID>{9});
    IPersistStreamInit *persist = nullptr;
    ASSERT_EQ(page->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&persist)),
              S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    persist->Release();
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // The second attempt shows that the first one really removed the connection and that its
    // cookie is no longer valid.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    point->Release();

    IConnectionPoint *events = nullptr;
    EXPECT_EQ(points->FindConnectionPoint(DIID___TaLmIrE, &events), S_OK);
    IID sink = {};
    EXPECT_EQ(events->GetConnectionInterface(&sink), S_OK);
    EXPECT_TRUE(IsEqualGUID(sink, DIID___TaLmIrE));
    events->Release();

    // A container may also walk the points instead of asking for one.
    IEnumConnectionPoints *walk = nullptr;
    ASSERT_EQ(points->EnumConnectionPoints(&walk), S_OK);
    // Skip moves the walk past its first point and the clone starts at the same place, so without
    // Reset below the loop would miss that point. Releasing walk first shows that the copy does
    // not depend on it.
    EXPECT_EQ(walk->Skip(1), S_OK);
    IEnumConnectionPoints *copy = nullptr;
    ASSERT_EQ(walk->Clone(&copy), S_OK);
    walk->Release();
    ASSERT_EQ(copy->Reset(), S_OK);
    QList<bool> offered;
    // Next returns S_FALSE at the end, which stops the loop. The count may be null here because
    // only one point is asked for at a time.
    for (IConnectionPoint *each = nullptr; copy->Next(1, &each, nullptr) == S_OK;) {
        EXPECT_EQ(each->GetConnectionInterface(&sink), S_OK);
        offered.append(IsEqualGUID(sink, IID_IPropertyNotifySink));
        offered.append(IsEqualGUID(sink, DIID___TaLmIrE));
        each->Release();
    }
    // Each point adds two entries, one for each comparison. Four entries therefore mean two
    // points: the change notices first, then the events.
    EXPECT_EQ(offered, (QList<bool>{true, false, false, true}));
    copy->Release();
    points->Release();
}

namespace {

/// A container's site that offers its ambient font and nothing else.
class AmbientSite final : public IOleClientSite, public IDispatch
{
public:
    // Borrows the font without a reference of its own, so the test must keep it until the control
    // has let go of the site.
    explicit AmbientSite(IFontDisp *font) : m_font(font) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        // Both bases bring their own IUnknown, so a plain "this" would be ambiguous. IUnknown is
        // answered with the same base each time, because COM compares objects by that pointer.
        if (iid == IID_IUnknown || iid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite *>(this);
        else if (iid == IID_IDispatch)
            *object = static_cast<IDispatch *>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The site lives on the test's stack, so the counts are constants and Release never deletes
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer **) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *result,
                                     EXCEPINFO *, UINT *) override
    {
        // Any other ambient property is reported as missing.
        if (id != DISPID_AMBIENT_FONT || !result)
            return DISP_E_MEMBERNOTFOUND;
        V_VT(result) = VT_DISPATCH;
        V_DISPATCH(result) = m_font;
        // The variant that goes back owns a reference, which the caller gives up by clearing it.
        m_font->AddRef();
        return S_OK;
    }

private:
    IFontDisp *m_font;
};

} // namespace

// A number box placed for the first time takes the container's ambient font as its Font (one
// that the system has: a font object names the face the system gives it).
TEST_F(ActiveXServer, TheContainersAmbientFontIsTheNumberBoxsFont)
{
    FONTDESC description = {sizeof(FONTDESC),
                            const_cast<LPOLESTR>(L"Tahoma"),
                            {},
                            FW_BOLD,
                            DEFAULT_CHARSET,
                            FALSE,
                            FALSE,
                            FALSE};
    // A CY counts ten-thousandths, so 12 points are 12 * 10000.
    description.cySize.int64 = 120000; // 12 points
    IFontDisp *font = nullptr;
    ASSERT_EQ(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void **>(&font)),
              S_OK);
    AmbientSite site(font);
    const Ref<_KorvaleNumberBox> box =
        Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox);
    ASSERT_TRUE(box);
    IOleObject *placed = nullptr;
    ASSERT_EQ(box->QueryInterface(IID_IOleObject, reinterpret_cast<void **>(&placed)), S_OK);
    // The site is set before InitNew, so that the container's font is within reach when the new
    // control takes its first property values.
    ASSERT_EQ(placed->SetClientSite(&site), S_OK);
    IPersistStreamInit *persist = nullptr;
    ASSERT_EQ(box->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void **>(&persist)),
              S_OK);
    ASSERT_EQ(persist->InitNew(), S_OK);

    IFontDisp *taken = nullptr;
    ASSERT_EQ(box->get_Font(&taken), S_OK);
    IFont *properties = nullptr;
    // IFontDisp offers its properties through IDispatch only; IFont on the same object has typed
    // getters.
    ASSERT_EQ(taken->QueryInterface(IID_IFont, reinterpret_cast<void **>(&properties)), S_OK);
    Text name;
    CY size = {};
    BOOL bold = FALSE;
    properties->get_Name(&name.bstr);
    properties->get_Size(&size);
    properties->get_Bold(&bold);
    EXPECT_EQ(name.Read(), QStringLiteral("Tahoma"));
    EXPECT_EQ(size.int64, 120000);
    EXPECT_TRUE(bold);
    properties->Release();
    taken->Release();
    persist->Release();
    // The box lives until the end of the test, but the site's font is released two lines below, so
    // the control must let go of the site first.
    placed->SetClientSite(nullptr);
    placed->Release();
    font->Release();
}

// A form designer draws the control while it is not active, and learns its size and its
// mnemonics (Alt and the underlined letter of Add, Remove and Edit).
TEST_F(ActiveXServer, TheInactivePageDrawsItselfAndNamesItsMnemonics)
{
    const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(page);
    IViewObject2 *view = nullptr;
    ASSERT_EQ(page->QueryInterface(IID_IViewObject2, reinterpret_cast<void **>(&view)), S_OK);
    SIZEL extent = {};
    ASSERT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent), S_OK);
    // 6060 by 4830 twips, in hundredths of a millimetre.
    EXPECT_NEAR(extent.cx, 6060 * 2540 / 1440, 30);
    // In whole numbers this is 8519, and the width above is 10689. The tolerance of 30 is 0.3 mm,
    // a little more than one pixel at 96 dpi (2540 / 96, about 26).
    EXPECT_NEAR(extent.cy, 4830 * 2540 / 1440, 30);

    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen and not the memory DC, which starts with a monochrome bitmap and
    // would yield a canvas without colours. At 96 dpi a pixel is 15 twips, so 6060 by 4830 twips
    // make 404 by 322 pixels.
    const HBITMAP canvas = CreateCompatibleBitmap(screen, 404, 322);
    ReleaseDC(nullptr, screen);
    // The former bitmap is kept to be selected again at the end, because a bitmap cannot be
    // deleted while a DC holds it.
    const HGDIOBJ before = SelectObject(memory, canvas);
    const RECT all = {0, 0, 404, 322};
    // Painting everything black first gives the check below something to tell an empty Draw from a
    // real one.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECTL bounds = {0, 0, 404, 322};
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr,
                         nullptr, 0),
              S_OK);
    // The page's face, not the black it was drawn over.
    EXPECT_NE(GetPixel(memory, 200, 300), RGB(0, 0, 0));
    SelectObject(memory, before);
    DeleteObject(canvas);
    DeleteDC(memory);
    view->Release();

    IOleControl *control = nullptr;
    ASSERT_EQ(page->QueryInterface(IID_IOleControl, reinterpret_cast<void **>(&control)), S_OK);
    CONTROLINFO info = {};
    ASSERT_EQ(control->GetControlInfo(&info), S_OK);
    std::vector<ACCEL> keys(info.cAccel);
    // The accelerator table stays with the control, so its entries are copied out and the handle
    // is not destroyed here.
    ASSERT_EQ(CopyAcceleratorTableW(info.hAccel, keys.data(), int(keys.size())), int(keys.size()));
    QString letters;
    for (const ACCEL &key : keys) {
        EXPECT_EQ(key.fVirt & FALT, FALT);
        letters += QChar(key.key);
    }
    // The letters are compared in the order of the table, and a fourth mnemonic would fail the
    // check as well.
    EXPECT_EQ(letters, QStringLiteral("ARE"));
    control->Release();
}

// The host's application keeps what the library gave it (its accessibility factory among
// them), so the server stays loaded once it has made a control there.
TEST_F(ActiveXServer, AHostWithAQApplicationGetsTheControlsInIt)
{
    {
        const Ref<_TaLmIrE> page = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
        ASSERT_TRUE(page);
        const QWidgetList widgets = QApplication::allWidgets();
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const QWidget *widget) {
            return widget->objectName() == QLatin1String("cboModDir");
        }));
    }
    const auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE *)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(server, "DllCanUnloadNow")));
    EXPECT_EQ(canUnloadNow(), S_FALSE);
}

// The controls are widgets of the host's Qt application, which live on its thread alone: a
// second apartment, which COM hands the object directly, is refused at once.
TEST_F(ActiveXServer, AControlAskedForOnAnotherThreadIsRefused)
{
    const Ref<_TaLmIrE> first = Make<_TaLmIrE>(CLSID_TaLmIrE, IID__TaLmIrE);
    ASSERT_TRUE(first);
    for (const CLSID *id : {&CLSID_TaLmIrE, &CLSID_KorvaleNumberBox, &CLSID_MessageAnswering}) {
        HRESULT made = S_OK;
        void *object = nullptr;
        QString why;
        std::thread worker([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            made = Create(*id, IID_IUnknown, &object);
            why = ErrorDescription();
            CoUninitialize();
        });
        worker.join();
        EXPECT_EQ(made, RPC_E_WRONG_THREAD);
        EXPECT_EQ(object, nullptr);
        EXPECT_TRUE(why.contains(QLatin1String("thread"))) << why.toStdString();
    }
    // The first thread goes on as before.
    EXPECT_TRUE(Make<_KorvaleNumberBox>(CLSID_KorvaleNumberBox, IID__KorvaleNumberBox));
}
