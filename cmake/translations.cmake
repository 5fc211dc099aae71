# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations: res/translations/orlecto_<language>.ts, kept in
# the tree, made into .qm files by lrelease at build time and installed where
# the program looks for them (ui/ui_translations.h). The texts come from
# every folder whose texts the window shows: tr() and translate() in ui/,
# and the tables and phrases marked with QT_TRANSLATE_NOOP below it.
#
#   cmake --build --preset debug --target update_translations   # lupdate: the .ts files
#   cmake --build --preset debug --target release_translations  # lrelease: the .qm files
include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(ORLECTO_TS_FILES ${PROJECT_SOURCE_DIR}/res/translations/orlecto_ru.ts)
set(ORLECTO_QM_DIR ${CMAKE_BINARY_DIR}/translations)
set_source_files_properties(${ORLECTO_TS_FILES} PROPERTIES OUTPUT_LOCATION ${ORLECTO_QM_DIR})

set(translated_sources "")
foreach(folder res platform reader settings job ui)
    file(GLOB folder_sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND translated_sources ${folder_sources})
endforeach()

# Without source locations the .ts changes only when a text does, so merges
# of code that moves texts around leave it alone.
qt_add_lupdate(orlecto
    TS_FILES ${ORLECTO_TS_FILES}
    SOURCES ${translated_sources}
    OPTIONS -locations none -no-obsolete)
qt_add_lrelease(orlecto
    TS_FILES ${ORLECTO_TS_FILES}
    QM_FILES_OUTPUT_VARIABLE ORLECTO_QM_FILES
    OPTIONS -silent)

install(FILES ${ORLECTO_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/orlecto/translations)
