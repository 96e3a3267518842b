# Fails when the built library exports a symbol that no installed header declares.
# Run with -DLIBRARY=... -DHEADER_DIR=... -DNM=...
#
# An installed header declares an export by marking it KORVALEADDIN_EXPORT. A marked class
# owns its members (moc's staticMetaObject, qt_metacall and signals among them), its vtable,
# typeinfo and thunks; a marked function or variable owns its one name. Each is qualified
# with the namespaces around it, so an internal KorvaleAddin::Platform::ComponentTitle
# does not pass for a public function that happens to share a name. A class that a header
# only names (a marked class's Private) is opaque: nothing under it may be exported.

set(space "[ \t\r\n]")
set(identifier "[A-Za-z_][A-Za-z0-9_]*")

# Appends to the lists exported_var and opaque_var the qualified names that text marks for
# export and the nested classes that it declares without defining.
function(scan_header text exported_var opaque_var)
    # Comments and string literals go first, taken left to right so that neither hides
    # the other; their braces and words are not code. Semicolons become "@", as CMake
    # lists split at them.
    string(REGEX REPLACE "//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|\"([^\"\\\\\n]|\\\\.)*\"" " "
           text "${text}")
    string(REPLACE ";" "@" text "${text}")
    string(REGEX MATCHALL
           "namespace${space}+[A-Za-z0-9_:]+${space}*{|(class|struct)${space}+(KORVALEADDIN_[A-Z_]+${space}+)?${identifier}(${space}*@)?|(friend${space}+)?KORVALEADDIN_EXPORT[^@{}()]*|[{}@]"
           tokens "${text}")
    # One entry per open brace: "namespace NAME", "class NAME", or "-" for another scope.
    set(scopes)
    set(class "-")
    foreach(token IN LISTS tokens)
        set(qualified)
        foreach(scope IN LISTS scopes)
            if(scope MATCHES " (.+)$")
                list(APPEND qualified ${CMAKE_MATCH_1})
            endif()
        endforeach()
        set(innermost "-")
        if(scopes)
            list(GET scopes -1 innermost)
        endif()

        if(token STREQUAL "{")
            list(APPEND scopes ${class})
            set(class "-")
        elseif(token STREQUAL "}")
            list(POP_BACK scopes)
        elseif(token STREQUAL "@")
            set(class "-")
        elseif(token MATCHES "^namespace${space}+([A-Za-z0-9_:]+)")
            list(APPEND scopes "namespace ${CMAKE_MATCH_1}")
        elseif(token MATCHES
               "^(class|struct)${space}+(KORVALEADDIN_[A-Z_]+${space}+)?(${identifier})(${space}*@)?$")
            set(marking "${CMAKE_MATCH_2}")
            set(declared_only "${CMAKE_MATCH_4}")
            set(class "class ${CMAKE_MATCH_3}")
            list(APPEND qualified ${CMAKE_MATCH_3})
            list(JOIN qualified "::" name)
            if(declared_only AND innermost MATCHES "^class ")
                list(APPEND ${opaque_var} ${name})
            elseif(marking MATCHES "^KORVALEADDIN_EXPORT")
                list(APPEND ${exported_var} ${name})
            endif()
        else()
            # A function (operators included) or a variable: its name ends the token. A
            # friend belongs to the namespace around its class.
            if(token MATCHES "^friend")
                list(POP_BACK qualified)
            endif()
            string(REGEX MATCH "(operator[^A-Za-z0-9_ \t\r\n]+|${identifier})${space}*$" _
                   "${token}")
            list(APPEND qualified ${CMAKE_MATCH_1})
            list(JOIN qualified "::" name)
            list(APPEND ${exported_var} ${name})
        endif()
    endforeach()
    set(${exported_var} ${${exported_var}} PARENT_SCOPE)
    set(${opaque_var} ${${opaque_var}} PARENT_SCOPE)
endfunction()

set(declared)
set(opaque)
file(GLOB headers ${HEADER_DIR}/*.h)
foreach(header IN LISTS headers)
    file(READ ${header} text)
    scan_header("${text}" declared opaque)
endforeach()
if(NOT declared)
    message(FATAL_ERROR "No header in ${HEADER_DIR} marks anything KORVALEADDIN_EXPORT")
endif()

# A pattern for every symbol under one of names: the name itself or what the compiler makes
# of it (typeinfo, vtable, thunks), followed by its members, template arguments or parameters.
function(symbols_under names out_var)
    list(TRANSFORM names REPLACE "([][.*+?^$()|\\])" "\\\\\\1")
    list(JOIN names "|" alternatives)
    set(made_for "typeinfo for |typeinfo name for |vtable for |VTT for |non-virtual thunk to |virtual thunk to |covariant return thunk to |guard variable for ")
    set(${out_var} "^(${made_for})?(${alternatives})($|[(<: ])" PARENT_SCOPE)
endfunction()
symbols_under("${declared}" owned)
symbols_under("${opaque}" hidden)
# What the linker itself adds to every shared library.
set(linker_markers "^(__bss_start|_edata|_end|_init|_fini)$")

execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${listing}")
set(exported 0)
set(undeclared)
foreach(line IN LISTS lines)
    # "address type name"; the name may hold blanks.
    if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
        continue()
    endif()
    set(symbol "${CMAKE_MATCH_1}")
    math(EXPR exported "${exported} + 1")
    if(NOT symbol MATCHES "${linker_markers}"
       AND (NOT symbol MATCHES "${owned}" OR (opaque AND symbol MATCHES "${hidden}")))
        string(APPEND undeclared "\n    ${symbol}")
    endif()
endforeach()

if(exported EQUAL 0)
    message(FATAL_ERROR "${NM} listed no exported symbol of ${LIBRARY}")
endif()
if(undeclared)
    message(FATAL_ERROR
            "${LIBRARY} exports symbols that no header in ${HEADER_DIR} declares:${undeclared}\n"
            "Hide them, or mark their declaration in an installed header KORVALEADDIN_EXPORT.")
endif()
message(STATUS "${exported} exported symbols, each declared by an installed header")
