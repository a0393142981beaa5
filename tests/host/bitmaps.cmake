# Lists a module's bitmaps through one host into a file, and fails if the host does or lists none.
#   -DHOST=command (a list, e.g. wine;gaugehost.exe) -DMODULE=name -DOUT=file
execute_process(COMMAND ${HOST} bitmaps ${MODULE} OUTPUT_FILE ${OUT} ERROR_VARIABLE errors RESULT_VARIABLE status)
file(SIZE ${OUT} size)
if(NOT status EQUAL 0 OR size EQUAL 0)
  message(FATAL_ERROR "gaugehost bitmaps ${MODULE}: exit status ${status}, ${size} bytes listed\n${errors}")
endif()
