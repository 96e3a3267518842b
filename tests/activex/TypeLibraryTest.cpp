// The compiled type library read back as an ActiveX container reads it: each interface's
// members with their ids, kinds, parameters, results and help texts, in both the vtable and
// the IDispatch view, the event interfaces, and the classes with their default interfaces.
// KORVALE_TYPE_LIBRARY is the path of the .tlb under test.

#include <windows.h>

#include <ocidl.h>
#include <oleauto.h>

// The ids as the COM server's header declares them (defined here, not taken from a library).
#include <initguid.h>

#include "KorvaleAddin_h.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifndef KORVALE_TYPE_LIBRARY
#error "KORVALE_TYPE_LIBRARY must name the type library under test"
#endif

namespace {

struct Releaser
{
    void operator()(IUnknown *object) const { object->Release(); }
};
// Takes over the reference a getter returned, without adding one. A null result gives an empty
// Ref, which the tests check before use.
template <class T> using Ref = std::unique_ptr<T, Releaser>;

// Parameter flags as the IDL writes them.
constexpr USHORT In = PARAMFLAG_FIN;
// A value passed by reference that the callee may change; in the tables its type ends in "*".
constexpr USHORT InOut = PARAMFLAG_FIN | PARAMFLAG_FOUT;
constexpr USHORT OptionalInOut = PARAMFLAG_FIN | PARAMFLAG_FOUT | PARAMFLAG_FOPT;

// Compared field by field, with the flags as an exact value, so an additional flag in the library
// fails the test just as a missing one does.
struct Parameter
{
    std::string name;
    std::string type;
    USHORT flags = 0;
    bool operator==(const Parameter &) const = default;
};

// One member as a caller through IDispatch sees it: the parameters without the [out, retval]
// one, whose type is the result ("void" where there is none).
struct Member
{
    std::string name;
    MEMBERID id = 0;
    INVOKEKIND kind = INVOKE_FUNC;
    std::vector<Parameter> parameters;
    std::string result;
    // An absent help text and an empty one are different results: nullopt matches only where the
    // library returns no string at all.
    std::optional<std::string> help;
    bool operator==(const Member &) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints both members in words
// when a comparison fails.
std::ostream &operator<<(std::ostream &out, const Member &member)
{
    // Indexed by the INVOKEKIND value itself: 1 is a function, 2 a get, 4 a put and 8 a put by
    // reference. The empty entries fill the numbers between them.
    static const char *const kinds[] = {"", "func ", "propget ", "",           "propput ",
                                        "", "",      "",         "propputref "};
    out << member.id << ' ' << kinds[member.kind] << member.name << '(';
    for (const Parameter &parameter : member.parameters) {
        // Comparing addresses finds the first parameter, the one that needs no comma before it.
        out << (&parameter == member.parameters.data() ? "" : ", ") << '[';
        out << (parameter.flags & PARAMFLAG_FIN ? "in" : "");
        out << (parameter.flags & PARAMFLAG_FOUT ? " out" : "");
        out << (parameter.flags & PARAMFLAG_FOPT ? " optional" : "");
        out << (parameter.flags & PARAMFLAG_FRETVAL ? " retval" : "");
        out << "] " << parameter.type << ' ' << parameter.name;
    }
    out << ") -> " << member.result << " help ";
    return member.help ? out << '"' << *member.help << '"' : out << "none";
}

// A property's put takes its value unnamed: callers pass it as DISPID_PROPERTYPUT, and the
// names a type library gives for a property's id are those of its get.
std::vector<Parameter> Put(const std::string &type)
{
    // ReadMembers clears the parameter names of puts, so the empty name here is what it delivers.
    return {{"", type, In}};
}

// The tables, in the order of each interface. Font keeps the font's standard id, -512.
const std::string TextHelp = "Returns/sets the text contained in the control.";
// The tables copy these strings while the program starts, and objects within one source are
// initialised from top to bottom, so the texts must stay above the tables that use them.
const std::string BackColorHelp = "Returns/sets the background color used to display text and "
                                  "graphics in an object.";
const std::string ForeColorHelp = "Returns/sets the foreground color used to display text and "
                                  "graphics in an object.";
const std::string EnabledHelp = "Returns/sets a value that determines whether an object can "
                                "respond to user-generated events.";
const std::string BackStyleHelp = "Indicates whether a Label or the background of a Shape is "
                                  "transparent or opaque.";
const std::string BorderStyleHelp = "Returns/sets the border style for an object.";
// Min and Max publish one text.
const std::string RangeHelp = "Returns/sets a scroll bar position's maximum Value property "
                              "setting.";
const std::string UnattendedHelp = "True: the library's message boxes are not shown but "
                                   "answered as closing them would, and a call that opened "
                                   "one fails with error 1000.";

// ExpectMembers compares by position and ReadVtable works out each slot from the order, so a row
// must stay in its interface's place. Help texts are compared letter by letter, spelling and line
// breaks included: changing one here without the library makes the test fail. One table serves
// both views of the interface.
const std::vector<Member> TaLmIrEMembers = {
    {"LoadData", 1, INVOKE_FUNC, {}, "void", std::nullopt},
    {"SaveData", 2, INVOKE_FUNC, {}, "void", "Save's the data for this control"},
    {"Clear",
     3,
     INVOKE_FUNC,
     {},
     "void",
     "Clears the contents of a control or the system Clipboard."},
    {"ServerCFGFileAfterMap", 4, INVOKE_FUNC, {}, "BSTR", std::nullopt},
    {"ServerCFGFileBeforeMap", 5, INVOKE_FUNC, {}, "BSTR", std::nullopt},
    {"AddItem",
     6,
     INVOKE_FUNC,
     {{"Item", "BSTR*", InOut}, {"Index", "VARIANT*", OptionalInOut}},
     "void",
     "Adds an item to a Listbox or ComboBox control or a row to a Grid control."},
    {"Server",
     7,
     INVOKE_FUNC,
     {{"bServer", "VARIANT_BOOL*", InOut}},
     "void",
     "True: user selects server from the options.\r\n\r\n"
     "Fasle: User selects client from the main window."},
    {"StartGame",
     8,
     INVOKE_FUNC,
     {},
     "void",
     "Called when the game is about to be launched. Create and needed cfg files here."},
    {"MODDir", 9, INVOKE_PROPERTYGET, {}, "BSTR", TextHelp},
    {"MODDir", 9, INVOKE_PROPERTYPUT, Put("BSTR"), "void", TextHelp},
    {"ComLineBeforeMap",
     10,
     INVOKE_FUNC,
     {},
     "BSTR",
     "Commands to be placed before \"+map XXXX\" in the command line"},
    {"ComLineAfterMap",
     11,
     INVOKE_FUNC,
     {},
     "BSTR",
     "Commands to be placed after\"+map XXXX\" in the command line"},
    {"DMFlags",
     12,
     INVOKE_FUNC,
     {},
     "double",
     "Returns a value to be added to the normal DMflags value"},
    {"LoadBotNames", 13, INVOKE_FUNC, {}, "void", std::nullopt},
    {"SaveBotNames", 14, INVOKE_FUNC, {}, "void", std::nullopt},
    {"AddBot", 15, INVOKE_FUNC, {{"Bot", "BSTR*", InOut}}, "void", std::nullopt},
    {"WriteBotNames", 16, INVOKE_FUNC, {}, "void", std::nullopt},
    {"SetButtons", 17, INVOKE_FUNC, {}, "void", std::nullopt},
};

// A property has one row for each accessor, both with the same id. Font is set by reference, since
// its value is an object, and so its second row is a PROPERTYPUTREF where the others have a
// PROPERTYPUT.
const std::vector<Member> NumberBoxMembers = {
    {"BackColor", 1, INVOKE_PROPERTYGET, {}, "stdole.OLE_COLOR", BackColorHelp},
    {"BackColor", 1, INVOKE_PROPERTYPUT, Put("stdole.OLE_COLOR"), "void", BackColorHelp},
    {"ForeColor", 2, INVOKE_PROPERTYGET, {}, "stdole.OLE_COLOR", ForeColorHelp},
    {"ForeColor", 2, INVOKE_PROPERTYPUT, Put("stdole.OLE_COLOR"), "void", ForeColorHelp},
    {"Enabled", 3, INVOKE_PROPERTYGET, {}, "VARIANT_BOOL", EnabledHelp},
    {"Enabled", 3, INVOKE_PROPERTYPUT, Put("VARIANT_BOOL"), "void", EnabledHelp},
    {"Font", -512, INVOKE_PROPERTYGET, {}, "stdole.IFontDisp*", "Returns a Font object."},
    {"Font", -512, INVOKE_PROPERTYPUTREF, Put("stdole.IFontDisp*"), "void",
     "Returns a Font object."},
    {"BackStyle", 5, INVOKE_PROPERTYGET, {}, "short", BackStyleHelp},
    {"BackStyle", 5, INVOKE_PROPERTYPUT, Put("short"), "void", BackStyleHelp},
    {"BorderStyle", 6, INVOKE_PROPERTYGET, {}, "short", BorderStyleHelp},
    {"BorderStyle", 6, INVOKE_PROPERTYPUT, Put("short"), "void", BorderStyleHelp},
    {"Refresh", 7, INVOKE_FUNC, {}, "void", "Forces a complete repaint of a object."},
    {"Min", 8, INVOKE_PROPERTYGET, {}, "short", RangeHelp},
    {"Min", 8, INVOKE_PROPERTYPUT, Put("short"), "void", RangeHelp},
    {"Max", 9, INVOKE_PROPERTYGET, {}, "short", RangeHelp},
    {"Max", 9, INVOKE_PROPERTYPUT, Put("short"), "void", RangeHelp},
    {"Value", 10, INVOKE_PROPERTYGET, {}, "BSTR", TextHelp},
    {"Value", 10, INVOKE_PROPERTYPUT, Put("BSTR"), "void", TextHelp},
};

// The lambda runs once, at start-up, and keeps the two shared parameter lists local to this table.
// Every event argument is an [in, out] pointer, which lets a handler pass a changed value back to
// the control.
const std::vector<Member> NumberBoxEvents = [] {
    const std::vector<Parameter> mouse = {{"Button", "short*", InOut},
                                          {"Shift", "short*", InOut},
                                          {"X", "float*", InOut},
                                          {"Y", "float*", InOut}};
    const std::vector<Parameter> key = {{"KeyCode", "short*", InOut}, {"Shift", "short*", InOut}};
    return std::vector<Member>{
        {"Click",
         1,
         INVOKE_FUNC,
         {},
         "void",
         "Occurs when the user presses and then releases a mouse button over an object."},
        {"DblClick",
         2,
         INVOKE_FUNC,
         {},
         "void",
         "Occurs when the user presses and releases a mouse button and then presses and "
         "releases it again over an object."},
        {"KeyDown", 3, INVOKE_FUNC, key, "void",
         "Occurs when the user presses a key while an object has the focus."},
        {"KeyPress",
         4,
         INVOKE_FUNC,
         {{"KeyAscii", "short*", InOut}},
         "void",
         "Occurs when the user presses and releases an ANSI key."},
        {"KeyUp", 5, INVOKE_FUNC, key, "void",
         "Occurs when the user releases a key while an object has the focus."},
        {"MouseDown", 6, INVOKE_FUNC, mouse, "void",
         "Occurs when the user presses the mouse button while an object has the focus."},
        {"MouseMove", 7, INVOKE_FUNC, mouse, "void", "Occurs when the user moves the mouse."},
        {"MouseUp", 8, INVOKE_FUNC, mouse, "void",
         "Occurs when the user releases the mouse button while an object has the focus."},
    };
}();

// The interface has a single property, so its get and put are the whole table and take the first
// two slots after IDispatch's methods.
const std::vector<Member> MessageAnsweringMembers = {
    {"Unattended", 1, INVOKE_PROPERTYGET, {}, "VARIANT_BOOL", UnattendedHelp},
    {"Unattended", 1, INVOKE_PROPERTYPUT, Put("VARIANT_BOOL"), "void", UnattendedHelp},
};

// Converts to UTF-8 and frees the BSTR, so each string may be passed in just once. A null or empty
// one gives an empty result, and the conversion is skipped because WideCharToMultiByte fails on a
// length of 0.
std::string Text(BSTR text)
{
    std::string out;
    if (const int length = SysStringLen(text)) {
        // The first call only measures. As the length is passed explicitly, no closing null is
        // counted: "Font" gives 4 bytes.
        out.resize(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr));
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), int(out.size()), nullptr,
                            nullptr);
    }
    SysFreeString(text);
    return out;
}

