# cmake -DPNGQUANT=... -DIN=a.png -DOUT=b.png -P palette.cmake
# Writes IN to OUT with an indexed palette when that keeps it sharp (pngquant reaches its
# quality floor) and makes it smaller; otherwise OUT is IN as it is.
execute_process(COMMAND ${PNGQUANT} --quality=80-100 --speed 1 --strip --skip-if-larger
                        --force --output ${OUT} -- ${IN}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  file(COPY_FILE ${IN} ${OUT})
endif()
