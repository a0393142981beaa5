# Runs gaugehost with ARGS (a list) and checks its exit status and, if given, that its standard output
# or error holds TEXT.   -DHOST=path -DARGS=list -DSTATUS=n [-DTEXT=...]
execute_process(COMMAND ${HOST} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "gaugehost ${ARGS}: exit status ${status}, wanted ${STATUS}\n${out}${err}")
endif()
if(DEFINED TEXT)
  string(FIND "${out}${err}" "${TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "gaugehost ${ARGS}: no \"${TEXT}\" in\n${out}${err}")
  endif()
endif()