struct Documentation
{
    std::string name;
    std::optional<std::string> help; // none where the library has no help text
};

// MEMBERID_NIL asks for the name and help of the type itself, any other id for those of that
// member. The null check comes before Text, which would turn a missing help into an empty string.
Documentation Document(ITypeInfo *type, MEMBERID id)
{
    BSTR name = nullptr;
    BSTR help = nullptr;
    EXPECT_EQ(type->GetDocumentation(id, &name, &help, nullptr, nullptr), S_OK);
    Documentation documentation{Text(name), std::nullopt};
    if (help != nullptr) {
        documentation.help = Text(help);
    }
    return documentation;
}

// An index of -1 asks for the name and help of the library itself.
Documentation Document(ITypeLib *library, INT index)
{
    BSTR name = nullptr;
    BSTR help = nullptr;
    EXPECT_EQ(library->GetDocumentation(index, &name, &help, nullptr, nullptr), S_OK);
    Documentation documentation{Text(name), std::nullopt};
    if (help != nullptr) {
        documentation.help = Text(help);
    }
    return documentation;
}

// Loaded on the first call and then shared by all the tests. The pointer is borrowed, so callers
// must not release it. It is null when loading failed, and since the static is not built again,
// later calls return that null without another attempt.
ITypeLib *Library()
{
    static const Ref<ITypeLib> library = [] {
        const std::string path = KORVALE_TYPE_LIBRARY;
        // The buffer starts with one unit per UTF-8 byte, which is always enough, since no
        // character takes more UTF-16 units than UTF-8 bytes. The resize then cuts it to the
        // number written: a two-byte letter leaves one unit.
        std::wstring widePath(path.size(), L'\0');
        widePath.resize(MultiByteToWideChar(CP_UTF8, 0, path.data(), int(path.size()),
                                            widePath.data(), int(widePath.size())));
        ITypeLib *loaded = nullptr;
        // REGKIND_NONE reads the library without writing anything to the registry.
        const HRESULT result = LoadTypeLibEx(widePath.c_str(), REGKIND_NONE, &loaded);
        EXPECT_EQ(result, S_OK) << "cannot load " << path;
        return Ref<ITypeLib>(loaded);
    }();
    return library.get();
}

