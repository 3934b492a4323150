# talon_module(NAME DEPS...): a static library from every .cpp in the current folder
# (recursively), with the project root on the include path. A module with no sources yet
# still makes a (empty) library, so that its dependants configure.
# kestrel_precompile(TARGET HEADER...): precompiled headers for a big target (KESTREL_PCH).
function(kestrel_precompile target)
  if(KESTREL_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(talon_module name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/talon_${name}_empty.cpp")
    file(WRITE "${placeholder}" "// no sources yet\n")
    set(sources "${placeholder}")
  endif()
  add_library(talon_${name} STATIC ${sources})
  target_include_directories(talon_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(talon_${name} PUBLIC ${ARGN})
endfunction()
