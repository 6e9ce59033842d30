# cmake -DCXX=<compiler> -DROOT=<source root> -DSTD=<standard> -P LeasesAreNodiscard.cmake
# Compiles DroppedLeases.cpp twice: keeping the leases it must compile without a warning;
# dropping them it must fail with one nodiscard diagnostic per dropped lease.
set(source ${CMAKE_CURRENT_LIST_DIR}/DroppedLeases.cpp)
set(flags -std=c++${STD} -fsyntax-only -Wall -Wextra -Werror -I${ROOT})

execute_process(COMMAND ${CXX} ${flags} ${source} RESULT_VARIABLE kept OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT kept EQUAL 0)
  message(FATAL_ERROR "the leases kept do not compile cleanly:\n${out}")
endif()

execute_process(COMMAND ${CXX} ${flags} -DPAWLO_DROP_LEASES ${source}
                RESULT_VARIABLE dropped OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "error: ignoring return[a-z]* value[^\n]*nodiscard" refused "${out}")
list(LENGTH refused count)
if(dropped EQUAL 0 OR NOT count EQUAL 2)
  message(FATAL_ERROR "dropped leases: expected 2 nodiscard errors, saw ${count}:\n${out}")
endif()
