# Builds the fuzz targets. Their build compiles the whole headless core once more with clang; when
# that fails (clang rejecting code that the main compiler accepts), the main build goes on, the old
# binaries are removed and the fuzz tests report the missing program instead.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BIN} --parallel ${CORES} --target fuzz_pgt_xml fuzz_pgt_legacy
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(WARNING "The fuzz targets could not be built; their tests will fail.")
  file(REMOVE ${FUZZ_BIN}/fuzz_pgt_xml ${FUZZ_BIN}/fuzz_pgt_legacy)
endif()
