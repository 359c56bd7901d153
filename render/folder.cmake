# The render tests build terrain-like geometry on oneTBB worker threads.
find_package(TBB REQUIRED)
if(TARGET render_tests)
  target_link_libraries(render_tests PRIVATE TBB::tbb)
endif()
