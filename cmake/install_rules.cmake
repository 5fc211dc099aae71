# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where on a Linux desktop: the two programs, the
# desktop entry and AppStream metadata, the icon in the hicolor theme, manual
# pages made from the programs' own --help, and the licence.
include(GNUInstallDirs)

install(TARGETS orlecto orlecto-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The batch command that the orlecto-batch launcher runs and the module it
# opens when a run needs FFmpeg, each with the list of its libraries that is
# fetched ahead of its loading (batch/CMakeLists.txt).
install(TARGETS orlecto-batch-program RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orlecto)
install(FILES $<TARGET_FILE:orlecto-batch-program>.libraries
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orlecto)
install(TARGETS orlecto-media LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orlecto)
install(FILES $<TARGET_FILE:orlecto-media>.libraries
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/orlecto)

set(desktop_dir ${PROJECT_SOURCE_DIR}/res/desktop)
install(FILES ${desktop_dir}/orlecto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/org.brenmo.Orlecto.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icon/orlecto_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orlecto.png)
endforeach()

# Debian keeps the licence texts in /usr/share/common-licenses; the package
# carries the copyright file that points there, and its changelog.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orlecto)
install(FILES ${desktop_dir}/copyright DESTINATION ${doc_dir})
find_program(GZIP gzip)
if(GZIP)
    set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
    add_custom_command(
        OUTPUT ${changelog}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND ${GZIP} -9n -c ${desktop_dir}/changelog > ${changelog}
        DEPENDS ${desktop_dir}/changelog
        VERBATIM)
    add_custom_target(orlecto_changelog ALL DEPENDS ${changelog})
    install(FILES ${changelog} DESTINATION ${doc_dir})
endif()

# Manual pages: help2man runs each program with --help and --version, so the
# page always lists the options the program really has. Compressed as Debian
# installs manual pages.
find_program(HELP2MAN help2man)
set(ORLECTO_MAN_PAGES "")
if(HELP2MAN AND GZIP)
    set(man_names
        "orlecto-batch|make DVD subtitles from the recording date of a DV clip, without a window"
        "orlecto|make DVD subtitles from the recording date of a DV clip")
    foreach(entry IN LISTS man_names)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 program)
        list(GET entry 1 summary)
        set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
        add_custom_command(
            OUTPUT ${page} ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            # No display is needed for --help; offscreen keeps Qt from looking for one.
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    ${HELP2MAN} --no-info --section=1
                    --name=${summary} --output=${page} $<TARGET_FILE:${program}>
            COMMAND ${GZIP} -9nkf ${page}
            DEPENDS ${program}
            COMMENT "Manual page of ${program}"
            VERBATIM)
        list(APPEND ORLECTO_MAN_PAGES ${page})
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
    add_custom_target(orlecto_man_pages ALL DEPENDS ${ORLECTO_MAN_PAGES})
else()
    message(STATUS "help2man or gzip not found: no manual pages")
endif()
