# Installs the build into PREFIX and checks the tree a desktop needs.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/ketrova bin/ketrova-query share/ketrova/Tavrel.ico share/applications/ketrova.desktop
    share/icons/hicolor/16x16/apps/ketrova.png share/icons/hicolor/32x32/apps/ketrova.png
    share/icons/hicolor/64x64/apps/ketrova.png share/metainfo/example.korvessa.ketrova.metainfo.xml
    share/man/man1/ketrova.1.gz share/man/man1/ketrova-query.1.gz share/doc/ketrova/changelog.gz)
if(WITH_SCRIPTURE)
    list(APPEND expected share/ketrova/Tavrel.xml share/doc/ketrova/copyright
         share/ketrova/translations/mazhonggang.xml share/ketrova/translations/en.xml
         share/ketrova/translations/ur.xml)
endif()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "missing from the installed tree: ${path}")
    endif()
endforeach()

# The program reads its files from the working directory the entry sets.
file(READ "${PREFIX}/share/applications/ketrova.desktop" entry)
foreach(line "Exec=${PREFIX}/bin/ketrova" "Path=${PREFIX}/share/ketrova" "Type=Application"
             "Icon=ketrova")
    string(FIND "${entry}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "ketrova.desktop lacks '${line}':\n${entry}")
    endif()
endforeach()

if(WITH_SCRIPTURE)
    execute_process(COMMAND "${PREFIX}/bin/ketrova-query" --sura 1 --aya 1
                    WORKING_DIRECTORY "${PREFIX}/share/ketrova"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out)
    if(NOT result EQUAL 0 OR NOT out STREQUAL "[1:1]奉至仁至慈的安拉之名\n")
        message(FATAL_ERROR "installed ketrova-query answered ${result}: '${out}'")
    endif()
    # From a folder without Tavrel.xml it reads the installed one.
    execute_process(COMMAND "${PREFIX}/bin/ketrova-query" --sura 1 --aya 1
                    WORKING_DIRECTORY "${PREFIX}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT out STREQUAL "[1:1]奉至仁至慈的安拉之名\n")
        message(FATAL_ERROR "ketrova-query run from ${PREFIX} answered ${result}: '${out}' ${err}")
    endif()
    # And the installed translations.
    execute_process(COMMAND "${PREFIX}/bin/ketrova-query" --sura 1 --aya 1 --translation en
                    WORKING_DIRECTORY "${PREFIX}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT out MATCHES "^\\[1:1\\][^\n]*\nSahih International: In the name of Allah")
        message(FATAL_ERROR "ketrova-query --translation en from ${PREFIX} answered ${result}: '${out}' ${err}")
    endif()
endif()
message(STATUS "installed tree in ${PREFIX} is complete")
