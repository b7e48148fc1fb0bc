# The ctest time limit of an end-to-end run: its base seconds times QUOP_E2E_TIME_SCALE as found when
# the build is configured (`make test` configures first), rounded up; the rigs scale their own
# deadlines by the same factor, so this limit is only the last guard.
function(quop_e2e_timeout out base)
    set(factor 1)
    if("$ENV{QUOP_E2E_TIME_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
        set(factor ${CMAKE_MATCH_1})
        if("${CMAKE_MATCH_3}" MATCHES "[1-9]")
            math(EXPR factor "${factor} + 1")
        endif()
        if(factor LESS 1)
            set(factor 1)
        endif()
    endif()
    math(EXPR seconds "${base} * ${factor}")
    set(${out} ${seconds} PARENT_SCOPE)
endfunction()
