# Fails when a translation source (.ts) is stale against the sources, as the
# update_translations target would change it, or holds an entry left unfinished.
# Run with -DLUPDATE=... -DGENERATE_PROJECT=... (Qt's script that turns the project that
# qt_add_translations writes, -DLUPDATE_PROJECT=..., into lupdate's) -DLUPDATE_OPTIONS=...
# -DTS_FILES=... -DWORK_DIR=...

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -DIN_FILE=${LUPDATE_PROJECT} -DOUT_FILE=${WORK_DIR}/project.json
        -P ${GENERATE_PROJECT}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "Could not write the lupdate project")
endif()

set(failures)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    # lupdate run on a copy: what the sources make of this file now.
    file(COPY_FILE ${ts} ${WORK_DIR}/${name})
    execute_process(
        COMMAND ${LUPDATE} -silent -project ${WORK_DIR}/project.json ${LUPDATE_OPTIONS}
            -ts ${WORK_DIR}/${name}
        RESULT_VARIABLE result)
    file(READ ${ts} committed)
    file(READ ${WORK_DIR}/${name} current)
    if(result)
        list(APPEND failures "${name}: lupdate failed")
    elseif(NOT committed STREQUAL current)
        list(APPEND failures "${name} is stale: build the update_translations target, then \
translate what it added and drop what it marked vanished")
    endif()
    string(REGEX MATCHALL "type=\"(unfinished|vanished|obsolete)\"" left "${committed}")
    list(LENGTH left count)
    if(count)
        list(APPEND failures "${name} holds ${count} unfinished or vanished entries")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" report)
    message(FATAL_ERROR "${report}")
endif()
list(LENGTH TS_FILES count)
message(STATUS "${count} translation file(s) current and complete")
