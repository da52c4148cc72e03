# GeographicLib is an outside oracle for the great-circle geometry; the module never links it.
if(NOT TARGET PkgConfig::GEOGRAPHICLIB)
  pkg_check_modules(GEOGRAPHICLIB REQUIRED IMPORTED_TARGET geographiclib)
endif()
target_link_libraries(test_${name} PRIVATE PkgConfig::GEOGRAPHICLIB)
