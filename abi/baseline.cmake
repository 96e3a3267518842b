# Records the ABI of the built library and of the plugin interface with abidw and compares
# it with the baselines in this folder; with -DRENEW=ON it records the baselines instead.
# Run with -DABIDW=... -DABIDIFF=... -DREADELF=... -DLIBRARY=... -DSONAME=...
#          -DINTERFACES=NAME=FILE|NAME=FILE... -DHEADER_DIR=... -DEXPORT_HEADER_DIR=...
#          -DBASELINE_DIR=... -DBUILD_ABI_DIR=... [-DRENEW=ON]
#
# An ABI is what the public headers define of a binary: the functions and variables it
# exports and the types they reach. Types defined elsewhere (the private classes behind the
# d-pointers, Qt's) count only where a public type holds them by value, through its size.
# A plugin interface's is what the library made for the check of that interface (the FILE
# of its NAME in INTERFACES) reaches; NAME.abi is its baseline and NAME.iid the interface id
# that the baseline was recorded for.

set(library_abi libKorvaleAddin.abi)
string(REPLACE "|" ";" INTERFACES "${INTERFACES}")
set(renew_command "cmake --build <build folder> --target abi_baseline")
# The public headers' folders, as abidw and abidiff (for each of its two files) take them.
set(headers --headers-dir ${HEADER_DIR} --headers-dir ${EXPORT_HEADER_DIR})
set(diff_headers --headers-dir1 ${HEADER_DIR} --headers-dir1 ${EXPORT_HEADER_DIR}
    --headers-dir2 ${HEADER_DIR} --headers-dir2 ${EXPORT_HEADER_DIR})

# The interface id of NAME, as AddinPlugin.h defines it.
function(interface_id name out_var)
    file(STRINGS ${HEADER_DIR}/AddinPlugin.h line REGEX "#define KorvaleAddin_${name}_iid ")
    if(NOT line MATCHES "\"([^\"]+)\"")
        message(FATAL_ERROR "No KorvaleAddin_${name}_iid in ${HEADER_DIR}/AddinPlugin.h")
    endif()
    set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

foreach(tool ABIDW ABIDIFF)
    if(NOT EXISTS "${${tool}}")
        message(FATAL_ERROR "${tool} is missing: scripts/install-deps test installs Debian's abigail-tools")
    endif()
endforeach()
# Without DWARF abidw sees symbol names alone and misses every change of a type.
set(binaries ${LIBRARY})
foreach(interface ${INTERFACES})
    string(REGEX REPLACE "^[^=]*=" "" binary ${interface})
    list(APPEND binaries ${binary})
