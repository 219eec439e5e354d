# Installs the build into a fresh DESTDIR and checks every file lands where desktops and the
# program look for it. Run by CTest:
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DVERSION=... -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(ENV{DESTDIR} ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(root ${WORK_DIR}/usr)
set(expected
    bin/oxr-pump bin/oxr-pumpsim
    share/oxr-pump/oxrhelpd.rtf share/oxr-pump/oxrhelpe.rtf
    share/oxr-pump/oxr_logo_de.jpg share/oxr-pump/oxr_logo_en.jpg share/oxr-pump/pump.jpg
    share/oxr-pump/about_de.jpg share/oxr-pump/about_en.jpg share/oxr-pump/stop.jpg
    share/applications/oxr-pump.desktop
    share/icons/hicolor/64x64/apps/oxr-pump.png
    share/metainfo/com.example.oxr_pumps.oxr_pump.metainfo.xml
    share/man/man1/oxr-pump.1.gz share/man/man1/oxr-pumpsim.1.gz
    share/doc/oxr-pump/copyright share/doc/oxr-pump/changelog.gz
    share/lintian/overrides/oxr-pump)
set(missing "")
foreach(f IN LISTS expected)
  if(NOT EXISTS ${root}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

foreach(program oxr-pump oxr-pumpsim)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${root}/bin/${program}
       UNRESOLVED_DEPENDENCIES_VAR unresolved)
  if(unresolved)
    message(FATAL_ERROR "${program} needs libraries that are not found: ${unresolved}")
  endif()
endforeach()

# The desktop entry starts the installed program by name and shows the installed icon.
file(STRINGS ${root}/share/applications/oxr-pump.desktop entry)
foreach(line "Exec=oxr-pump" "Icon=oxr-pump" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${root}/share/applications/oxr-pump.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop entry invalid: ${out}")
  endif()
endif()

# The software centres' description names the installed desktop entry, and it, the package's
# changelog, the manual pages and the project carry the same version.
set(metainfo ${root}/share/metainfo/com.example.oxr_pumps.oxr_pump.metainfo.xml)
file(READ ${metainfo} component)
string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" found "${component}")
if(NOT found OR NOT EXISTS ${root}/share/applications/${CMAKE_MATCH_1})
  message(FATAL_ERROR "the metainfo's launchable '${CMAKE_MATCH_1}' is no installed desktop entry")
endif()
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${component}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project's ${VERSION}")
endif()
file(STRINGS ${SOURCE_DIR}/cmake/debian/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^oxr-pump \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog's newest entry is '${top}', the project's version ${VERSION}")
endif()
foreach(page oxr-pump oxr-pumpsim)
  file(STRINGS ${SOURCE_DIR}/assets/man/${page}.1 title REGEX "^\\.TH ")
  if(NOT title MATCHES " \"OXR Pump Control ${VERSION}\" ")
    message(FATAL_ERROR "${page}(1) is headed '${title}', the project's version ${VERSION}")
  endif()
endforeach()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "metainfo invalid: ${out}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
