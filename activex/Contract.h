#pragma once

#include <span>

// A control's contract with its callers: its members as the type library publishes them,
// made at build time from the IDL (ControlContract.h, by activex/contract.py), so that a
// member's name, id, kind, parameters and description are written once. The server calls
// the members through this table; the suites check the C++ controls and the type library
// against it. Nothing here is Windows': the C++ face is checked against it everywhere.
namespace KorvaleAddin::Contract {

enum class Kind {
    Method,
    Get, // a property's read
    Let, // a property's write of a value
    Set, // a property's write of an object
    Event,
};

/// A value's type as automation passes it.
enum class Type {
    None, // a member without a result
    Text,
    Flag,
    Short,
    Double,
    Single,
    Colour, // OLE_COLOR: its 32 bits, which scripts see as a signed number
    Font,   // an IFontDisp object
    Any,    // a VARIANT
};

struct Parameter
{
    const char *name;
    Type type;
    bool byReference; // the member may change the caller's variable
    bool optional;
};

struct Member
{
    int id; // the DISPID, which a property's read and write share
    const char *name;
    Kind kind;
    std::span<const Parameter> parameters; // those the caller passes, the result not among them
    Type result;
    const char *description; // UTF-8; empty where the member publishes none
};

/// A control: its members in the order of its dual interface's vtable, and its events.
struct Control
{
    const char *name; // "TaLmIrE": the class KorvaleAddin.TaLmIrE
    const char *dual; // the dual interface, "_TaLmIrE"
    std::span<const Member> members;
    std::span<const Member> events;
};

} // namespace KorvaleAddin::Contract
