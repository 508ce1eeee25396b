# The core's unit tests in the WebAssembly build, run under node (CTest
# label node): the core must behave there as it does natively. Included
# from tests/CMakeLists.txt in the emscripten build.

# googletest from the sources Debian ships, built with em++ as the tests are.
set(WK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "googletest sources to build the web build's tests with")
if(NOT EXISTS "${WK_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "The web build's unit tests need googletest's sources in ${WK_GOOGLETEST_SOURCE} "
                      "(Debian: apt-get install googletest), or configure with -DWK_TESTS=OFF")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Emscripten builds without threads here; gtest must not expect them.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# It names its libraries GTest::gtest, GTest::gmock, as the installed package does.
add_subdirectory("${WK_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# The launcher of the node build's programs, as CTest runs them.
set(WK_NODE_COMMAND node --no-experimental-fetch)

# What cannot run under node, by test program: tests whose fixture needs a
# forked child (a file size limit, a small tmpfs of its own), which
# WebAssembly does not have. The cases of a table that need a FIFO or a
# device node, which emscripten's file system cannot make, are left out by
# the table itself (tests/support/device_node.h) and named on its output;
# the core's handling of a real FIFO in the storage folder is checked under
# node by the end-to-end storage_faults script, whose shell makes the FIFO.
set(WK_NODE_EXCLUDED_platform
    OutsideFiles.AWriteCutShortNeverReplacesTheOldFile                    # fork, rlimit
    OutsideFiles.OnAFullDiskTheOldFileStaysAndAWriteWorksOnceThereIsRoom  # fork, mount
    OutsideFiles.CopiesTakeTurnsByTheLockBesideTheFile                    # fork, flock
    OutsideFiles.ALinkOfAnotherUsersOrToAnotherUsersFileIsLeftAlone)      # fork, setuid

# One CTest test per test program: each starts node once, far quicker than
# one node per test case, and gtest names every failing case in the output.
function(wk_unit_tests target)
  string(REGEX REPLACE "^test_" "" folder "${target}")
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sTOTAL_STACK=4194304)
  set(filter "")
  if(WK_NODE_EXCLUDED_${folder})
    list(JOIN WK_NODE_EXCLUDED_${folder} ":" excluded)
    set(filter "--gtest_filter=-${excluded}")
  endif()
  add_test(NAME node_unit_${folder} COMMAND ${WK_NODE_COMMAND} $<TARGET_FILE:${target}> ${filter})
  set_tests_properties(node_unit_${folder} PROPERTIES TIMEOUT 600 LABELS node)
endfunction()
