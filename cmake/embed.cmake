# Files compiled into the module as text constants. Each entry: source file, C++ name. The build
# writes generated/<name>.cpp defining `extern const char <name>[]`.
set(ZV_EMBEDDED_SOURCES)
function(zv_embed_text source name)
  set(out ${ZV_GENERATED_DIR}/${name}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${out} -DNAME=${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    VERBATIM)
  list(APPEND ZV_EMBEDDED_SOURCES ${out})
  set(ZV_EMBEDDED_SOURCES ${ZV_EMBEDDED_SOURCES} PARENT_SCOPE)
endfunction()

file(GLOB ZV_EMBED_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/embed_*.cmake)
foreach(list_file ${ZV_EMBED_LISTS})
  include(${list_file})
endforeach()
