# korvale_add_contract(TARGET_NAME KIND OUT_HEADER): the custom target TARGET_NAME writes,
# with activex/contract.py, the controls' contract from activex/KorvaleAddin.idl into
# OUT_HEADER, again whenever the IDL changes. KIND is "table" (the members of each control,
# ControlContract.h, for any platform) or "vtables" (the dual interfaces' members,
# ControlVtables.h, for the server). A target that includes the header depends on
# TARGET_NAME and adds the header's folder and activex/ (Contract.h) to its include path.
# Included by each folder that makes a contract, as what it finds is that folder's.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KORVALE_CONTRACT_IDL ${CMAKE_CURRENT_LIST_DIR}/KorvaleAddin.idl)
set(KORVALE_CONTRACT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/contract.py)

function(korvale_add_contract target kind header)
    add_custom_command(OUTPUT ${header}
        COMMAND ${Python3_EXECUTABLE} ${KORVALE_CONTRACT_SCRIPT} ${kind} ${KORVALE_CONTRACT_IDL}
            ${header}
        DEPENDS ${KORVALE_CONTRACT_IDL} ${KORVALE_CONTRACT_SCRIPT}
        COMMENT "Making the controls' contract ${header}"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${header})
endfunction()
