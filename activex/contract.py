#!/usr/bin/env python3
"""Writes the controls' contract, as the type library's IDL declares it, for C++.

Usage: contract.py table IDL OUT.h    the members of each control, for any platform
       contract.py vtables IDL OUT.h  the vtable of each control's dual interface (Windows)

The IDL is the one place where a control's members are written: their names, ids, kinds,
parameters and descriptions. The table is what the server calls and what the suites check
the C++ controls against; the vtables are the dual interfaces' members, each one call of
its place in the table. A control is a coclass with the attribute "control": its default
interface holds its members, its default source interface its events.
"""
import re
import sys

TOKEN = re.compile(
    r'\s+|//[^\n]*|/\*.*?\*/|^\s*#[^\n]*'
    r'|(?P<token>"(?:[^"\\\n]|\\.)*"|[A-Za-z_][A-Za-z0-9_]*|-?(?:0x[0-9A-Fa-f]+|\d+)|\S)',
    re.DOTALL | re.MULTILINE)

# The IDL's types as the table names them; a pointer is a reference to the caller's variable,
# unless it points to an object.
TYPES = {
    "BSTR": "Text",
    "VARIANT_BOOL": "Flag",
    "short": "Short",
    "double": "Double",
    "float": "Single",
    "OLE_COLOR": "Colour",
    "IFontDisp*": "Font",
    "VARIANT": "Any",
}


def fail(message):
    sys.exit(f"contract: {message}")


def tokens(text):
    found = []
    position = 0
    while position < len(text):
        match = TOKEN.match(text, position)
        if not match:
            fail(f"cannot read the IDL at {text[position:position + 20]!r}")
        if match.group("token"):
            found.append(match.group("token"))
        position = match.end()
    return found


class Reader:
    def __init__(self, words):
        self.words = words
        self.at = 0

    def peek(self):
        return self.words[self.at] if self.at < len(self.words) else None

    def take(self, expected=None):
        word = self.peek()
        if word is None or (expected is not None and word != expected):
            fail(f"expected {expected or 'more'} but read {word!r} (token {self.at})")
        self.at += 1
        return word

    def until(self, closing):
        """The tokens up to the matching closing bracket, which is taken."""
        opening = {")": "(", "]": "[", "}": "{"}[closing]
        depth = 1
        inside = []
        while True:
            word = self.take()
            depth += (word == opening) - (word == closing)
            if depth == 0:
                return inside
            inside.append(word)

    def attributes(self):
        """An attribute list, as its names with their arguments; empty where there is none."""
        found = {}
        if self.peek() != "[":
            return found
        self.take("[")
        inside = Reader(self.until("]"))
        while inside.peek() is not None:
            name = inside.take()
            found[name] = []
            if inside.peek() == "(":
                inside.take("(")
                found[name] = inside.until(")")
            if inside.peek() is not None:
                inside.take(",")
        return found


def parameter(words):
    """[attributes] type name, as the table's parameter."""
    reader = Reader(words)
    attributes = reader.attributes()
    rest = words[reader.at:]
    return {
        "name": rest[-1],
        "type": "".join(rest[:-1]),
        "out": "out" in attributes,
        "retval": "retval" in attributes,
        "optional": "optional" in attributes,
    }


def member(attributes, reader):
    """A member after its attributes: its result type, name and parameters."""
    reader.take()  # HRESULT, or void for an event
    name = reader.take()
    reader.take("(")
    inside = reader.until(")")
    reader.take(";")
    parameters, current, depth = [], [], 0
    for word in inside:
        depth += (word in ("(", "[")) - (word in (")", "]"))
        if word == "," and depth == 0:
            parameters.append(parameter(current))
            current = []
        else:
            current.append(word)
    if current:
        parameters.append(parameter(current))
    kind = next((k for k in ("propget", "propput", "propputref") if k in attributes), "method")
    help = attributes.get("helpstring", ['""'])[0]
    return {"name": name, "id": int(attributes["id"][0], 0), "kind": kind,
            "parameters": parameters, "help": help}


def read_library(text):
    """The library's interfaces and dispinterfaces by name, and its coclasses."""
    reader = Reader(tokens(text))
    while reader.peek() not in (None, "library"):
        reader.take()
    reader.take("library")
    reader.take()
    reader.take("{")
    interfaces, classes = {}, []
    while reader.peek() != "}":
        attributes = reader.attributes()
        what = reader.take()
        if what == "importlib":
            reader.take("(")
            reader.until(")")
            reader.take(";")
            continue
        name = reader.take()
        if what == "interface" and reader.peek() == ":":
            reader.take(":")
            reader.take()
        reader.take("{")
        if what == "coclass":
            parts = {}
            while reader.peek() != "}":
                part = reader.attributes()
                reader.take()  # interface or dispinterface
                parts["source" if "source" in part else "default"] = reader.take()
                reader.take(";")
            classes.append({"name": name, "control": "control" in attributes, **parts})
        else:
            members = []
            while reader.peek() != "}":
                if reader.peek() in ("properties", "methods"):
                    reader.take()
                    reader.take(":")
                    continue
                members.append(member(reader.attributes(), reader))
            interfaces[name] = members
        reader.take("}")
        if reader.peek() == ";":
            reader.take(";")
    return interfaces, [c for c in classes if c["control"]]