endforeach()
foreach(binary ${binaries})
    execute_process(COMMAND ${READELF} --sections --wide ${binary}
                    OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
    if(NOT sections MATCHES "\\.debug_info")
        message(FATAL_ERROR "${binary} has no debug information, which the ABI is read from: "
                "build with -DCMAKE_BUILD_TYPE=RelWithDebInfo (as scripts/build does) or Debug")
    endif()
endforeach()

# The build's ABI is recorded exactly as a baseline is, so that abidiff reads both alike.
# Renewing from an unchanged build writes the same bytes: no paths of this machine, type ids
# made from the types' names rather than counted, nothing about the libraries linked. (A build
# in another folder may list the same declarations in another order, which abidiff ignores.)
function(record binary file)
    execute_process(COMMAND ${ABIDW} ${headers} --drop-private-types --exported-interfaces-only
                        --no-corpus-path --no-comp-dir-path --short-locs --no-elf-needed
                        --drop-undefined-syms --type-id-style hash --out-file ${file} ${binary}
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(RENEW)
    set(record_dir ${BASELINE_DIR})
else()
    set(record_dir ${BUILD_ABI_DIR})
endif()
record(${LIBRARY} ${record_dir}/${library_abi})
foreach(interface ${INTERFACES})
    string(REGEX MATCH "^([^=]*)=(.*)$" _ ${interface})
    set(name ${CMAKE_MATCH_1})
    record(${CMAKE_MATCH_2} ${record_dir}/${name}.abi)
    if(RENEW)
        interface_id(${name} iid)
        file(WRITE ${BASELINE_DIR}/${name}.iid "${iid}\n")
        message(STATUS "Recorded the ABI of the plugin interface ${iid} in ${BASELINE_DIR}")
    endif()
endforeach()
if(RENEW)
    message(STATUS "Recorded the ABI of ${SONAME} in ${BASELINE_DIR}")
    return()
endif()

# Passes where the build's ABI is the baseline's, or only adds to it: then it prints the
# additions. Fails with abidiff's report and advice on anything else: a removal, or a change
# of a function's signature or of a type's size, members, bases or vtable.
function(compare_with_baseline abi advice)
    execute_process(COMMAND ${ABIDIFF} ${diff_headers} ${BASELINE_DIR}/${abi} ${BUILD_ABI_DIR}/${abi}
                    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
    # The status is a set of bits: 1 an error, 2 a wrong command line, 4 a change of ABI,
    # 8 one that abidiff knows to be incompatible (it knows few, so 4 alone proves nothing).
    if(status MATCHES "^[0-9]+$" AND status LESS 16)
        math(EXPR failed "${status} & 3")
        math(EXPR incompatible "${status} & 8")
    else()
        set(failed ${status})
    endif()
    if(failed)
        message(FATAL_ERROR "abidiff failed (${status}) on ${abi}:\n${errors}${report}")
    endif()
    if(status EQUAL 0)
        message(STATUS "${abi}: the ABI is the baseline's")
        return()
    endif()
    # Each summary line of the report counts what was removed, changed and added.
    string(REGEX MATCHALL "[1-9][0-9]* ([Rr]emoved|[Cc]hanged|[Aa]dded)" counts "${report}")
    set(not_added ${counts})
    list(FILTER not_added EXCLUDE REGEX "[Aa]dded$")
    if(incompatible OR not_added OR NOT counts)
        message(FATAL_ERROR "${abi}: the build breaks the baseline's ABI:\n${report}\n${advice}")
    endif()
    message(STATUS "${abi}: the build only adds to the baseline's ABI:\n${report}")
endfunction()

file(STRINGS ${BASELINE_DIR}/${library_abi} corpus REGEX "<abi-corpus " LIMIT_COUNT 1)
string(REGEX MATCH "soname='([^']*)'" _ "${corpus}")
if(NOT CMAKE_MATCH_1 STREQUAL SONAME)
    message(STATUS "The library is ${SONAME}, the baseline ${CMAKE_MATCH_1}: a new major version "
            "may change the ABI. Renew the baseline with ${renew_command}.")
else()
    string(CONCAT advice "Launchers built against ${SONAME} would break. Keep the change "
           "compatible (add, do not change; data behind the private pointer), or raise the "
           "major version, and with it the SOVERSION, and renew the baseline with "
           "${renew_command}.")
    compare_with_baseline(${library_abi} "${advice}")
endif()

foreach(interface ${INTERFACES})
    string(REGEX MATCH "^[^=]*" name ${interface})
    interface_id(${name} iid)
    file(STRINGS ${BASELINE_DIR}/${name}.iid baseline_iid LIMIT_COUNT 1)
    if(NOT baseline_iid STREQUAL iid)
        message(STATUS "The plugin interface ${name} is ${iid}, the baseline ${baseline_iid}: a "
                "new id may change the interface. Renew the baseline with ${renew_command}.")
        continue()
    endif()
    string(CONCAT advice "Launchers built for ${iid} would call into the wrong functions. "
           "Give the interface a new id (KorvaleAddin_${name}_iid in AddinPlugin.h) and "
           "renew the baseline with ${renew_command}.")
    compare_with_baseline(${name}.abi "${advice}")
endforeach()
