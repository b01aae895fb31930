# Runs one scenario script through brivale-sim and compares what it prints
# with the files beside the script: NAME.out (standard output) and NAME.err
# (standard error) for a script that must be refused (exit status 2) or, when
# NAME starts with fails_, whose expectations must not hold (exit status 1).
#   cmake -DSIM=... -DSCRIPT=.../NAME.sim -P run_scenario.cmake
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
execute_process(COMMAND ${SIM} ${SCRIPT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

set(expected_out "")
if(EXISTS ${dir}/${name}.out)
  file(READ ${dir}/${name}.out expected_out)
endif()
set(expected_err "")
set(expected_status 0)
if(EXISTS ${dir}/${name}.err)
  file(READ ${dir}/${name}.err expected_err)
  set(expected_status 2)
  if(name MATCHES "^fails_")
    set(expected_status 1)
  endif()
endif()

if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}\n${err}")
endif()
if(NOT out STREQUAL expected_out)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${out}")
  message(FATAL_ERROR "${name}: output differs from ${name}.out; see ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual\n"
                      "--- expected\n${expected_out}--- actual\n${out}")
endif()
if(NOT err STREQUAL expected_err)
  message(FATAL_ERROR "${name}: errors differ from ${name}.err\n--- expected\n${expected_err}--- actual\n${err}")
endif()
