# The geometry kernels depend on no design class and live in their own folder of this subsystem.
file(GLOB shape_kernel_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shape/kernels/*.cpp)
target_sources(sodwick_shared PRIVATE ${shape_kernel_sources})

# Clipper serves the tests and benchmarks as a reference for areas and speed, never the code.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
if(TARGET shape_tests)
  target_link_libraries(shape_tests PRIVATE PkgConfig::POLYCLIPPING)
endif()
if(TARGET shape_bench)
  target_link_libraries(shape_bench PRIVATE PkgConfig::POLYCLIPPING)
endif()
