# check-ids.cmake against changed copies of the IDL and the ids file: each change that moves
# or loses an id must fail it with its own message, and harmless changes must not.
# Run with -DIDL=... -DIDS=... -DCHECK=check-ids.cmake -DWORK_DIR=... -P check-ids-catches.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${IDL} original_idl)
file(READ ${IDS} original_ids)

# case(DESCRIPTION EXPECTED IDL_FROM IDL_TO IDS_FROM IDS_TO): the copies with the texts
# replaced (an empty FROM leaves the file as it is); EXPECTED is a text of the check's
# error, or PASS.
function(case description expected idl_from idl_to ids_from ids_to)
    set(idl "${original_idl}")
    set(ids "${original_ids}")
    foreach(file idl ids)
        if(NOT "${${file}_from}" STREQUAL "")
            string(FIND "${${file}}" "${${file}_from}" at)
            if(at EQUAL -1)
                message(SEND_ERROR "${description}: \"${${file}_from}\" is not in the ${file} file")
                return()
            endif()
            string(REPLACE "${${file}_from}" "${${file}_to}" ${file} "${${file}}")
        endif()
    endforeach()
    file(WRITE ${WORK_DIR}/changed.idl "${idl}")
    file(WRITE ${WORK_DIR}/changed-ids.txt "${ids}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DIDL=${WORK_DIR}/changed.idl -DIDS=${WORK_DIR}/changed-ids.txt
            -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # CMake wraps its messages; the expected text is looked for in the joined words.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(expected STREQUAL "PASS")
        if(NOT result EQUAL 0)
            message(SEND_ERROR "${description}: the check failed:\n${output}")
        endif()
    elseif(result EQUAL 0)
        message(SEND_ERROR "${description}: the check passed")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${description}: the check failed without \"${expected}\":\n${output}")
        endif()
    endif()
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
case("the IDL as it is" PASS "" "" "" "")
case("a uuid written in lower case" PASS
    "uuid(7B51CEBA-B452-4ABA-A6CA-CE4CA94D3D2E)" "uuid(7b51ceba-b452-4aba-a6ca-ce4ca94d3d2e)"
    "" "")
case("one digit of an interface's uuid changed"
    "_TaLmIrE is 7B51CEBB-B452-4ABA-A6CA-CE4CA94D3D2E in"
    "uuid(7B51CEBA-" "uuid(7B51CEBB-" "" "")
case("a class's uuid changed in the ids file"
    "TaLmIrE is 71681F66-939C-474B-8166-536A95E73587 in"
    "" "" "TaLmIrE 71681F66-" "TaLmIrE 71681F67-")
case("an event interface missing from the ids file" "declares __KorvaleNumberBox"
    "" "" "__KorvaleNumberBox 76F7EF49-4D31-4C92-ADF6-91448C667F92\n" "")
case("a class renamed in the IDL" "records MessageAnswering"
    "coclass MessageAnswering" "coclass MessageAnswerer" "" "")
case("a name recorded twice" "names KorvaleAddin twice"
    "" "" "KorvaleAddin 4C9C22B5-39A9-46BD-996A-FF18576CA22E\n"
    "KorvaleAddin 4C9C22B5-39A9-46BD-996A-FF18576CA22E\nKorvaleAddin 4C9C22B5-39A9-46BD-996A-FF18576CA22E\n")
case("one uuid for two classes, in both files" "one uuid to two declarations"
    "uuid(71681F66-939C-474B-8166-536A95E73587)" "uuid(55FBDC59-AC15-48A2-A9D4-6ED020082197)"
    "TaLmIrE 71681F66-939C-474B-8166-536A95E73587" "TaLmIrE 55FBDC59-AC15-48A2-A9D4-6ED020082197")
case("a uuid before a declaration of another kind" "stand before"
    "library KorvaleAddin\n{"
    "library KorvaleAddin\n{\n    [uuid(0B0E5A4C-3F43-4E07-9C5B-6A8D1E2F3A4B)] typedef struct Pair { long a; } Pair;"
    "" "")