// Looks the type up by the id the header declares, so a library built with another id fails here.
// A failure is reported and gives an empty Ref, at which callers stop with an assertion.
Ref<ITypeInfo> TypeOf(const GUID &id)
{
    ITypeInfo *type = nullptr;
    if (ITypeLib *library = Library()) {
        EXPECT_EQ(library->GetTypeInfoOfGuid(id, &type), S_OK);
    }
    return Ref<ITypeInfo>(type);
}

// A reference number means something only to the type info it came from, so type must be the one
// that holds it.
Ref<ITypeInfo> Referenced(ITypeInfo *type, HREFTYPE reference)
{
    ITypeInfo *referenced = nullptr;
    EXPECT_EQ(type->GetRefTypeInfo(reference, &referenced), S_OK);
    return Ref<ITypeInfo>(referenced);
}

// The type as the IDL names it; another library's types carry its name ("stdole.OLE_COLOR").
std::string TypeName(ITypeInfo *owner, const TYPEDESC &type)
{
    switch (type.vt) {
    case VT_PTR:
        // Each pointer level adds one star: a pointer to a pointer to stdole's IFontDisp becomes
        // "stdole.IFontDisp**".
        return TypeName(owner, *type.lptdesc) + "*";
    case VT_USERDEFINED: {
        const Ref<ITypeInfo> referenced = Referenced(owner, type.hreftype);
        if (!referenced) {
            // Referenced has already reported the failure; "?" occurs in no table, so the member's
            // comparison fails too.
            return "?";
        }
        ITypeLib *library = nullptr;
        UINT index = 0;
        EXPECT_EQ(referenced->GetContainingTypeLib(&library, &index), S_OK);
        // GetContainingTypeLib returns a reference of its own, which this Ref gives up on leaving
        // the case.
        const Ref<ITypeLib> containing(library);
        const std::string name = Document(referenced.get(), MEMBERID_NIL).name;
        // Whether a type is the library's own is decided by comparing the pointer with the shared
        // one from Library(), so that library has to stay loaded.
        return library == Library() ? name : Document(library, -1).name + "." + name;
    }
    case VT_VOID:
        return "void";
    case VT_HRESULT:
        return "HRESULT";
    case VT_BSTR:
        return "BSTR";
    case VT_VARIANT:
        return "VARIANT";
    case VT_BOOL:
        return "VARIANT_BOOL";
    case VT_I2:
        return "short";
    case VT_I4:
        return "long";
    case VT_R4:
        return "float";
    case VT_R8:
        return "double";
    default:
        // An unforeseen type does not stop the reading: it appears as its number, such as "vt 13",
        // and shows up in the failed comparison.
        return "vt " + std::to_string(type.vt);
    }
}

