# Cross build for 32-bit Windows (XP is 32-bit) with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# For the Pentium (i586), the least processor that Windows XP SP3 runs on: no
# CMOVcc, FCOMI or SSE, which a Pentium MMX, an AMD K6 or a VIA C3 lacks (the
# toolchain's default is the Pentium Pro), tuned for today's processors. The
# runtime that the programs link is built so too (scripts/i586-runtime.sh
# builds it once a machine; build.sh passes its folder as SUITE_I586_RUNTIME),
# and the linker finds it before the toolchain's own. The XP gate checks the
# shipped programs' instructions.
set(CMAKE_C_FLAGS_INIT "-march=i586 -mtune=generic")
set(CMAKE_CXX_FLAGS_INIT "-march=i586 -mtune=generic")
if(NOT SUITE_I586_RUNTIME)
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../scripts/i586-runtime.sh
                  OUTPUT_VARIABLE SUITE_I586_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the runtime for the Pentium (scripts/i586-runtime.sh) could not be built")
  endif()
endif()
set(SUITE_I586_RUNTIME ${SUITE_I586_RUNTIME} CACHE PATH "the runtime built for the Pentium (i586)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SUITE_I586_RUNTIME)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${SUITE_I586_RUNTIME}/")