def table_type(parameter):
    """The table's name for the type of parameter, and whether it is passed by reference."""
    type = parameter["type"]
    by_reference = type.endswith("*") and type not in TYPES
    if by_reference:
        type = type[:-1]
    if parameter["retval"]:
        by_reference = False
    if type not in TYPES:
        fail(f"no table type for the IDL type {parameter['type']}")
    return TYPES[type], by_reference


def members_table(name, members, kind_of):
    lines = []
    for place, m in enumerate(members):
        passed = [p for p in m["parameters"] if not p["retval"]]
        if passed:
            rows = []
            for p in passed:
                type, by_reference = table_type(p)
                rows.append(f'{{"{p["name"]}", Type::{type}, {str(by_reference).lower()}, '
                            f'{str(p["optional"]).lower()}}}')
            lines.append(f"inline constexpr Parameter k{name}Parameters{place}[] = {{"
                         + ", ".join(rows) + "};")
    if not members:
        return lines + [f"inline constexpr std::span<const Member> k{name};"]
    lines.append(f"inline constexpr Member k{name}[] = {{")
    for place, m in enumerate(members):
        passed = [p for p in m["parameters"] if not p["retval"]]
        results = [p for p in m["parameters"] if p["retval"]]
        result = table_type(results[0])[0] if results else "None"
        parameters = f"k{name}Parameters{place}" if passed else "{}"
        lines.append(f'    {{{m["id"]}, "{m["name"]}", Kind::{kind_of(m)}, {parameters}, '
                     f'Type::{result}, {m["help"]}}},')
    lines.append("};")
    return lines


KINDS = {"method": "Method", "propget": "Get", "propput": "Let", "propputref": "Set"}


def write_table(interfaces, controls):
    lines = [f"// Made by activex/contract.py from {sys.argv[2].split('/')[-1]}: not to be edited.",
             "#pragma once", "", '#include "Contract.h"', "",
             "namespace KorvaleAddin::Contract {", ""]
    for control in controls:
        name = control["name"]
        lines += members_table(f"{name}Members", interfaces[control["default"]],
                               lambda m: KINDS[m["kind"]])
        lines += members_table(f"{name}Events", interfaces.get(control.get("source"), []),
                               lambda m: "Event")
        lines.append("")
    lines.append("inline constexpr Control kControls[] = {")
    for control in controls:
        name = control["name"]
        lines.append(f'    {{"{name}", "{control["default"]}", k{name}Members, k{name}Events}},')
    lines += ["};", "", "} // namespace KorvaleAddin::Contract", ""]
    return lines


def declaration(parameter):
    """The parameter as C++ declares it: "BSTR *Item"."""
    base = parameter["type"].rstrip("*")
    return f'{base} {"*" * (len(parameter["type"]) - len(base))}{parameter["name"]}'


def stub(place, m):
    """One vtable member: the call of its place in the table."""
    prefix = {"method": "", "propget": "get_", "propput": "put_", "propputref": "putref_"}
    declared = ", ".join(declaration(p) for p in m["parameters"])
    arguments = []
    result = None
    for p in m["parameters"]:
        if p["retval"]:
            result = p["name"]
        else:
            arguments.append(f'Ref({p["name"]})' if p["out"] else f'In({p["name"]})')
    call = f"Read({place}, {result}" if result else f"Call({place}"
    call += "".join(f", {a}" for a in arguments) + ")"
    return (f'    HRESULT STDMETHODCALLTYPE {prefix[m["kind"]]}{m["name"]}({declared}) override\n'
            f"    {{\n        return {call};\n    }}")


def write_vtables(interfaces, controls):
    lines = [f"// Made by activex/contract.py from {sys.argv[2].split('/')[-1]}: not to be edited.",
             "#pragma once", "", '#include "ControlContract.h"', '#include "ControlObject.h"',
             '#include "KorvaleAddin_h.h"', "", "namespace KorvaleAddin::ActiveX {", ""]
    for control in controls:
        name, dual = control["name"], control["default"]
        source = control.get("source")
        events = f"DIID_{source}" if source else "GUID_NULL"
        lines += [f"/// {dual}'s vtable: each member the call of its place in the contract.",
                  f"class {name}Vtable : public ControlObject<{dual}>", "{", "protected:",
                  f"    explicit {name}Vtable(const ServerClass &kind)",
                  f"        : ControlObject(kind, IID_{dual}, {events}, Contract::k{name}Members)",
                  "    {", "    }", "", "public:"]
        lines += [stub(place, m) for place, m in enumerate(interfaces[dual])]
        lines += ["};", ""]
    lines += ["} // namespace KorvaleAddin::ActiveX", ""]
    return lines


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("table", "vtables"):
        sys.exit(__doc__)
    with open(sys.argv[2], encoding="utf-8") as idl:
        interfaces, controls = read_library(idl.read())
    write = write_table if sys.argv[1] == "table" else write_vtables
    text = "\n".join(write(interfaces, controls))
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
