# Fails unless the IDL gives every library, interface, dispinterface and class the uuid
# that the ids file records for its name, and the file names nothing that the IDL lacks.
# Run with -DIDL=activex/KorvaleAddin.idl -DIDS=abi/activex-ids.txt -P check-ids.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" message ${ARGN})
    message(FATAL_ERROR "${message}\nThe ids in ${IDS} never change: give the IDL back "
        "its id, or give a new interface a new name and id in both files.")
endfunction()

# The IDL's ids: each uuid() of an attribute list and the declaration that follows the list.
file(READ ${IDL} idl)
string(REGEX REPLACE "//[^\n]*" "" idl "${idl}")
# Brackets and semicolons would split CMake's lists of matches in the wrong places.
string(REPLACE "[" "<" idl "${idl}")
string(REPLACE "]" ">" idl "${idl}")
string(REPLACE ";" "," idl "${idl}")
# The library's own types, from its attribute list on: what comes before belongs to other
# libraries (stand-ins that name stdole's types for widl).
string(REGEX MATCH "<[^<>]*uuid\\([^)]*\\)[^>]*>[ \t\r\n]*library[ \t\r\n]" library "${idl}")
if(NOT library)
    fail("${IDL} declares no library.")
endif()
string(FIND "${idl}" "${library}" library_start)
string(SUBSTRING "${idl}" ${library_start} -1 idl)
string(REGEX MATCHALL "uuid\\([^)]*\\)" every_uuid "${idl}")
set(declaration_regex
    "uuid\\(([0-9A-Fa-f-]+)\\)[^>]*>[ \t\r\n]*(library|interface|dispinterface|coclass)[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*)")
string(REGEX MATCHALL "${declaration_regex}" declarations "${idl}")
list(LENGTH every_uuid uuid_count)
list(LENGTH declarations declaration_count)
if(NOT uuid_count EQUAL declaration_count)
    fail("${IDL} has ${uuid_count} uuids but ${declaration_count} of them stand before a "
        "library, interface, dispinterface or coclass: this check reads no other kind.")
endif()
set(idl_names)
foreach(declaration ${declarations})
    string(REGEX MATCH "${declaration_regex}" _ "${declaration}")
    set(name ${CMAKE_MATCH_3})
    string(TOUPPER ${CMAKE_MATCH_1} idl_uuid_${name})
    list(APPEND idl_names ${name})
endforeach()

# The recorded ids, "name uuid" a line after the comment.
file(STRINGS ${IDS} lines REGEX "^[^#]")
set(recorded_names)
foreach(line ${lines})
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) ([0-9A-Fa-f-]+)$")
        fail("${IDS}: \"${line}\" is not \"name uuid\".")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(name IN_LIST recorded_names)
        fail("${IDS} names ${name} twice.")
    endif()
    list(APPEND recorded_names ${name})
    string(TOUPPER ${CMAKE_MATCH_2} recorded)
    if(NOT DEFINED idl_uuid_${name})
        fail("${IDS} records ${name} ${recorded}, which ${IDL} does not declare.")
    endif()
    if(NOT idl_uuid_${name} STREQUAL recorded)
        fail("${name} is ${idl_uuid_${name}} in ${IDL} but ${recorded} in ${IDS}.")
    endif()
endforeach()
foreach(name ${idl_names})
    if(NOT name IN_LIST recorded_names)
        fail("${IDL} declares ${name} ${idl_uuid_${name}}, which ${IDS} does not record: "
            "add it there.")
    endif()
endforeach()

# Two names with one id would make the registry and containers mistake one for the other.
set(uuids)
foreach(name ${idl_names})
    list(APPEND uuids ${idl_uuid_${name}})
endforeach()
set(distinct ${uuids})
list(REMOVE_DUPLICATES distinct)
if(NOT distinct STREQUAL uuids)
    fail("${IDL} gives one uuid to two declarations.")
endif()
list(LENGTH idl_names count)
message(STATUS "The ${count} ids of ${IDL} are those of ${IDS}.")
