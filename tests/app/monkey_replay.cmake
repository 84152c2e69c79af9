# Runs the monkey three times in processes of their own, twice with one seed and once with
# another, and compares the digests they print: one seed and one number of actions must replay
# the same run, and another seed must make another.
#   cmake -DMONKEY=<tst_monkey> -DACTIONS=<n> -P monkey_replay.cmake

function(run_monkey seed result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DOVRINEL_MONKEY_SEED=${seed} DOVRINEL_MONKEY_ACTIONS=${ACTIONS} ${MONKEY}
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the monkey with seed ${seed} failed (${rc}):\n${out}\n${err}")
    endif()
    string(REGEX MATCHALL "monkey digest: [0-9a-f]+" lines "${out}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "the monkey with seed ${seed} printed ${count} digest lines:\n${out}")
    endif()
    string(REGEX REPLACE "monkey digest: " "" digest "${lines}")
    message(STATUS "seed ${seed}, ${ACTIONS} actions: ${digest}")
    set(${result} ${digest} PARENT_SCOPE)
endfunction()

run_monkey(1234 first)
run_monkey(1234 again)
run_monkey(4321 other)
if(NOT first STREQUAL again)
    message(FATAL_ERROR "seed 1234 gave ${first}, then ${again}")
endif()
if(first STREQUAL other)
    message(FATAL_ERROR "seeds 1234 and 4321 gave the same digest ${first}")
endif()
