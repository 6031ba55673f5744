# strato_component(NAME DIRS dir... [FLAT] [DEPS target...])
# Makes the static archive strato_NAME from the sources of the folders (recursively unless FLAT).
set(STRATO_COMPONENTS "" CACHE INTERNAL "")

function(strato_component name)
  cmake_parse_arguments(ARG "FLAT" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_FLAT)
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    add_library(strato_${name} INTERFACE)
    target_link_libraries(strato_${name} INTERFACE ${ARG_DEPS})
    target_include_directories(strato_${name} INTERFACE
      ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(strato_${name} STATIC ${sources})
    target_include_directories(strato_${name} PUBLIC
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
    target_compile_definitions(strato_${name} PUBLIC STRATO_BUILDING_LIBRARY)
    target_link_libraries(strato_${name} PUBLIC ${ARG_DEPS})
    set(STRATO_COMPONENTS ${STRATO_COMPONENTS} strato_${name} CACHE INTERNAL "")
  endif()
endfunction()

function(strato_shared_library name)
  # The archives carry all the code; the one generated source only gives the target a language.
  set(stub ${PROJECT_BINARY_DIR}/strato_shared_library.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "")
  endif()
  add_library(${name} SHARED ${stub})
  add_library(quellmar::${name} ALIAS ${name})
  # The objects of every archive go in whole; linking the archives would clash with their own dependencies.
  foreach(component IN LISTS STRATO_COMPONENTS)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${component}>)
  endforeach()
  target_link_libraries(${name} PRIVATE ZLIB::ZLIB PkgConfig::ISAL PkgConfig::CJSON)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>)
  # Before 1.0 a minor version may change the binary interface, so the soname carries it (libstratolattice.so.0.2).
  if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  else()
    set(soversion ${PROJECT_VERSION_MAJOR})
  endif()
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${soversion} LINKER_LANGUAGE CXX)
  # Calls inside the library bind to its own functions when it is linked, rather than through the table a
  # host could override.
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions)
endfunction()