// The members an interface declares itself, in its order: a dispatch view lists those of
// IUnknown and IDispatch too.
template <class Convert> std::vector<Member> ReadMembers(ITypeInfo *type, Convert convert)
{
    // The filter goes by name alone, so a member of the library's own must not bear one of these
    // names, or it would be left out of the result.
    static const std::vector<std::string> inherited = {
        "QueryInterface", "AddRef",        "Release", "GetTypeInfoCount",
        "GetTypeInfo",    "GetIDsOfNames", "Invoke"};
    TYPEATTR *attributes = nullptr;
    EXPECT_EQ(type->GetTypeAttr(&attributes), S_OK);
    // Copied before the release, after which the attributes may no longer be read. Without
    // attributes the count is 0 and the list stays empty.
    const WORD count = attributes ? attributes->cFuncs : 0;
    type->ReleaseTypeAttr(attributes);
    std::vector<Member> members;
    for (UINT index = 0; index < count; ++index) {
        FUNCDESC *function = nullptr;
        EXPECT_EQ(type->GetFuncDesc(index, &function), S_OK);
        if (function == nullptr) {
            continue;
        }
        // GetNames puts the member's name first and its parameters after it: AddItem, Item, Index.
        // The longest row in the tables, a mouse event, needs five of the 16 places.
        BSTR names[16] = {};
        UINT nameCount = 0;
        EXPECT_EQ(type->GetNames(function->memid, names, 16, &nameCount), S_OK);
        Member member;
        member.name = Text(names[0]);
        member.id = function->memid;
        member.kind = function->invkind;
        // Asked for by id, which a property's get and put share, so both rows of a property carry
        // one help text.
        member.help = Document(type, function->memid).help;
        for (SHORT parameter = 0; parameter < function->cParams; ++parameter) {
            const ELEMDESC &element = function->lprgelemdescParam[parameter];
            // One further than the parameter, because names[0] is the member. A parameter beyond
            // the names returned gets an empty name.
            const UINT nameIndex = UINT(parameter) + 1;
            member.parameters.push_back({nameIndex < nameCount ? Text(names[nameIndex]) : "",
                                         TypeName(type, element.tdesc),
                                         element.paramdesc.wParamFlags});
        }
        // Text has freed each name it was given; those left over, beyond the last parameter, are
        // freed here.
        for (UINT name = member.parameters.size() + 1; name < nameCount; ++name) {
            SysFreeString(names[name]);
        }
        // Drops whatever name the library gave for the value, so that both views agree with Put.
        if (member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) {
            for (Parameter &parameter : member.parameters) {
                parameter.name.clear();
            }
        }
        // In the dispatch view this is already the result the caller sees; in the vtable view it
        // is HRESULT, and convert replaces it.
        member.result = TypeName(type, function->elemdescFunc.tdesc);
        const bool own =
            std::find(inherited.begin(), inherited.end(), member.name) == inherited.end();
        // convert must run for the interface's own members only: ReadVtable counts slots in it,
        // and an inherited method would shift every offset after it.
        if (own) {
            convert(*function, member);
            members.push_back(member);
        }
        // Comes after convert, which still reads the descriptor.
        type->ReleaseFuncDesc(function);
    }
    return members;
}

