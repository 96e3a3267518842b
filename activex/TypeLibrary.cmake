# korvale_add_type_library(TARGET_NAME IDL OUT_TLB OUT_HEADER): the custom target
# TARGET_NAME makes, with widl, the type library OUT_TLB and the C/C++ header OUT_HEADER of
# the interfaces from IDL, again whenever IDL changes. A target that includes the header or
# embeds the type library depends on TARGET_NAME and adds the header's folder to its
# include path.
#
# widl is the one of the compiler's target (x86_64-w64-mingw32-widl, i686-w64-mingw32-widl),
# else plain widl; the type library is built for the target's width (--win64 or --win32).
# The IDL files it imports (oaidl.idl, ocidl.idl) are Wine's, and so is stdole2.tlb, which
# the library imports; the cache entries below say where they are.
include_guard(GLOBAL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The compiler's name starts with its target (x86_64-w64-mingw32-g++-posix); widl carries
# the same prefix.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(korvale_widl_target x86_64-w64-mingw32)
    set(korvale_widl_width --win64)
    set(korvale_wine_dlls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
else()
    set(korvale_widl_target i686-w64-mingw32)
    set(korvale_widl_width --win32)
    set(korvale_wine_dlls /usr/lib/i386-linux-gnu/wine/i386-windows)
endif()
get_filename_component(korvale_compiler_name "${CMAKE_CXX_COMPILER}" NAME)
if(korvale_compiler_name MATCHES "^(.+-mingw32)-")
    set(korvale_widl_target ${CMAKE_MATCH_1})
endif()

# Tools and Wine's files are the build machine's, never the target's sysroot.
find_program(KORVALE_WIDL NAMES ${korvale_widl_target}-widl widl REQUIRED
    DOC "widl, the IDL compiler that makes the ActiveX type library")
find_path(KORVALE_WIDL_IDL_DIR oaidl.idl
    PATHS /usr/include/wine/wine/windows /usr/include/wine/windows
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED
    DOC "The folder of oaidl.idl and ocidl.idl (Debian: libwine-dev)")
# A 32-bit build takes the 64-bit stdole2.tlb when Wine's 32-bit one is not installed:
# widl reads only the names and ids of its types.
find_path(KORVALE_STDOLE2_DIR stdole2.tlb
    PATHS ${korvale_wine_dlls} /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED
    DOC "The folder of stdole2.tlb (Debian: wine64)")

set(KORVALE_WIDL_STRINGS ${CMAKE_CURRENT_LIST_DIR}/widl-strings.py)

function(korvale_add_type_library target idl tlb header)
    get_filename_component(idl ${idl} ABSOLUTE)
    set(widl ${KORVALE_WIDL} ${korvale_widl_width} -I ${KORVALE_WIDL_IDL_DIR})
    # widl takes no line feed in a string: widl-strings.py carries the CR LF of the help
    # texts through it (the header has no help texts, so it is made from the IDL itself).
    set(widl_idl ${CMAKE_CURRENT_BINARY_DIR}/${target}-widl.idl)
    set(widl_tlb ${CMAKE_CURRENT_BINARY_DIR}/${target}-widl.tlb)
    set(strings ${Python3_EXECUTABLE} ${KORVALE_WIDL_STRINGS})
    add_custom_command(OUTPUT ${tlb}
        COMMAND ${strings} idl ${idl} ${widl_idl}
        COMMAND ${widl} -L ${KORVALE_STDOLE2_DIR} -t -o ${widl_tlb} ${widl_idl}
        COMMAND ${strings} tlb ${widl_tlb} ${tlb}
        DEPENDS ${idl} ${KORVALE_WIDL_STRINGS}
        BYPRODUCTS ${widl_idl} ${widl_tlb}
        COMMENT "Making the type library ${tlb}"
        VERBATIM)
    add_custom_command(OUTPUT ${header}
        COMMAND ${widl} -h -o ${header} ${idl}
        DEPENDS ${idl}
        COMMENT "Making the interfaces' header ${header}"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${tlb} ${header})
endfunction()
