# Builds each CMake project in PROJECTS against the package installed in PREFIX, then runs
# the project's own tests. Run with -DPREFIX=... -DPROJECTS=dir;dir... -DWORK_DIR=...
foreach(project ${PROJECTS})
    get_filename_component(name ${project} NAME)
    set(build ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${build})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build} -G Ninja
                            -DCMAKE_PREFIX_PATH=${PREFIX}
                    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
    # Their output shows only when the test fails: a compiler error, a failing test.
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
