# The object model keeps its property rows and its layers in subfolders of its own.
file(GLOB objects_subfolder_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/objects/properties/*.cpp
  ${CMAKE_SOURCE_DIR}/objects/layers/*.cpp)
target_sources(sodwick_shared PRIVATE ${objects_subfolder_sources})
