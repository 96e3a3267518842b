# The library's layers as build targets: one object library per folder of src/.
#
# A layer compiles against a view of its own, a folder in the build tree that holds a link
# to its source folder, under the folder's name, and links to the public headers it declares.
# The view is the layer's only public include directory, so "hosting/Twips.h" and
# <KorvaleAddin/ControlHosting.h> resolve only in the layers (and tests) that link hosting,
# and an include up the layer table fails to build.
#
# Object libraries rather than static ones: the controls register themselves from static
# initialisers that nothing else references, and a linker drops such objects from an archive.

set(KORVALE_LAYER_VIEWS ${PROJECT_BINARY_DIR}/layers)
set(KORVALE_PUBLIC_HEADER_DIR ${PROJECT_SOURCE_DIR}/include/KorvaleAddin)
set(KORVALE_EXPORT_HEADER ${PROJECT_BINARY_DIR}/include/KorvaleAddin/korvaleaddin_export.h)
# Each line a POSIX source and its Windows form, parted by a tab (korvale_platform_source), made anew at each
# configure.
set(KORVALE_WINDOWS_FORMS ${PROJECT_BINARY_DIR}/windows-forms.txt)
file(WRITE ${KORVALE_WINDOWS_FORMS} "")

# korvale_add_layer(NAME [HIDE_FOLDER] [HEADERS public headers...] [USES layers...]
#                   [QT modules...] SOURCES sources...)
# Adds the object library korvale_NAME. HEADERS names the headers of include/KorvaleAddin
# that the layer implements; USES the layers below it that it may use; QT the Qt modules.
# HIDE_FOLDER keeps the source folder out of the view, for a part of a folder that other
# layers may use only through its public headers.
function(korvale_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HIDE_FOLDER" "" "HEADERS;USES;QT;SOURCES")
    set(target korvale_${name})
    set(view ${KORVALE_LAYER_VIEWS}/${name})

    # Laid anew at each configure, so a header that moved elsewhere leaves no stale link.
    file(REMOVE_RECURSE ${view})
    file(MAKE_DIRECTORY ${view}/KorvaleAddin)
    if(NOT arg_HIDE_FOLDER)
        get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
    endif()
    set(public_headers)
    foreach(header ${arg_HEADERS})
        file(CREATE_LINK ${KORVALE_PUBLIC_HEADER_DIR}/${header} ${view}/KorvaleAddin/${header}
             SYMBOLIC)
        list(APPEND public_headers ${KORVALE_PUBLIC_HEADER_DIR}/${header})
    endforeach()
    file(CREATE_LINK ${KORVALE_EXPORT_HEADER} ${view}/KorvaleAddin/korvaleaddin_export.h
         SYMBOLIC)

    # The public headers are sources too, so that moc sees the classes they declare.
    add_library(${target} OBJECT ${arg_SOURCES} ${public_headers})
    target_include_directories(${target} PUBLIC ${view})
    list(TRANSFORM arg_USES PREPEND korvale_ OUTPUT_VARIABLE used)
    list(TRANSFORM arg_QT PREPEND Qt6:: OUTPUT_VARIABLE qt)
    target_link_libraries(${target} PUBLIC ${used} ${qt})
    # Compiled for the shared library, whose exported declarations these objects define.
    target_compile_definitions(${target} PRIVATE KorvaleAddin_EXPORTS)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # Object files reach only the targets that link an object library directly, so every
    # layer records itself with all the layers below it for korvale_link_layer.
    set(closure ${target})
    foreach(layer ${used})
        get_target_property(below ${layer} KORVALE_LAYER_CLOSURE)
        list(APPEND closure ${below})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_target_properties(${target} PROPERTIES KORVALE_LAYER_CLOSURE "${closure}")
endfunction()

# korvale_link_layer(TARGET LAYER): builds the objects of LAYER and of every layer below it
# into TARGET, which then sees the headers of those layers.
function(korvale_link_layer target layer)
    get_target_property(closure korvale_${layer} KORVALE_LAYER_CLOSURE)
    target_link_libraries(${target} PRIVATE ${closure})
    # The target holds the objects itself: on Windows its code must not look for them in
    # the DLL (dllimport).
    target_compile_definitions(${target} PRIVATE KORVALEADDIN_STATIC_DEFINE)
endfunction()

# korvale_platform_source(VAR POSIX source WINDOWS source): sets VAR to the form of a source
# that the target system builds, and records the pair, so that scripts/check-windows parses
# the Windows form where a build for another system has the POSIX one.
function(korvale_platform_source var)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "POSIX;WINDOWS" "")
    if(WIN32)
        set(${var} ${arg_WINDOWS} PARENT_SCOPE)
    else()
        set(${var} ${arg_POSIX} PARENT_SCOPE)
    endif()
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    file(APPEND ${KORVALE_WINDOWS_FORMS} "${folder}/${arg_POSIX}\t${folder}/${arg_WINDOWS}\n")
endfunction()
