# The geometry kernels depend on no design class and live in their own folder of this subsystem.
file(GLOB shape_kernel_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shape/kernels/*.cpp)
target_sources(sodwick_shared PRIVATE ${shape_kernel_sources})