// The vtable view: each member at its place, returning HRESULT, with its result as the last
// parameter, [out, retval].
std::vector<Member> ReadVtable(ITypeInfo *type)
{
    int place = 7; // after IUnknown's and IDispatch's methods
    return ReadMembers(type, [&place](const FUNCDESC &function, Member &member) {
        EXPECT_EQ(function.funckind, FUNC_PUREVIRTUAL) << member;
        EXPECT_EQ(function.callconv, CC_STDCALL) << member;
        // oVft is an offset in bytes: with 8-byte pointers the first member is at 7 * 8 = 56 and
        // the next at 64, with 4-byte ones at 28 and 32. The counter moves on here, so this line
        // must run exactly once for each member; a get and a put take one slot each.
        EXPECT_EQ(function.oVft, SHORT(place++ * sizeof(void *))) << member;
        EXPECT_EQ(member.result, "HRESULT") << member;
        member.result = "void";
        // The flags must be exactly [out, retval]. An [in, out] parameter in last place, as in
        // AddBot, therefore stays a parameter, and the result stays "void".
        if (!member.parameters.empty() &&
            member.parameters.back().flags == (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)) {
            const std::string type = member.parameters.back().type;
            // The callee writes the result through a pointer, so one star comes off: "double*"
            // becomes "double", and the font's "stdole.IFontDisp**" becomes "stdole.IFontDisp*".
            // After that the member equals its counterpart in the dispatch view.
            member.result = type.substr(0, type.size() - 1);
            EXPECT_EQ(type.back(), '*') << member;
            member.parameters.pop_back();
        }
    });
}

// The IDispatch view, which containers call through.
std::vector<Member> ReadDispatch(ITypeInfo *type)
{
    // Nothing is rewritten here, because a dispatch description already shows the result as a
    // result and no HRESULT; only the kind of function is checked.
    return ReadMembers(type, [](const FUNCDESC &function, const Member &member) {
        EXPECT_EQ(function.funckind, FUNC_DISPATCH) << member;
    });
}

void ExpectMembers(const std::vector<Member> &actual, const std::vector<Member> &expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    // When the counts differ, the members both lists have are still compared, so the first
    // mismatch shows where a member is missing or was added.
    for (size_t index = 0; index < std::min(actual.size(), expected.size()); ++index) {
        EXPECT_EQ(actual[index], expected[index]) << "member " << index;
    }
}

// The flags are copied out before the attributes are released. On failure the result is 0 and
// *kind keeps its former value, so callers initialise it.
WORD TypeFlags(ITypeInfo *type, TYPEKIND *kind = nullptr)
{
    TYPEATTR *attributes = nullptr;
    EXPECT_EQ(type->GetTypeAttr(&attributes), S_OK);
    if (attributes == nullptr) {
        return 0;
    }
    const WORD flags = attributes->wTypeFlags;
    if (kind != nullptr) {
        *kind = attributes->typekind;
    }
    type->ReleaseTypeAttr(attributes);
    return flags;
}

// A dual interface: found by its id as a dispatch type, its vtable half derived from
// IDispatch, both with the members of the table.
void ExpectDualInterface(const GUID &id, const std::string &name,
                         const std::vector<Member> &members)
{
    // Names the interface in every failure below, as the same checks run for several of them.
    SCOPED_TRACE(name);
    const Ref<ITypeInfo> dispatch = TypeOf(id);
    // An assertion in a helper ends only the helper; the test that called it goes on.
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(Document(dispatch.get(), MEMBERID_NIL).name, name);
    TYPEKIND kind{};
    const WORD dual = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    // The mask demands both bits and lets other flags be set.
    EXPECT_EQ(TypeFlags(dispatch.get(), &kind) & dual, dual);
    EXPECT_EQ(kind, TKIND_DISPATCH);
    ExpectMembers(ReadDispatch(dispatch.get()), members);

    HREFTYPE vtableReference = 0;
    // For a dual interface, index -1 stands for its other half: from the dispatch type it leads to
    // the vtable interface. For a plain dispinterface the call fails.
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(-1, &vtableReference), S_OK);
    const Ref<ITypeInfo> vtable = Referenced(dispatch.get(), vtableReference);
    ASSERT_TRUE(vtable);
    const WORD automation = dual | TYPEFLAG_FOLEAUTOMATION;
    EXPECT_EQ(TypeFlags(vtable.get(), &kind) & automation, automation);
    EXPECT_EQ(kind, TKIND_INTERFACE);
    HREFTYPE baseReference = 0;
    // An interface's reference 0 is the one it derives from.
    ASSERT_EQ(vtable->GetRefTypeOfImplType(0, &baseReference), S_OK);
    const Ref<ITypeInfo> base = Referenced(vtable.get(), baseReference);
    ASSERT_TRUE(base);
    EXPECT_EQ(Document(base.get(), MEMBERID_NIL).name, "IDispatch");
    // Checked against the same table as the dispatch view, which proves that both halves offer the
    // same members with the same ids.
    ExpectMembers(ReadVtable(vtable.get()), members);
}

// An event interface: a plain dispinterface with the events of the table.
void ExpectEvents(const GUID &id, const std::string &name, const std::vector<Member> &events)
{
    SCOPED_TRACE(name);
    const Ref<ITypeInfo> type = TypeOf(id);
    ASSERT_TRUE(type);
    EXPECT_EQ(Document(type.get(), MEMBERID_NIL).name, name);
    TYPEKIND kind{};
    // An event interface is implemented by the container and called through IDispatch alone, so
    // the dual bit must be absent.
    EXPECT_EQ(TypeFlags(type.get(), &kind) & TYPEFLAG_FDUAL, 0);
    EXPECT_EQ(kind, TKIND_DISPATCH);
    ExpectMembers(ReadDispatch(type.get()), events);
}

TEST(TypeLibraryTest, IsTheKorvaleAddinLibraryVersion1)
{
    ITypeLib *library = Library();
    ASSERT_NE(library, nullptr);
    TLIBATTR *attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, LIBID_KorvaleAddin));
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    // Compares with the pointer size of the test itself, so the library has to be built for the
    // same platform as the test: SYS_WIN64 with 8-byte pointers, SYS_WIN32 otherwise.
    EXPECT_EQ(attributes->syskind, sizeof(void *) == 8 ? SYS_WIN64 : SYS_WIN32);
    library->ReleaseTLibAttr(attributes);
    const Documentation documentation = Document(library, -1);
    EXPECT_EQ(documentation.name, "KorvaleAddin");
    EXPECT_EQ(documentation.help, "KorvaleAddin: the mod-options page TaLmIrE and the number box "
                                  "KorvaleNumberBox");
    // Eight types: three interfaces, two event interfaces, three classes.
    EXPECT_EQ(library->GetTypeInfoCount(), 8u);
}

TEST(TypeLibraryTest, TaLmIrEInterface)
{
    ExpectDualInterface(__uuidof(_TaLmIrE), "_TaLmIrE", TaLmIrEMembers);
}

TEST(TypeLibraryTest, KorvaleNumberBoxInterface)
{
    ExpectDualInterface(__uuidof(_KorvaleNumberBox), "_KorvaleNumberBox", NumberBoxMembers);
}

TEST(TypeLibraryTest, MessageAnsweringInterface)
{
    ExpectDualInterface(__uuidof(IMessageAnswering), "IMessageAnswering", MessageAnsweringMembers);
    // ExpectDualInterface checks an interface's name and members but not its own help text, so
    // that is read separately here.
    const Ref<ITypeInfo> type = TypeOf(__uuidof(IMessageAnswering));
    ASSERT_TRUE(type);
    EXPECT_EQ(Document(type.get(), MEMBERID_NIL).help,
              "Who answers the message boxes of the library's controls");
}

TEST(TypeLibraryTest, EventInterfaces)
{
    // The page declares no events. The empty table still demands that the interface exists and
    // that it has no members of its own.
    ExpectEvents(__uuidof(__TaLmIrE), "__TaLmIrE", {});
    ExpectEvents(__uuidof(__KorvaleNumberBox), "__KorvaleNumberBox", NumberBoxEvents);
}

// The id of a referenced type; an alias without an id of its own (stdole's IFontDisp, a name
// for its Font) stands for the type it names.
std::optional<GUID> ReferencedId(ITypeInfo *owner, HREFTYPE reference)
{
    const Ref<ITypeInfo> referenced = Referenced(owner, reference);
    TYPEATTR *attributes = nullptr;
    // Without a type or its attributes there is no id to give; the caller then reports that none
    // was found.
    if (!referenced || referenced->GetTypeAttr(&attributes) != S_OK) {
        return std::nullopt;
    }
    std::optional<GUID> id = attributes->guid;
    // Only an alias with an all-zero id is followed. One that has an id of its own, as a colour
    // type does, is answered with that id.
    if (attributes->typekind == TKIND_ALIAS && IsEqualGUID(attributes->guid, GUID_NULL) &&
        attributes->tdescAlias.vt == VT_USERDEFINED) {
        // The next reference number belongs to the alias, so the alias becomes the owner for the
        // next step and not the type the search began with.
        id = ReferencedId(referenced.get(), attributes->tdescAlias.hreftype);
    }
    referenced->ReleaseTypeAttr(attributes);
    return id;
}

// Containers know a colour and a font by stdole's types: they offer their colour and font
// pickers for them and hand the font object that stdole describes.
TEST(TypeLibraryTest, ColoursAndFontsAreStdoleTypes)
{
    const Ref<ITypeInfo> dispatch = TypeOf(__uuidof(_KorvaleNumberBox));
    ASSERT_TRUE(dispatch);
    const GUID oleColor = {
        0x66504301, 0xbe0f, 0x101a, {0x8b, 0xbb, 0x00, 0xaa, 0x00, 0x30, 0x0c, 0xab}};
    // The ids are those of BackColor, ForeColor and Font in NumberBoxMembers.
    const std::pair<MEMBERID, GUID> properties[] = {
        {1, oleColor}, {2, oleColor}, {-512, __uuidof(IFontDisp)}};
    for (const auto &[id, expected] : properties) {
        SCOPED_TRACE(id);
        std::optional<GUID> found;
        TYPEATTR *attributes = nullptr;
        ASSERT_EQ(dispatch->GetTypeAttr(&attributes), S_OK);
        const WORD count = attributes->cFuncs;
        dispatch->ReleaseTypeAttr(attributes);
        // Stops at the first match; when nothing matches, found stays empty and the assertion
        // after the loop fails.
        for (UINT index = 0; index < count && !found; ++index) {
            FUNCDESC *function = nullptr;
            ASSERT_EQ(dispatch->GetFuncDesc(index, &function), S_OK);
            const TYPEDESC *type = &function->elemdescFunc.tdesc;
            // The font comes back as a pointer and a colour as a plain value, so pointers are
            // peeled off to reach the named type in both cases.
            while (type->vt == VT_PTR) {
                type = type->lptdesc;
            }
            // Only the get is of use, since its result carries the property's type; a put has the
            // same id but returns nothing.
            if (function->memid == id && function->invkind == INVOKE_PROPERTYGET &&
                type->vt == VT_USERDEFINED) {
                found = ReferencedId(dispatch.get(), type->hreftype);
            }
            // type points into this descriptor, so its last use has to come before the release.
            dispatch->ReleaseFuncDesc(function);
        }
        ASSERT_TRUE(found) << "no get of a user-defined type";
        EXPECT_TRUE(IsEqualGUID(*found, expected));
    }
}

struct Class
{
    GUID id;
    std::string name;
    // Compared as an exact value, unlike the flags of the interfaces, so an additional flag on a
    // class fails the test.
    WORD flags;
    std::vector<std::pair<std::string, int>> interfaces; // name, IMPLTYPEFLAG_*
    std::string help;
};

TEST(TypeLibraryTest, Classes)
{
    constexpr int Default = IMPLTYPEFLAG_FDEFAULT;
    // Marks the interface whose events a container connects to by default; the class calls it and
    // does not implement it.
    constexpr int DefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    // The control flag tells tools to list a class among the controls. MessageAnswering goes
    // without it: it can be created but is no control.
    constexpr WORD Control = TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL;
    const Class classes[] = {
        {__uuidof(TaLmIrE),
         "TaLmIrE",
         Control,
         {{"_TaLmIrE", Default}, {"__TaLmIrE", DefaultSource}},
         "The mod-options page: its bot options, its bot roster, and the texts it adds when the "
         "game starts"},
        {__uuidof(KorvaleNumberBox),
         "KorvaleNumberBox",
         Control,
         {{"_KorvaleNumberBox", Default}, {"__KorvaleNumberBox", DefaultSource}},
         "A text box that always holds a number, with a small scroll bar whose arrows step it "
         "within Min to Max"},
        {__uuidof(MessageAnswering),
         "MessageAnswering",
         TYPEFLAG_FCANCREATE,
         {{"IMessageAnswering", Default}},
         "Has the library's message boxes answered without a user, for hosts that have none"},
    };
    for (const Class &expected : classes) {
        SCOPED_TRACE(expected.name);
        const Ref<ITypeInfo> type = TypeOf(expected.id);
        ASSERT_TRUE(type);
        const Documentation documentation = Document(type.get(), MEMBERID_NIL);
        EXPECT_EQ(documentation.name, expected.name);
        EXPECT_EQ(documentation.help, expected.help);
        TYPEATTR *attributes = nullptr;
        ASSERT_EQ(type->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
        EXPECT_EQ(attributes->wTypeFlags, expected.flags);
        const WORD count = attributes->cImplTypes;
        type->ReleaseTypeAttr(attributes);
        std::vector<std::pair<std::string, int>> interfaces;
        for (UINT index = 0; index < count; ++index) {
            HREFTYPE reference = 0;
            INT flags = 0;
            // The same index is used for the interface and for its flags, so the two always
            // describe one entry of the class.
            EXPECT_EQ(type->GetRefTypeOfImplType(index, &reference), S_OK);
            EXPECT_EQ(type->GetImplTypeFlags(index, &flags), S_OK);
            const Ref<ITypeInfo> implemented = Referenced(type.get(), reference);
            // An interface that could not be read is entered as "?", so the comparison below fails
            // with a readable list and no null pointer is used.
            interfaces.emplace_back(
                implemented ? Document(implemented.get(), MEMBERID_NIL).name : "?", flags);
        }
        // Covers the number and order of the interfaces as well as their names and flags.
        EXPECT_EQ(interfaces, expected.interfaces);
    }
}

} // namespace
